// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

#include "ui/grid_sort.h"

namespace ui {

class Dialogs;
class Progress;
class StringGrid;
struct ViewMenuActions;

// Work that reads one column's sort keys, one for each row below the
// headings in the rows' written order, off the window's thread, stepping
// `progress` per row.
using SortKeyWork = std::function<SortKeys(Progress& progress)>;
// Called on the window's thread when column `col` is to be sorted: takes
// what the work needs and returns the work. Throws files::Error when the
// column cannot be sorted now.
using ReadSortKeys = std::function<SortKeyWork(int col)>;

// The keys of the cells' own text (SortKeys::AddCell), read from `grid`,
// for grids whose cells are the values themselves.
ReadSortKeys CellTextKeys(const StringGrid& grid);

// A click on a heading of `grid` sorts the view by its column, a second
// click reverses it, a third shows the written order again; the grid's
// menu does the same from the keyboard for the current cell's column. The
// keys are read and sorted off the window's thread behind a progress dialog
// whose Cancel leaves the view as it was; errors are shown through
// `dialogs`.
class HeadingSort : public QObject {
 public:
  // Without `read_keys`, the cells' own text (CellTextKeys).
  HeadingSort(StringGrid& grid, Dialogs& dialogs, ReadSortKeys read_keys = {});

  // While the grid is being written (a fill reads its table) it is not
  // ready: a click then waits, and is done once it is ready again. Making
  // it not ready shows the written order.
  void SetReady(bool ready);
  // A click is waiting for the grid to be ready.
  bool Waiting() const { return static_cast<bool>(waiting_); }
  // What a click on the heading of `col` does.
  void Click(int col);
  // The menu's sort entries: the current cell's column ascending or
  // descending, and the written order. Each, like a click, waits while
  // the grid is not ready.
  void AddMenuEntries(ViewMenuActions& actions);

 private:
  // Does `what` now, or once the grid is ready.
  void WhenReady(std::function<void()> what);
  void Sort(int col, bool descending);
  void SortCurrentColumn(bool descending);

  StringGrid& grid_;
  Dialogs& dialogs_;
  ReadSortKeys read_keys_;
  bool ready_ = true;
  std::function<void()> waiting_;
};

}  // namespace ui
