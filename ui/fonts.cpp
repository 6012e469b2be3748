// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QString>
#include <QStringList>

namespace ui {

QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(hint);
  font.setPixelSize(pixels);
  return font;
}

QFont FixedPitchFont(int pixels) {
  return PixelFont("Courier New", pixels, QFont::TypeWriter);
}

// Where the host's font is not installed, the default sans serif would be
// far wider than it and cut texts laid out for it; Liberation Sans is as
// wide as the host's font, figure for figure and blank for blank.
QFont FormFont() {
  QFont font = PixelFont("MS Sans Serif", 11, QFont::SansSerif);
  font.setFamilies(QStringList{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  return font;
}

}  // namespace ui
