// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "grid_copy/grid_copy.h"

namespace ui {
class Dialogs;
class FindBar;
class HeadingSort;
class StringGrid;
}  // namespace ui

namespace grid_copy {

// What every grid of a window offers beside Control then C: Control+Shift+C
// copies the block with the grid's heading rows, and a right-click menu
// holds Copy, Copy with headings, Select all, Find, the entries of `sort`
// (if any) and Export. `export_grid` may be empty: the entry is then shown
// but cannot be chosen. Each entry runs
// as an event handler, its errors shown through `dialogs`. Control+Shift+C
// counts as a C pressed in the grid: a C that follows copies nothing. Call
// after the grid's first column is frozen, if it is.
void AddGridMenu(ui::StringGrid& grid, GridCopy& copy, ui::FindBar& find, ui::Dialogs& dialogs,
                 std::function<void()> export_grid, ui::HeadingSort* sort = nullptr);

}  // namespace grid_copy
