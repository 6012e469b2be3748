#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "browser/format_number.h"
#include "browser/locale_text.h"
#include "browser/row_access.h"
#include "platform/dbf_table.h"
#include "platform/string_grid.h"

namespace browser {

// Where a record cell's text comes from: a text member as it stands, a
// number member through FormatNumber, or a function of the whole record
// for cells that are made from something else (a flag, an array element).
template <typename Record>
using CellSource = std::variant<std::string Record::*, double Record::*,
                                std::string (*)(const Record&), double (*)(const Record&)>;

template <typename Record>
struct Column {
  const char* heading0;
  const char* heading1;
  CellSource<Record> cell;
};

// What makes one table's view: the number a blank numeric field reads as,
// how a record is read into the row buffer (the audit fields apart, which
// every view reads last), the columns before the six audit columns, and an
// optional step after each record has been read.
template <typename Record>
struct TableView {
  double empty_number;
  void (*load_row)(const RowReader& reader, Record& row);
  std::span<const Column<Record>> columns;
  void (*after_load)(platform::Table& table, const Record& row) = nullptr;
};

struct HeadingRows {
  std::vector<std::string> top;
  std::vector<std::string> bottom;
};

// The walk every view shares: open, first record, the two heading rows
// (the audit headings added), then `load_current` for each record, which
// returns the row's cells (the audit cells added), and finally the row
// count. An error stops the walk where it is: the rows written so far stay
// and the row count is left as it was.
void WalkTable(platform::Table& table, platform::StringGrid& grid, HeadingRows headings,
               const std::function<std::vector<std::string>()>& load_current);
void AppendAuditCells(std::vector<std::string>& cells, const AuditFields& audit);

template <typename Record>
std::string CellText(const CellSource<Record>& source, const Record& row,
                     const std::string& decimal_separator) {
  return std::visit(
      [&](auto get) -> std::string {
        using Get = decltype(get);
        if constexpr (std::is_same_v<Get, std::string Record::*>) {
          return row.*get;
        } else if constexpr (std::is_same_v<Get, double Record::*>) {
          return FormatNumber(row.*get, decimal_separator);
        } else if constexpr (std::is_same_v<Get, std::string (*)(const Record&)>) {
          return get(row);
        } else {
          return FormatNumber(get(row), decimal_separator);
        }
      },
      source);
}

// Fills `grid` from every record of `table` through the row buffer `row`.
template <typename Record>
void FillGrid(platform::Table& table, platform::StringGrid& grid, Record& row,
              const TableView<Record>& view) {
  HeadingRows headings;
  for (const Column<Record>& column : view.columns) {
    headings.top.emplace_back(column.heading0);
    headings.bottom.emplace_back(column.heading1);
  }
  const std::string decimal_separator = DecimalSeparator();
  WalkTable(table, grid, std::move(headings), [&] {
    const RowReader reader(table, view.empty_number);
    view.load_row(reader, row);
    reader.ReadAuditFields(row.audit);
    if (view.after_load != nullptr) view.after_load(table, row);
    std::vector<std::string> cells;
    for (const Column<Record>& column : view.columns) {
      cells.push_back(CellText(column.cell, row, decimal_separator));
    }
    AppendAuditCells(cells, row.audit);
    return cells;
  });
}

}  // namespace browser
