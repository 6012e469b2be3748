// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/string_grid.h"

class QTextEdit;

namespace grid_copy {

// Virtual-key code of the previous key pressed in any grid of the program's
// form; all grids share it. Zero at start.
extern int LastGridKey;

// `text` cut or padded with blanks to exactly `width` characters.
std::string PadCell(std::string_view text, std::size_t width);

// The block's lines, every column as wide as its longest text anywhere in
// the grid plus one, each line followed by a line break.
std::string BlockText(const ui::StringGrid& grid, const ui::GridRect& block);

// Key-down handler shared by every grid of a form: Control followed by C
// puts the grid's selected block on the clipboard through `rich_edit`.
void CopyGridSelection(QTextEdit& rich_edit, int key, ui::StringGrid& grid);

}  // namespace grid_copy
