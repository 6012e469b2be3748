// SPDX-License-Identifier: MIT
#include "ui/heading_sort.h"

#include <QLocale>
#include <utility>

#include "files/error.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/string_grid.h"
#include "ui/view_menu.h"

namespace ui {

// Turns heading clicks and menu entries into a row order for the grid. Requests pass through
// WhenReady, which runs them at once or parks them until SetReady(true). Sort then obtains the
// key-reading work for the column, runs it together with SortOrder under the progress dialog, and
// sets the order only if the dialog reports success and the grid is still ready. The grid itself
// keeps the sorted column and direction, and Click picks its next step from those.
ReadSortKeys CellTextKeys(const StringGrid& grid) {
  return [&grid](int col) -> SortKeyWork {
    const int first = grid.FixedRows();
    const int rows = std::max(0, grid.RowCount() - first);
    return [&grid, col, first, rows](Progress& progress) {
      SortKeys keys;
      progress.SetTotal(rows);
      keys.Reserve(static_cast<std::size_t>(rows));
      RowRoom room;
      for (int row = first; row < first + rows; ++row) {
        const std::span<const std::string_view> cells = grid.ReadWrittenRow(row, room);
        const auto index = static_cast<std::size_t>(col);
        // A row with fewer cells than the column needs still adds an empty key, so the number of
        // keys stays equal to the number of rows, which Sort checks.
        keys.AddCell(index < cells.size() ? cells[index] : std::string_view());
        progress.Step();
      }
      return keys;
    };
  };
}

HeadingSort::HeadingSort(StringGrid& grid, Dialogs& dialogs, ReadSortKeys read_keys)
    : QObject(&grid),
      grid_(grid),
      dialogs_(dialogs),
      read_keys_(read_keys ? std::move(read_keys) : CellTextKeys(grid)) {
  grid_.on_heading_click = [this](int col) { Click(col); };
}

void HeadingSort::SetReady(bool ready) {
  ready_ = ready;
  if (!ready) {
    grid_.ClearRowOrder();
    return;
  }
  // Emptied before the call, so Waiting() is already false while the action runs.
  if (const std::function<void()> waiting = std::exchange(waiting_, nullptr)) waiting();
}

void HeadingSort::WhenReady(std::function<void()> what) {
  if (!ready_) {
    // There is one slot: a second request made while the grid is not ready replaces the first.
    waiting_ = std::move(what);
    return;
  }
  what();
}

// Ascending first; the same heading again descends, and once more shows the
// written order.
void HeadingSort::Click(int col) {
  WhenReady([this, col] {
    if (grid_.SortColumn() != col) return Sort(col, false);
    if (!grid_.SortDescending()) return Sort(col, true);
    grid_.ClearRowOrder();
  });
}

void HeadingSort::AddMenuEntries(ViewMenuActions& actions) {
  actions.sort_ascending = [this] { SortCurrentColumn(false); };
  actions.sort_descending = [this] { SortCurrentColumn(true); };
  actions.file_order = [this] { WhenReady([this] { grid_.ClearRowOrder(); }); };
}

// The column is taken when the entry is chosen: the current cell may move
// while a fill makes the sort wait.
void HeadingSort::SortCurrentColumn(bool descending) {
  const QModelIndex current = grid_.currentIndex();
  if (!current.isValid()) return;
  // The view's columns leave out the fixed ones, which heading columns count: with one fixed
  // column, view column 2 is grid column 3.
  const int col = current.column() + grid_.FixedCols();
  WhenReady([this, col, descending] {
    // Compared only once the grid is ready, because SetReady(false) clears the order that was
    // showing when the entry was chosen.
    if (grid_.SortColumn() == col && grid_.SortDescending() == descending) return;
    Sort(col, descending);
  });
}

void HeadingSort::Sort(int col, bool descending) {
  RunHandler(dialogs_, [&] {
    const std::size_t rows =
        static_cast<std::size_t>(std::max(0, grid_.RowCount() - grid_.FixedRows()));
    const QLocale locale;
    std::vector<std::uint32_t> order;
    ProgressTask task;
    task.caption = QStringLiteral("Sorting");
    task.counted = QStringLiteral("Reading row %1 of %2...");
    task.counting = QStringLiteral("Reading row %1...");
    const SortKeyWork read = read_keys_(col);
    task.work = [&](Progress& progress) {
      const SortKeys keys = read(progress);
      if (keys.Size() != rows) {
        throw files::Error("The rows changed while they were read for the sort.");
      }
      order = SortOrder(keys, descending, locale, &progress);
    };
    if (!dialogs_.RunWithProgress(task)) return;
    // A fill that began meanwhile writes the rows in their written order.
    if (!ready_) return;
    grid_.SetRowOrder(std::move(order), col, descending);
  });
}

}  // namespace ui
