// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <array>
#include <string_view>

class QFont;
class QPaintDevice;

namespace ui {

// Host text as it is printed: control characters (a form feed inside a
// page, say) have no glyph, and a blank in their place keeps the rest of the
// line in its columns.
QString PrintableText(std::string_view bytes);

// The glyph and advance of every byte of host text in one font on the
// printer, found once a job: the lines are then placed glyph by glyph with
// no text layout of their own. Blanks take their room and draw nothing.
class GlyphTable {
 public:
  // The glyphs come from the font Qt itself picks for the painter's font on
  // this device, so they are those drawText would draw.
  GlyphTable(const QFont& font, QPaintDevice& device);

  const QRawFont& Font() const { return raw_; }
  // False when a byte has no glyph of its own in this font, so the text
  // needs Qt's fallback fonts.
  bool Covers(std::string_view bytes) const;
  bool Covers(unsigned char byte) const { return known_[byte]; }
  quint32 Glyph(unsigned char byte) const { return glyphs_[byte]; }
  // Adds the glyphs of `bytes`, the first with its left edge at `x`. Each
  // stands on a whole printer dot, a shift no eye sees: a PDF then moves
  // from glyph to glyph by whole numbers, which are shorter to write.
  void Place(std::string_view bytes, qreal x, qreal baseline, QList<quint32>& glyphs,
             QList<QPointF>& positions) const;

 private:
  QRawFont raw_;
  std::array<quint32, 256> glyphs_{};
  std::array<qreal, 256> advances_{};
  std::array<bool, 256> known_{};
};

}  // namespace ui
