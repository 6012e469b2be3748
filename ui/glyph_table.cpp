// SPDX-License-Identifier: MIT
#include "ui/glyph_table.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "files/codepage.h"

namespace ui {

// Makes host bytes printable and looks up a glyph and an advance for each byte value, so that
// lines can be placed without a layout of their own. The constructor fills the tables through
// PrintableText, and Covers tells whether Place has all it needs for a text. Control characters
// can be replaced byte by byte, since UTF-8 uses no byte below 32 inside a longer character.
QString PrintableText(std::string_view bytes) {
  std::string utf8 = files::DecodeToUtf8(bytes);
  for (char& c : utf8) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return QString::fromStdString(utf8);
}

GlyphTable::GlyphTable(const QFont& font, QPaintDevice& device) {
  QTextLayout layout(QStringLiteral("A"), font, &device);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  // The tables then stay empty, and Covers is false for any text but an empty one.
  if (runs.isEmpty()) return;
  raw_ = runs.front().rawFont();
  for (int byte = 0; byte < 256; ++byte) {
    const QList<quint32> glyphs =
        raw_.glyphIndexesForString(PrintableText(std::string(1, static_cast<char>(byte))));
    // Glyph 0 is the font's sign for a missing character.
    if (glyphs.size() != 1 || glyphs.front() == 0) continue;
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
    glyphs_[byte] = glyphs.front();
    advances_[byte] = advances.front().x();
    known_[byte] = true;
  }
}

bool GlyphTable::Covers(std::string_view bytes) const {
  return std::all_of(bytes.begin(), bytes.end(),
                     [this](char c) { return known_[static_cast<unsigned char>(c)]; });
}

void GlyphTable::Place(std::string_view bytes, qreal x, qreal baseline, QList<quint32>& glyphs,
                       QList<QPointF>& positions) const {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ') {
      glyphs.push_back(glyphs_[byte]);
      positions.push_back(QPointF(std::round(x), std::round(baseline)));
    }
    // `x` itself stays unrounded, so errors do not add up: advances of 5.4 put glyphs at 0, 5, 11
    // and 16.
    x += advances_[byte];
  }
}

}  // namespace ui
