// SPDX-License-Identifier: MIT
#include "scoreview/report_layout.h"

#include <algorithm>

#include "files/codepage.h"

namespace scoreview {

// Cuts fixed-position report lines into grid cells: `HeadingRow` builds on `CutColumns`, which
// decodes what `CutField` returns for each column. Cutting comes before decoding, so positions
// count bytes of the undecoded line, not of the UTF-8 text.
std::string_view CutField(std::string_view line, FieldCut cut) {
  const auto begin = static_cast<std::size_t>(cut.first - 1);
  if (line.size() <= begin) return {};
  // A cut of {125, 139} on a 130-byte line gives begin 124 and end 130: the six bytes present.
  const auto end = std::min(line.size(), static_cast<std::size_t>(cut.last));
  return line.substr(begin, end - begin);
}

std::vector<std::string> CutColumns(std::string_view line, std::span<const ReportColumn> columns) {
  std::vector<std::string> cells;
  cells.reserve(columns.size());
  for (const ReportColumn& column : columns) {
    cells.push_back(files::DecodeToUtf8(CutField(line, column.cut)));
  }
  return cells;
}

std::vector<std::string> HeadingRow(std::string_view heading_line,
                                    std::span<const ReportColumn> columns, int hazard_column,
                                    bool has_hazard_scores) {
  std::vector<std::string> headings = CutColumns(heading_line, columns);
  for (std::size_t col = 0; col < columns.size(); ++col) {
    if (!columns[col].heading.empty()) headings[col] = std::string(columns[col].heading);
  }
  // Done last, since the loop above would write the hazard heading back.
  if (!has_hazard_scores) headings[hazard_column].clear();
  return headings;
}

}  // namespace scoreview
