#include "ui/fonts.h"

#include <QString>

namespace platform {

QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(hint);
  font.setPixelSize(pixels);
  return font;
}

QFont FixedPitchFont(int pixels) {
  return PixelFont("Courier New", pixels, QFont::TypeWriter);
}

QFont FormFont() {
  return PixelFont("MS Sans Serif", 11, QFont::SansSerif);
}

}  // namespace platform
