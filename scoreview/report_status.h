// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace scoreview {

// What the status line says of one grid: how many records it holds and,
// for the grid the user is in, which of them the current cell or block
// covers (first and last, counted from 1).
struct GridRecords {
  int records = 0;
  std::optional<int> first;
  std::optional<int> last;
};

// "Report: record 12 of 340 · Summary: 9 records", figures in the default
// locale's digits and groups.
QString ReportStatus(const GridRecords& report, const GridRecords& summary);

}  // namespace scoreview
