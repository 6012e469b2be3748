// SPDX-License-Identifier: MIT
// Any three texts as scoreview's report folder (title, detailed report,
// summary, cut apart at NUL bytes): what the grids show of them, what a save
// writes into a file, and the print job of both reports on the recording
// printer at 300, 600 or 1200 dpi.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/codepage.h"
#include "files/error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_scratch.h"
#include "print/print_target.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_load.h"
#include "scoreview/report_print.h"
#include "scoreview/report_save.h"

namespace {

using fuzz::Check;
using scoreview::ReportColumn;

// A record row: a cell per column, each no wider than its field.
void CheckRow(const std::vector<std::string>& row, std::span<const ReportColumn> columns) {
  Check(row.size() == columns.size(), "a row has a cell per column");
  for (std::size_t col = 0; col < row.size() && col < columns.size(); ++col) {
    const auto width = static_cast<std::size_t>(columns[col].cut.last - columns[col].cut.first + 1);
    Check(files::Utf8Length(row[col]) <= width, "a cell holds no more than its field");
    Check(row[col].find('\n') == std::string::npos, "a cell holds no line end");
  }
}

// Every saved line ends in CR LF, and the only empty one is the line that
// parts the two reports.
void CheckSavedLines(std::string_view saved) {
  Check(saved.ends_with("\r\n"), "the saved text ends with a line end");
  int empty_lines = 0;
  for (std::size_t at = saved.find('\n'); at != std::string_view::npos;
       at = saved.find('\n', at + 1)) {
    Check(at > 0 && saved[at - 1] == '\r', "every saved line end is CR LF");
    if (at == 1 || saved[at - 2] == '\n') ++empty_lines;
  }
  Check(empty_lines == 1, "one empty line parts the reports");
}

// Every line of the job stands at the left margin, inside the page, on its
// own line of the page.
void CheckPrinted(const print::RecordingPrinter& printer) {
  Check(!printer.Printing() && printer.JobsEnded() == 1, "the job is ended once");
  for (const print::RecordingPrinter::Page& page : printer.Pages()) {
    for (const print::RecordingPrinter::Text& text : page) {
      Check(text.x == 10, "printed lines start at the left margin");
      Check(text.y > 0 && text.y <= printer.PageHeight(), "printed lines lie inside the page");
      Check(text.text.find('\n') == std::string::npos, "a printed line holds no line end");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = fuzz::ScratchDir();
  const std::vector<std::string_view> files =
      fuzz::SplitParts({reinterpret_cast<const char*>(data), size}, 3);
  fuzz::WriteBytes(dir / scoreview::kTitleFile, files[0]);
  fuzz::WriteBytes(dir / scoreview::kDetailFile, files[1]);
  fuzz::WriteBytes(dir / scoreview::kSummaryFile, files[2]);

  const scoreview::ReportContents contents = scoreview::ReadReports(dir);
  Check(contents.unreadable_files.empty(), "files just written can be read");
  Check(contents.report_headings.size() == scoreview::kDetailColumns.size(),
        "the report headings have a cell per column");
  for (const auto& row : contents.report_rows) CheckRow(row, scoreview::kDetailColumns);
  Check(contents.summary_headings.size() == scoreview::kSummaryColumns.size(),
        "the summary headings have a cell per column");
  for (const auto& row : contents.summary_rows) CheckRow(row, scoreview::kSummaryColumns);

  std::string saved;
  scoreview::CopyReportFile(dir / scoreview::kDetailFile, saved, scoreview::CopyMode::kReplace);
  scoreview::CopyReportFile(dir / scoreview::kSummaryFile, saved, scoreview::CopyMode::kAppend);
  CheckSavedLines(saved);

  const std::filesystem::path target = dir / "saved.txt";
  scoreview::SaveReports(dir, target);
  Check(fuzz::ReadBytes(target) == saved, "the saved file holds the saved text");

  // Letter paper in landscape, at the resolutions of common printers.
  constexpr int kDpi[] = {300, 600, 1200};
  const int dpi = kDpi[size % 3];
  print::RecordingPrinter printer(dpi, dpi * 17 / 2);
  scoreview::PrintReports(printer, dir);
  CheckPrinted(printer);
  return 0;
}
