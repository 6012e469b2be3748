// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/row_access.h"
#include "tablescope/table_view.h"
#include "ui/grid_sort.h"
#include "ui/work_progress.h"

namespace tablescope {

// Given the cells of one record (every column of the view, the audit
// columns last) and the record's row among the rows read, 0 first.
using StoredRowSink = std::function<void(std::size_t row, std::span<const std::string> cells)>;

// What a view's table holds, read again from its file as the file stores
// it, not as the grid shows it (three significant digits, the user's short
// dates): the keys a sort by a column needs, and the values an export
// writes. Both read the file on their own, for reading only, off the
// window's thread, and stop after `rows` records, the rows the grid holds.
struct StoredTable {
  std::function<ui::SortKeys(const std::filesystem::path& file, int col, std::size_t rows,
                             ui::Progress& progress)>
      sort_keys;
  std::function<void(const std::filesystem::path& file, std::size_t rows, const StoredRowSink& each,
                     ui::Progress& progress)>
      rows;
};

namespace stored_detail {
// The table at `file`, open for reading only on its first record.
inline void OpenToReadOnly(dbf::Table& table) {
  table.KeepUnchanged();
  table.Open();
  table.First();
}
}  // namespace stored_detail

template <typename Record>
StoredTable StoredTableOf(const TableView<Record>& view) {
  StoredTable stored;
  stored.sort_keys = [&view](const std::filesystem::path& file, int col, std::size_t rows,
                             ui::Progress& progress) {
    dbf::Table table(file.string());
    stored_detail::OpenToReadOnly(table);
    ShortDates dates;
    RowReader reader(table, view.fields, view.empty_number, dates);
    const std::size_t field = ColumnField(view, static_cast<std::size_t>(col));
    ui::SortKeys keys;
    keys.Reserve(rows);
    progress.SetTotal(static_cast<long long>(rows));
    while (!table.Eof() && keys.Size() < rows) {
      reader.StartRecord();
      reader.AddSortKey(field, keys);
      progress.Step();
      table.Next();
    }
    return keys;
  };
  stored.rows = [&view](const std::filesystem::path& file, std::size_t rows,
                        const StoredRowSink& each, ui::Progress& progress) {
    dbf::Table table(file.string());
    stored_detail::OpenToReadOnly(table);
    ShortDates dates;
    RowReader reader(table, view.fields, view.empty_number, dates);
    const std::size_t columns = view.columns.size() + kAuditColumns;
    std::vector<std::string> cells(columns);
    progress.SetTotal(static_cast<long long>(rows));
    for (std::size_t row = 0; row < rows && !table.Eof(); ++row) {
      reader.StartRecord();
      for (std::size_t col = 0; col < columns; ++col) {
        cells[col] = reader.StoredText(ColumnField(view, col));
      }
      each(row, cells);
      progress.Step();
      table.Next();
    }
  };
  return stored;
}

}  // namespace tablescope
