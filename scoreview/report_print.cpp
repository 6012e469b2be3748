// SPDX-License-Identifier: MIT
#include "scoreview/report_print.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "files/error.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_line.h"

namespace scoreview {

namespace {
constexpr int kLeftMargin = 10;
constexpr char kFormFeed = '\f';
// Page lines kept free below the last printed line.
constexpr int kLinesBelowLast = 4;

// Detailed report: title on line 1, heading on line 3, records from line 5;
// further pages carry the heading on line 2 and records from line 5.
constexpr int kTitleLine = 1;
constexpr int kFirstPageHeadingLine = 3;
constexpr int kLineBeforeRecords = 4;
constexpr int kRepeatedHeadingLine = 2;
// Further summary pages carry lines from line 3.
constexpr int kLineBeforeSummaryOnNewPage = 2;

struct PageLines {
  int pitch;
  int last_line;
};

PageLines MeasurePage(print::PrintTarget& printer) {
  printer.SetFont(kPrintFont);
  const int pitch = LinePitch(printer);
  return {pitch, LastLine(printer, pitch)};
}

void PrintAt(print::PrintTarget& printer, const PageLines& page, int line, std::string_view text) {
  printer.TextOut(kLeftMargin, line * page.pitch, text);
}

// Prints the rest of `file`, one line after `line`, breaking pages at the
// last line; a new page begins after `restart_line`, under `page_heading`
// when there is one. The read that finds the end of the file takes a line
// number of its own and so may end a page. Returns the last line number.
int PrintLines(print::PrintTarget& printer, const PageLines& page, files::TextFile& file, int line,
               int restart_line, const std::optional<std::string>& page_heading) {
  std::string text;
  LineStatus status;
  do {
    status = ReadReportLine(file, text);
    ++line;
    const bool has_text = status == LineStatus::kLineRead;
    if (line < page.last_line) {
      if (has_text) PrintAt(printer, page, line, text);
      continue;
    }
    // The host's page break would only add an empty page here.
    if (has_text && (text.empty() || text.front() != kFormFeed)) {
      PrintAt(printer, page, line, text);
    }
    line = restart_line;
    printer.NewPage();
    if (page_heading) PrintAt(printer, page, kRepeatedHeadingLine, *page_heading);
  } while (status == LineStatus::kLineRead);
  return line;
}

std::string NextLine(files::TextFile& file) {
  std::string text;
  ReadReportLine(file, text);
  return text;
}
}  // namespace

int LinePitch(const print::PrintTarget& printer) {
  const int font_height = print::MulDiv(printer.FontSize(), printer.LogPixelsY(), 72);
  // 1.4 times in whole numbers, truncated: exact where floating point is not.
  const int pitch = std::abs(font_height) * 7 / 5;
  if (pitch <= 0) {
    throw files::Error("The printer reports a resolution of " +
                       std::to_string(printer.LogPixelsY()) +
                       " dots per inch, on which no line can be placed.");
  }
  return pitch;
}

int LastLine(const print::PrintTarget& printer, int line_pitch) {
  return printer.PageHeight() / line_pitch - kLinesBelowLast;
}

int PrintDetailedReport(print::PrintTarget& printer, files::TextFile& title_file,
                        files::TextFile& detail_file) {
  const PageLines page = MeasurePage(printer);
  const std::string title = NextLine(title_file);
  const std::string heading = NextLine(title_file);
  PrintAt(printer, page, kTitleLine, title);
  PrintAt(printer, page, kFirstPageHeadingLine, heading);
  for (int line = 0; line < kDetailLinesAhead; ++line) NextLine(detail_file);
  return PrintLines(printer, page, detail_file, kLineBeforeRecords, kLineBeforeRecords, heading);
}

void PrintSummaryReport(print::PrintTarget& printer, files::TextFile& summary_file,
                        int print_line) {
  const PageLines page = MeasurePage(printer);
  PrintLines(printer, page, summary_file, print_line, kLineBeforeSummaryOnNewPage, std::nullopt);
}

void PrintReports(print::PrintTarget& printer, const std::filesystem::path& folder) {
  files::TextFile title = files::TextFile::Open(folder / kTitleFile);
  files::TextFile detail = files::TextFile::Open(folder / kDetailFile);
  files::TextFile summary = files::TextFile::Open(folder / kSummaryFile);
  printer.BeginDoc();
  try {
    const int print_line = PrintDetailedReport(printer, title, detail);
    PrintSummaryReport(printer, summary, print_line);
  } catch (...) {
    printer.Abort();
    throw;
  }
  printer.EndDoc();
}

}  // namespace scoreview
