// SPDX-License-Identifier: MIT
#include "ui/export_text.h"

#include <algorithm>

#include "files/codepage.h"
#include "ui/padded_text.h"
#include "ui/string_grid.h"
#include "ui/work_progress.h"

namespace ui {

// Turns a range of grid rows into CSV or padded text in two stages. PlanGridExport settles the
// columns and their headings or widths, then WriteGridExport formats the rows by that plan. The
// text gathers in an ExportOut, which hands it on only between rows, so a last Flush must deliver
// the remainder.
void AppendCsvField(std::string& out, std::string_view field) {
  const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                      (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quoted) {
    out.append(field);
    return;
  }
  out.push_back('"');
  for (const char c : field) {
    // The field a"b comes out as "a""b".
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

void ExportOut::Flush() {
  if (text_.empty()) return;
  // The callback gets a view of the buffer that the clear below invalidates, so it must use or
  // copy the bytes before it returns.
  write_(text_);
  text_.clear();
}

GridExport PlanGridExport(const StringGrid& grid, int first_row, int last_row, ExportFormat format,
                          int first_col, int last_col) {
  GridExport plan;
  plan.format = format;
  plan.first_row = first_row;
  plan.last_row = last_row;
  // The end is exclusive: in a grid of 10 columns, a last_col of 4 gives 5, while -1 or 12 gives
  // 10.
  const int end_col = last_col < 0 ? grid.ColCount() : std::min(last_col + 1, grid.ColCount());
  for (int col = std::max(first_col, 0); col < end_col; ++col) {
    if (grid.ColWidth(col) > 0) plan.columns.push_back(col);
  }
  for (const int col : plan.columns) {
    if (format == ExportFormat::kCsv) {
      plan.headings.push_back(grid.ColumnHeading(col).toStdString());
    } else {
      // Counting them may read the grid, which only this thread may do.
      plan.widths.push_back(grid.ColumnChars(col) + 1);
    }
  }
  return plan;
}

void WriteGridExport(const StringGrid& grid, const GridExport& plan, ExportOut& out,
                     Progress* progress) {
  const std::vector<int>& columns = plan.columns;
  std::vector<std::string_view> fields(columns.size());
  RowRoom room;
  const auto cell = [](std::span<const std::string_view> cells, int col) {
    const auto index = static_cast<std::size_t>(col);
    // A row with fewer cells than the plan expects yields empty fields, so its record keeps the
    // same number of commas.
    return index < cells.size() ? cells[index] : std::string_view();
  };
  const auto write_row = [&](int row) {
    const std::span<const std::string_view> cells = grid.ReadRow(row, room);
    if (plan.format == ExportFormat::kCsv) {
      for (std::size_t i = 0; i < columns.size(); ++i) {
        fields[i] = TrimBlanks(cell(cells, columns[i]));
      }
      AppendCsvRecord(out.Text(), fields);
    } else {
      PaddedWriter<std::string> writer(out.Text());
      // Tested once per row over all its cells, including those of columns left out, and used for
      // each column written.
      const bool ascii = files::IsAscii(cells);
      for (std::size_t i = 0; i < columns.size(); ++i) {
        writer.Padded(cell(cells, columns[i]), plan.widths[i], ascii);
      }
      writer.Append("\r\n");
    }
    out.RowDone();
  };
  if (plan.format == ExportFormat::kCsv) {
    // These are views into the plan's strings, and the first data row overwrites them, so the
    // heading record is appended first.
    for (std::size_t i = 0; i < columns.size(); ++i) fields[i] = plan.headings[i];
    AppendCsvRecord(out.Text(), fields);
  } else {
    for (int row = 0; row < grid.FixedRows(); ++row) write_row(row);
  }
  // Rows 3 to 7 give a total of 5; a plan left at its defaults, 0 to -1, gives 0 and the loop
  // below does not run. Heading rows are not counted.
  if (progress != nullptr) progress->SetTotal(std::max(0, plan.last_row - plan.first_row + 1));
  for (int row = plan.first_row; row <= plan.last_row; ++row) {
    write_row(row);
    if (progress != nullptr) progress->Step();
  }
  out.Flush();
}

std::string ExportGrid(const StringGrid& grid, int first_row, int last_row, ExportFormat format) {
  std::string text;
  ExportOut out([&text](std::string_view bytes) { text.append(bytes); });
  WriteGridExport(grid, PlanGridExport(grid, first_row, last_row, format), out, nullptr);
  return text;
}

}  // namespace ui
