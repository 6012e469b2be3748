// SPDX-License-Identifier: MIT
#include "ui/export_text.h"

#include <vector>

#include "files/codepage.h"
#include "ui/string_grid.h"

namespace ui {

namespace {
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  std::size_t chars = 0;
  std::size_t bytes = 0;
  while (bytes < text.size() && chars < width) {
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    ++chars;
  }
  out.append(text.substr(0, bytes));
  out.append(width - chars, ' ');
}
}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quoted) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendCsvRecord(std::string& out, std::span<const std::string_view> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendCsvField(out, fields[i]);
  }
  out.append("\r\n");
}

std::string ExportGrid(const StringGrid& grid, int first_row, int last_row, ExportFormat format) {
  std::vector<int> columns;
  for (int col = 0; col < grid.ColCount(); ++col) {
    if (grid.ColWidth(col) > 0) columns.push_back(col);
  }
  std::string out;
  std::vector<std::string_view> fields(columns.size());
  const auto cell = [](std::span<const std::string_view> cells, int col) {
    const auto index = static_cast<std::size_t>(col);
    return index < cells.size() ? cells[index] : std::string_view();
  };
  if (format == ExportFormat::kCsv) {
    std::vector<std::string> headings;
    headings.reserve(columns.size());
    for (const int col : columns) headings.push_back(grid.ColumnHeading(col).toStdString());
    for (std::size_t i = 0; i < columns.size(); ++i) fields[i] = headings[i];
    AppendCsvRecord(out, fields);
    for (int row = first_row; row <= last_row; ++row) {
      const std::span<const std::string_view> cells = grid.RowCells(row);
      for (std::size_t i = 0; i < columns.size(); ++i) fields[i] = Trimmed(cell(cells, columns[i]));
      AppendCsvRecord(out, fields);
    }
    return out;
  }
  // Taken before any row is read: counting them may read the grid.
  std::vector<std::size_t> widths;
  widths.reserve(columns.size());
  for (const int col : columns) widths.push_back(grid.ColumnChars(col) + 1);
  const auto write_row = [&](int row) {
    const std::span<const std::string_view> cells = grid.RowCells(row);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      AppendPadded(out, cell(cells, columns[i]), widths[i]);
    }
    out.append("\r\n");
  };
  for (int row = 0; row < grid.FixedRows(); ++row) write_row(row);
  for (int row = first_row; row <= last_row; ++row) write_row(row);
  return out;
}

}  // namespace ui
