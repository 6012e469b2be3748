// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs.h"

namespace ui {

class Progress;
class StringGrid;

// One field of a CSV file as RFC 4180 writes it: in double quotes, its own
// quotes doubled, when it holds a comma, a quote, a line break or a blank
// at either end; else as it is.
void AppendCsvField(std::string& out, std::string_view field);
// The fields joined by commas, ended by CR LF.
void AppendCsvRecord(std::string& out, std::span<const std::string_view> fields);

// The bytes of an export as they are made: appended to Text(), and handed
// to `write` a megabyte or so at a time, so an export of a million rows
// never holds its whole file.
class ExportOut {
 public:
  explicit ExportOut(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
  std::string& Text() { return text_; }
  // After each row: hands the text on once it has grown big enough.
  void RowDone() {
    if (text_.size() >= kChunkBytes) Flush();
  }
  void Flush();

 private:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
  std::function<void(std::string_view)> write_;
  std::string text_;
};

// What an export of a grid writes, taken from the grid on the window's
// thread: the shown rows `first_row` to `last_row` (grid coordinates, in
// the order shown) of every column the grid shows (a column of width 0 is
// left out), as CSV, one heading record (the heading rows joined by a
// blank) and cells without their padding blanks; or as text in the columns
// of the copy (each as wide as its longest text in the grid plus one), the
// heading rows first. Either way UTF-8 with CR LF line ends.
struct GridExport {
  ExportFormat format = ExportFormat::kCsv;
  int first_row = 0;
  int last_row = -1;
  std::vector<int> columns;
  std::vector<std::string> headings;  // CSV
  std::vector<std::size_t> widths;    // text
};
// Only the shown columns from `first_col` to `last_col` are written; a
// negative `last_col` stands for the last.
GridExport PlanGridExport(const StringGrid& grid, int first_row, int last_row, ExportFormat format,
                          int first_col = 0, int last_col = -1);
// Writes the planned export, reading the grid only through ReadRow: off the
// window's thread while nothing writes to the grid. Steps `progress` (may
// be null) once a row.
void WriteGridExport(const StringGrid& grid, const GridExport& plan, ExportOut& out,
                     Progress* progress);
// Both at once, into a string.
std::string ExportGrid(const StringGrid& grid, int first_row, int last_row, ExportFormat format);

}  // namespace ui
