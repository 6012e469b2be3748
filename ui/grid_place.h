// SPDX-License-Identifier: MIT
#pragma once

#include "ui/string_grid.h"

namespace ui {

// Where the user is in a grid: the current cell, the selected block and how
// far the grid is scrolled, in grid coordinates.
struct GridPlace {
  int current_col = 0;
  int current_row = 0;
  GridRect selection;
  int scroll_x = 0;
  int scroll_y = 0;
};

GridPlace PlaceIn(const StringGrid& grid);
// Puts the user back at `place`, each cell clamped to the grid's rows and
// columns as they are now.
void RestorePlace(StringGrid& grid, const GridPlace& place);

}  // namespace ui
