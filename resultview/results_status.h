// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstddef>
#include <optional>

namespace resultview {

// The status line under a detail page: the line of the file the current
// entry shows, counted over all pages ("Line 64,012 of 1,000,000"), and
// which lines the page holds. `band` is the page (0 to 2), `row` the
// current entry of its list, `title_lines` the title entries standing first
// on page 0, `pieces` the number of lines the detail file held, each piece of
// a long line counted as one, as the pages count them. Figures in the
// default locale's digits and groups.
QString DetailStatus(int band, std::optional<int> row, int title_lines, std::size_t pieces);

// The same under the summary: the current line (`row`, an entry of the
// memo) of the `pieces` lines of the summary file.
QString SummaryStatus(std::optional<int> row, std::size_t pieces);

}  // namespace resultview
