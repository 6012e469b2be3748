// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QRawFont>
#include <array>
#include <optional>
#include <string>

namespace ui {

// A TrueType face as a PDF embeds it: the tables Qt reads out of the face,
// put together again as a font file of their own, and the few measures the
// PDF's font dictionaries repeat.
class TrueTypeFont {
 public:
  // Nothing when the face has no TrueType outlines or lacks a table that a
  // reader needs to draw it.
  static std::optional<TrueTypeFont> From(const QRawFont& face);

  const std::string& File() const { return file_; }

  // Measures in thousandths of the em, as PDF font dictionaries give them.
  int Advance(quint32 glyph) const;
  int Ascent() const { return Scaled(ascent_); }
  int Descent() const { return Scaled(descent_); }
  int CapHeight() const { return Scaled(cap_height_); }
  // xMin, yMin, xMax, yMax of every glyph together.
  std::array<int, 4> BoundingBox() const;
  double ItalicAngle() const { return italic_angle_; }
  bool FixedPitch() const { return fixed_pitch_; }

 private:
  int Scaled(int units) const;

  std::string file_;
  QByteArray horizontal_metrics_;
  int metrics_count_ = 0;
  int units_per_em_ = 0;
  int ascent_ = 0;
  int descent_ = 0;
  int cap_height_ = 0;
  std::array<int, 4> box_{};
  double italic_angle_ = 0;
  bool fixed_pitch_ = false;
};

}  // namespace ui
