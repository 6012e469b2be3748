#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "browser/format_number.h"
#include "browser/locale_text.h"
#include "browser/row_access.h"
#include "dbf/dbf_table.h"
#include "ui/string_grid.h"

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
  void (*load_row)(RowReader& reader, Record& row);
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
// count. An error stops the walk where it is: the grid then ends with the
// rows written so far.
void WalkTable(platform::Table& table, platform::StringGrid& grid, HeadingRows headings,
               const std::function<std::span<const std::string_view>()>& load_current);
inline constexpr std::size_t kAuditColumns = 6;
// Views of the audit members, for the last six cells of a row.
void SetAuditCells(std::span<std::string_view, kAuditColumns> cells, const AuditFields& audit);

// The text of a cell, viewing the record's own member where it is one, else
// made in `made`, whose room is kept from row to row.
template <typename Record>
std::string_view CellText(const CellSource<Record>& source, const Record& row,
                          const std::string& decimal_separator, std::string& made) {
  return std::visit(
      [&](auto get) -> std::string_view {
        using Get = decltype(get);
        if constexpr (std::is_same_v<Get, std::string Record::*>) {
          return row.*get;
        } else if constexpr (std::is_same_v<Get, double Record::*>) {
          FormatNumberInto(made, row.*get, decimal_separator);
        } else if constexpr (std::is_same_v<Get, std::string (*)(const Record&)>) {
          made = get(row);
        } else {
          FormatNumberInto(made, get(row), decimal_separator);
        }
        return made;
      },
      source);
}

// Fills `grid` from every record of `table` through the row buffer `row`.
// A row's cells view the buffer and a few texts kept for the whole fill, so
// a record costs no allocation beyond its place in the grid.
template <typename Record>
void FillGrid(platform::Table& table, platform::StringGrid& grid, Record& row,
              const TableView<Record>& view) {
  HeadingRows headings;
  for (const Column<Record>& column : view.columns) {
    headings.top.emplace_back(column.heading0);
    headings.bottom.emplace_back(column.heading1);
  }
  const std::string decimal_separator = DecimalSeparator();
  ShortDates dates;
  const std::size_t columns = view.columns.size();
  std::vector<std::string> made(columns);
  std::vector<std::string_view> cells(columns + kAuditColumns);
  RowReader reader(table, view.empty_number, dates);
  WalkTable(table, grid, std::move(headings), [&]() -> std::span<const std::string_view> {
    reader.StartRecord();
    view.load_row(reader, row);
    reader.ReadAuditFields(row.audit);
    if (view.after_load != nullptr) view.after_load(table, row);
    for (std::size_t col = 0; col < columns; ++col) {
      cells[col] = CellText(view.columns[col].cell, row, decimal_separator, made[col]);
    }
    SetAuditCells(std::span<std::string_view, kAuditColumns>(cells.data() + columns, kAuditColumns),
                  row.audit);
    return cells;
  });
}

}  // namespace browser
