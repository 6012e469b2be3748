// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/record_batches.h"
#include "tablescope/table_view.h"
#include "ui/string_grid.h"

namespace tablescope {

struct HeadingRows {
  std::vector<std::string> top;
  std::vector<std::string> bottom;
};

// The walk every view shares: open, first record, the two heading rows
// (the audit headings added), then every record into `rows`, and finally
// the row count. An error stops the walk where it is: the grid then ends
// with the rows read before it.
void WalkTable(dbf::Table& table, ui::StringGrid& grid, HeadingRows headings, RowSink& rows);

// Fills `grid` from every record of `table` through the row buffer `row`.
template <typename Record>
void FillGrid(dbf::Table& table, ui::StringGrid& grid, Record& row, const TableView<Record>& view) {
  HeadingRows headings;
  for (const Column<Record>& column : view.columns) {
    headings.top.emplace_back(column.heading0);
    headings.bottom.emplace_back(column.heading1);
  }
  RecordBatches<Record> rows(table, row, view);
  WalkTable(table, grid, std::move(headings), rows);
}

}  // namespace tablescope
