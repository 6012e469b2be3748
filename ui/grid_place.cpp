// SPDX-License-Identifier: MIT
#include "ui/grid_place.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

namespace ui {

// Notes where the user stands in a grid and brings them back there after its contents have
// changed. PlaceIn adds the fixed rows and columns to the model's numbers, and RestorePlace clamps
// and takes them off again. Without a current cell, the first one past the fixed rows and columns
// is noted.
GridPlace PlaceIn(const StringGrid& grid) {
  const QModelIndex current = grid.currentIndex();
  GridPlace place;
  place.selection = grid.Selection();
  place.current_col = (current.isValid() ? current.column() : 0) + grid.FixedCols();
  place.current_row = (current.isValid() ? current.row() : 0) + grid.FixedRows();
  place.scroll_x = grid.horizontalScrollBar()->value();
  place.scroll_y = grid.verticalScrollBar()->value();
  return place;
}

void RestorePlace(StringGrid& grid, const GridPlace& place) {
  // With no such cell there is nothing to select, and clamp would get a lower bound above its
  // upper one.
  if (grid.RowCount() <= grid.FixedRows() || grid.ColCount() <= grid.FixedCols()) return;
  const auto row = [&](int r) { return std::clamp(r, grid.FixedRows(), grid.RowCount() - 1); };
  const auto col = [&](int c) { return std::clamp(c, grid.FixedCols(), grid.ColCount() - 1); };
  grid.SetSelection({col(place.selection.left), row(place.selection.top),
                     col(place.selection.right), row(place.selection.bottom)});
  const QModelIndex current = grid.model()->index(row(place.current_row) - grid.FixedRows(),
                                                  col(place.current_col) - grid.FixedCols());
  // NoUpdate moves the current cell without touching the block just selected.
  grid.selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  // The scroll ranges follow a change of the row count only once the view
  // has laid out its rows again.
  grid.doItemsLayout();
  // A scroll bar cuts a value beyond its range to the nearest end.
  grid.horizontalScrollBar()->setValue(place.scroll_x);
  grid.verticalScrollBar()->setValue(place.scroll_y);
}

}  // namespace ui
