// SPDX-License-Identifier: MIT
#include "tablescope/stored_export.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "files/error.h"

namespace tablescope {

namespace {
// Rows shown in the file's order, one after another, are written as they
// are read; others are kept until every record is read.
bool InFileOrder(std::span<const std::uint32_t> rows) {
  // Each row must be exactly one above the row before: 5, 6, 7 passes, 5, 7 does not. No rows or a
  // single row pass.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i] != rows[i - 1] + 1) return false;
  }
  return true;
}
}  // namespace

void WriteStoredCsv(const StoredTable& stored, const std::filesystem::path& file,
                    std::span<const int> columns, std::span<const std::string> headings,
                    std::span<const std::uint32_t> rows, ui::ExportOut& out,
                    ui::Progress& progress) {
  std::vector<std::string_view> fields(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) fields[i] = headings[i];
  // Written before the test for no rows, so an empty grid still exports its headings.
  ui::AppendCsvRecord(out.Text(), fields);
  if (rows.empty()) return;
  // Reading can stop after the highest row shown: rows 7, 2 need 8 records. The size_t keeps the
  // addition from being done in 32 bits where size_t is wider.
  const std::size_t records = *std::max_element(rows.begin(), rows.end()) + std::size_t{1};
  const bool in_order = InFileOrder(rows);
  // Otherwise each needed record's CSV line is kept, in `kept` from
  // `begins[record]` to the next line's begin.
  std::vector<bool> needed(in_order ? 0 : records, false);
  for (const std::uint32_t row : rows) {
    if (!in_order) needed[row] = true;
  }
  std::string kept;
  std::vector<std::size_t> begins(in_order ? 0 : records + 1, 0);
  std::size_t read = 0;
  // Reuses `fields`, whose views point into `cells` from here on; the headings it held are already
  // written.
  const auto add_record = [&](std::string& text, std::span<const std::string> cells) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      fields[i] = cells[static_cast<std::size_t>(columns[i])];
    }
    ui::AppendCsvRecord(text, fields);
  };
  stored.rows(
      file, records,
      [&](std::size_t row, std::span<const std::string> cells) {
        // Counts records delivered, needed or not, for the check after the walk.
        read = row + 1;
        if (in_order) {
          // For rows 5 to 7, records 0 to 4 are passed over; the walk ends at 7, so no upper test
          // is needed.
          if (row < rows.front()) return;
          add_record(out.Text(), cells);
          out.RowDone();
          return;
        }
        // A record not needed gets equal begins, an empty line, so that begins stays indexed by
        // record number.
        begins[row] = kept.size();
        if (needed[row]) add_record(kept, cells);
        begins[row + 1] = kept.size();
      },
      progress);
  // Must precede the loop below, which relies on begins being filled up to the highest row.
  if (read < records) {
    throw files::Error(file.filename().string() +
                       " holds fewer records than are shown: it changed since it was read, and "
                       "is read again when the window is next activated.");
  }
  if (in_order) return;
  // Puts the kept lines in the grid's order: for rows 2, 0, record 2 is written first and record 1
  // was never kept.
  for (const std::uint32_t row : rows) {
    out.Text().append(std::string_view(kept).substr(begins[row], begins[row + 1] - begins[row]));
    out.RowDone();
  }
}

}  // namespace tablescope
