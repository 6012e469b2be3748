// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <optional>

#include "files/text_file.h"
#include "print/print_target.h"
#include "resultview/result_line.h"
#include "resultview/results_state.h"

namespace resultview {

// The font the window keeps for printing.
inline const print::PrintFont kPrintFont{"Courier New", 10};

// Distance between printed lines, in printer units, for the printer's current
// font and resolution. Throws files::Error when they give no usable height.
int LineHeight(const print::PrintTarget& printer);
// The lowest line position of a page: 72, or higher up when the next line
// would no longer fit in the printable height. Throws files::Error when a
// page has no room below the title lines.
int LastPosition(const print::PrintTarget& printer, int line_height);

// Draws the rest of `file` into the open job, in `font`, led by `titles` when
// given. Pages break at the host's form feeds and after the last position; a
// form feed followed by a record draws that record at the top of the new page.
// Returns whether the job's current page holds text.
bool PrintReportFile(print::PrintTarget& printer, const print::PrintFont& font,
                     files::TextFile& file, const TitleLines* titles);

// One file of a job, not yet read, with the title lines that lead it, if any.
struct JobPart {
  const files::TextFile* file;
  const TitleLines* titles;
};
// Turns the page and sizes the font so that every text of the job ends inside
// the printable width: portrait when the widest fits there, else landscape,
// and in landscape a smaller font, a point at a time, until it fits. Returns
// the font to print in. Throws files::Error when not even 1 point fits.
print::PrintFont FitToPage(print::PrintTarget& printer, const print::PrintFont& font,
                           std::initializer_list<JobPart> parts);

// What the window read of the result files, which a job prints rather than
// reading the files again: a million-line job then holds no second copy.
// A file not held (it could not be read for the views) is read by the job.
struct HeldTexts {
  std::optional<files::TextFile> detail;
  std::optional<files::TextFile> summary;
  std::optional<TitleLines> titles;
};

// The jobs of the two print buttons, each fitted to the page first. Every
// file not held is read before the job begins; a job that fails half-way is
// dropped, never ended.
void PrintSummary(print::PrintTarget& printer, const print::PrintFont& font,
                  const ResultsState& state, const HeldTexts& held = {});
// In "tmp_res" mode the summary first, then the detailed report under its
// title lines, which start a new page when the summary ended mid-page.
void PrintDetailed(print::PrintTarget& printer, const print::PrintFont& font,
                   const ResultsState& state, const HeldTexts& held = {});

}  // namespace resultview
