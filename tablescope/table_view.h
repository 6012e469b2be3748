// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "dbf/dbf_table.h"
#include "tablescope/format_number.h"
#include "tablescope/row_access.h"

namespace tablescope {

// Where a record cell's text comes from: a text member as it stands, a
// number member through FormatNumber, or a function of the whole record
// for cells that are made from something else (a flag, an array element).
template <typename Record>
using CellSource = std::variant<std::string Record::*, double Record::*,
                                std::string (*)(const Record&), double (*)(const Record&)>;

// `field` is the place, in the view's fields, of the field whose value the
// cell shows: a sort or an export reads it from the table again.
template <typename Record>
struct Column {
  const char* heading0;
  const char* heading1;
  CellSource<Record> cell;
  std::size_t field;
};

// What makes one table's view: the number a blank numeric field reads as,
// the fields it reads and how a record is read into the row buffer (the
// audit fields apart, which every view reads last), the columns before the
// six audit columns, and an optional step after each record has been read,
// which may change the record to what the file holds after it.
template <typename Record>
struct TableView {
  double empty_number;
  std::span<const std::string_view> fields;  // a ViewFields' names
  void (*load_row)(RowReader& reader, Record& row);
  std::span<const Column<Record>> columns;
  void (*after_load)(dbf::Table& table, Record& row) = nullptr;
};

inline constexpr std::size_t kAuditColumns = 6;

// The place of column `col`'s field among the fields a RowReader of `view`
// reads: the view's own, then the six audit fields.
template <typename Record>
std::size_t ColumnField(const TableView<Record>& view, std::size_t col) {
  return col < view.columns.size() ? view.columns[col].field
                                   : view.fields.size() + (col - view.columns.size());
}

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

}  // namespace tablescope
