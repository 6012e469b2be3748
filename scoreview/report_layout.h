// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scoreview {

// Characters `first` to `last` of a line, counted from 1, both included.
struct FieldCut {
  int first;
  int last;
};

// A grid column: where its field lies on a line of its report file, and the
// heading the program writes over row 0 (empty: row 0 keeps what the file's
// heading line holds there).
struct ReportColumn {
  FieldCut cut;
  std::string_view heading;
};

// The three files the host writes into the report folder.
inline constexpr std::string_view kTitleFile = "dettitle.txt";
inline constexpr std::string_view kDetailFile = "test.txt";
inline constexpr std::string_view kSummaryFile = "summary.txt";

inline constexpr std::string_view kHazardHeading = "Haz Score";

// "test.txt": three lines ahead of the records, then one record a line.
inline constexpr int kDetailLinesAhead = 3;
inline constexpr std::array<ReportColumn, 6> kDetailColumns{{
    {{2, 17}, "Formulation"},
    {{19, 48}, "Description"},
    {{50, 64}, "CAS Number"},
    {{66, 73}, "Weight Fraction"},
    {{74, 122}, "Source"},
    {{125, 139}, kHazardHeading},
}};
inline constexpr int kDetailHazardColumn = 5;

// "summary.txt": title, two lines, the heading line, one more line, then one
// record a line.
inline constexpr std::array<ReportColumn, 9> kSummaryColumns{{
    {{1, 12}, ""},
    {{14, 46}, ""},
    {{49, 55}, kHazardHeading},
    {{56, 62}, "Min"},
    {{63, 70}, ""},
    {{71, 78}, ""},
    {{79, 86}, ""},
    {{87, 92}, ""},
    {{93, 99}, "Tot with wt. Frac"},
}};
inline constexpr int kSummaryHazardColumn = 2;

// The field's bytes as they stand, blanks kept: what the line holds of it,
// empty when the line ends before the field begins.
std::string_view CutField(std::string_view line, FieldCut cut);

// Every column's field of a line, decoded from the host's code page.
std::vector<std::string> CutColumns(std::string_view line, std::span<const ReportColumn> columns);

// Row 0 of a grid: the fields of `heading_line` with the program's own
// headings written over them; the hazard-score column is headed only when
// the report carries scores.
std::vector<std::string> HeadingRow(std::string_view heading_line,
                                    std::span<const ReportColumn> columns, int hazard_column,
                                    bool has_hazard_scores);

}  // namespace scoreview
