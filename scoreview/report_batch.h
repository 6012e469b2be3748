// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "scoreview/report_load.h"
#include "ui/packed_rows.h"

namespace scoreview {

// The records one step of a load read, packed as the grids keep them, and
// how far the report file has been read.
struct ReportBatch {
  ui::PackedRows report_rows;
  ui::PackedRows summary_rows;
  // More records follow: another step is to read them.
  bool more = false;
  std::uint64_t report_bytes = 0;
  std::uint64_t report_bytes_read = 0;
};

// About half a megabyte of packed rows: a step takes a few milliseconds of
// the window's thread to put in the grid.
inline constexpr std::size_t kBatchRows = 4096;

// The next step of `reading`, run off the window's thread.
ReportBatch ReadBatch(ReportReading& reading);

}  // namespace scoreview
