// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

#include "files/text_file.h"
#include "print/print_target.h"

namespace scoreview {

// Fixed-pitch and small enough that a record fits across a landscape page.
inline const print::PrintFont kPrintFont{"Courier New", 8};

// Distance between printed lines, in printer units, for the printer's
// current font and vertical resolution. Throws files::Error when the
// printer's figures give no usable pitch.
int LinePitch(const print::PrintTarget& printer);
// Number of the last line printed on a page.
int LastLine(const print::PrintTarget& printer, int line_pitch);

// The title, the heading line and the records of the detailed report, the
// heading repeated on every further page. Returns the line number reached,
// from which the summary goes on.
int PrintDetailedReport(print::PrintTarget& printer, files::TextFile& title_file,
                        files::TextFile& detail_file);
// Every line of the summary, from line `print_line` on.
void PrintSummaryReport(print::PrintTarget& printer, files::TextFile& summary_file, int print_line);

// One job of both reports, read from `folder`. Every file is read before the
// job begins, so a missing one stops the print before anything reaches the
// printer; a job that fails half-way is dropped, never ended.
void PrintReports(print::PrintTarget& printer, const std::filesystem::path& folder);

}  // namespace scoreview
