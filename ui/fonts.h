// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace ui {

// Fonts are asked for by the host's names; fontconfig maps them to the
// installed metric twins, and the style hint picks a fallback of the same
// kind where no twin is installed.
QFont PixelFont(const char* family, int pixels, QFont::StyleHint hint);

// "Courier New" at a pixel height: grids and lists, where columns must line up.
QFont FixedPitchFont(int pixels);

// "MS Sans Serif" 11 pixels (8 points at 96 dpi), the windows' own font,
// or its metric twin where it is not installed.
QFont FormFont();

}  // namespace ui
