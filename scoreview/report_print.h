#pragma once

#include <filesystem>

#include "print/print_target.h"
#include "files/text_file.h"

namespace report_viewer {

// Fixed-pitch and small enough that a record fits across a landscape page.
inline const platform::PrintFont kPrintFont{"Courier New", 8};

// Distance between printed lines, in printer units, for the printer's
// current font and vertical resolution. Throws platform::Error when the
// printer's figures give no usable pitch.
int LinePitch(const platform::PrintTarget& printer);
// Number of the last line printed on a page.
int LastLine(const platform::PrintTarget& printer, int line_pitch);

// The title, the heading line and the records of the detailed report, the
// heading repeated on every further page. Returns the line number reached,
// from which the summary goes on.
int PrintDetailedReport(platform::PrintTarget& printer, platform::TextFile& title_file,
                        platform::TextFile& detail_file);
// Every line of the summary, from line `print_line` on.
void PrintSummaryReport(platform::PrintTarget& printer, platform::TextFile& summary_file,
                        int print_line);

// One job of both reports, read from `folder`. Every file is read before the
// job begins, so a missing one stops the print before anything reaches the
// printer; a job that fails half-way is dropped, never ended.
void PrintReports(platform::PrintTarget& printer, const std::filesystem::path& folder);

}  // namespace report_viewer
