// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/string_grid.h"

class QTextEdit;

namespace grid_copy {

// `text` cut or padded with blanks to exactly `width` characters.
std::string PadCell(std::string_view text, std::size_t width);

// The block's lines, every column as wide as its longest text anywhere in
// the grid plus one, each line followed by a line break.
std::string BlockText(const ui::StringGrid& grid, const ui::GridRect& block);

// The same with the grid's heading rows, over the block's columns, first.
std::string BlockTextWithHeadings(const ui::StringGrid& grid, const ui::GridRect& block);

// The block on the clipboard as plain text (BlockText, or
// BlockTextWithHeadings when `headings`) and as an HTML table of its cells.
void PutBlockOnClipboard(const ui::StringGrid& grid, const ui::GridRect& block, bool headings);

// Control then C in the grids of one window. The window owns one, so the
// key remembered between two presses is that window's own: all its grids
// share it, and a window starts with none, whatever was pressed before in
// another.
class GridCopy {
 public:
  // `rich_edit` is the window's scratch editor, emptied on every key.
  explicit GridCopy(QTextEdit& rich_edit) : rich_edit_(rich_edit) {}

  // Key-down handler shared by every grid of the window: Control followed
  // by C puts the grid's selected block on the clipboard.
  void CopyGridSelection(int key, ui::StringGrid& grid);

  // The grid's block on the clipboard, as Control then C puts it, whatever
  // the keys before: for the menu.
  void Copy(const ui::StringGrid& grid);
  // The block with the grid's heading rows above it, for the menu.
  void CopyWithHeadings(const ui::StringGrid& grid);
  // The same for Control+Shift+C pressed in `grid`: the C counts as the key
  // pressed there, so a C that follows copies nothing.
  void CopyWithHeadingsKey(const ui::StringGrid& grid);

  // Virtual-key code of the previous key pressed in any grid of the
  // window; zero at start.
  int LastGridKey() const { return last_grid_key_; }

 private:
  QTextEdit& rich_edit_;
  int last_grid_key_ = 0;
};

}  // namespace grid_copy
