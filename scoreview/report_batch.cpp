// SPDX-License-Identifier: MIT
#include "scoreview/report_batch.h"

namespace scoreview {

// Runs one step of a load, packing the cells each callback receives into the batch.
ReportBatch ReadBatch(ReportReading& reading) {
  ReportBatch batch;
  batch.more = reading.Step(
      kBatchRows, [&](std::span<const std::string_view> cells) { batch.report_rows.Add(cells); },
      [&](std::span<const std::string_view> cells) { batch.summary_rows.Add(cells); });
  // Taken after the step, so the progress includes what it read.
  batch.report_bytes = reading.ReportBytes();
  batch.report_bytes_read = reading.ReportBytesRead();
  return batch;
}

}  // namespace scoreview
