// SPDX-License-Identifier: MIT
#include "scoreview/report_print.h"

#include <gtest/gtest.h>

#include "files/error.h"
#include "files/text_file.h"
#include "report_folder.h"

namespace {

using files::TextFile;
using print::RecordingPrinter;
using scoreview_test::CrLf;

// A printed line by its line number (y / pitch), as the page rules speak.
struct Line {
  int number;
  std::string text;
  // Lets whole pages, and vectors of pages, be compared with a single EXPECT_EQ.
  bool operator==(const Line&) const = default;
};
using Page = std::vector<Line>;

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Line. A
// failure then shows {5, "r1"} instead of raw bytes.
void PrintTo(const Line& line, std::ostream* out) {
  *out << "{" << line.number << ", \"" << line.text << "\"}";
}

// The pitch is written out, not computed. It must equal what LinePitch gives for the print font at
// that dpi, because PrintJob divides by it to get line numbers back.
struct Resolution {
  int dpi;
  int pitch;
};
// 8 points at each resolution: MulDiv gives 33, 67 and 133.
const Resolution kResolutions[] = {{300, 46}, {600, 93}, {1200, 186}};

// A printer whose pages end on line `last_line`.
RecordingPrinter PrinterWithLastLine(const Resolution& resolution, int last_line) {
  return RecordingPrinter(resolution.dpi, (last_line + 4) * resolution.pitch);
}

// Numbers the lines from 1, each ended by CR LF; a count of 0 gives an empty text.
std::string Lines(const char* prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += CrLf({prefix + std::to_string(i)});
  return text;
}

const std::string kTitleFile = CrLf({"TITLE", "HEADING", "ignored"});
const std::string kDetailHead = CrLf({"head 1", "head 2", "head 3"});

// Both passes in one job, the pages read back as line numbers.
std::vector<Page> PrintJob(RecordingPrinter& printer, const Resolution& resolution,
                           const std::string& detail, const std::string& summary) {
  TextFile title_file = TextFile::FromBytes(kTitleFile);
  TextFile detail_file = TextFile::FromBytes(detail);
  TextFile summary_file = TextFile::FromBytes(summary);
  printer.BeginDoc();
  // The returned print line is what joins the two passes: the summary goes on from it on the same
  // page, so the detailed report has to be printed first and within the same document.
  const int print_line = scoreview::PrintDetailedReport(printer, title_file, detail_file);
  scoreview::PrintSummaryReport(printer, summary_file, print_line);
  printer.EndDoc();

  std::vector<Page> pages;
  for (const RecordingPrinter::Page& recorded : printer.Pages()) {
    Page& page = pages.emplace_back();
    for (const RecordingPrinter::Text& text : recorded) {
      EXPECT_EQ(text.x, 10);
      // A remainder would mean text off the line grid, which the division below would hide by
      // rounding down.
      EXPECT_EQ(text.y % resolution.pitch, 0) << text.text;
      page.push_back({text.y / resolution.pitch, text.text});
    }
  }
  return pages;
}

// For tests of page layout alone, where one resolution is enough. The printer and the pitch must
// come from the same kResolutions entry.
std::vector<Page> PrintJob(const std::string& detail, const std::string& summary, int last_line) {
  RecordingPrinter printer = PrinterWithLastLine(kResolutions[1], last_line);
  return PrintJob(printer, kResolutions[1], detail, summary);
}

TEST(LinePitch, FollowsFontSizeAndResolution) {
  struct Case {
    int dpi;
    int page_height;
    int pitch;
    int last_line;
  };
  // The heights 4835 and 4836 stand on either side of a whole line at 600 dpi: 52 * 93 = 4836, so
  // one unit more moves the last line from 47 to 48.
  const Case cases[] = {
      {300, 2400, 46, 48},   {600, 4800, 93, 47}, {600, 4835, 93, 47}, {600, 4836, 93, 48},
      {1200, 9600, 186, 47}, {96, 1000, 15, 62},  {360, 3000, 56, 49},
  };
  for (const Case& c : cases) {
    RecordingPrinter printer(c.dpi, c.page_height);
    // LinePitch takes nothing but the printer, so the font has to be set on it beforehand.
    printer.SetFont(scoreview::kPrintFont);
    const int pitch = scoreview::LinePitch(printer);
    EXPECT_EQ(pitch, c.pitch) << c.dpi;
    EXPECT_EQ(scoreview::LastLine(printer, pitch), c.last_line) << c.dpi << " " << c.page_height;
  }
}

// A resolution of 0 must end in files::Error and not in a pitch with which no page could be laid
// out.
TEST(LinePitch, PrinterWithoutResolutionIsRefused) {
  RecordingPrinter printer(0, 4800);
  printer.SetFont(scoreview::kPrintFont);
  EXPECT_THROW(scoreview::LinePitch(printer), files::Error);
}

TEST(PrintReports, PagesAtEveryResolution) {
  // 14 records on pages ending at line 10: six, six and two; the summary
  // goes on below the last record and its later pages begin at line 3.
  const std::vector<Page> expected = {
      {{1, "TITLE"},
       {3, "HEADING"},
       {5, "r1"},
       {6, "r2"},
       {7, "r3"},
       {8, "r4"},
       {9, "r5"},
       {10, "r6"}},
      {{2, "HEADING"}, {5, "r7"}, {6, "r8"}, {7, "r9"}, {8, "r10"}, {9, "r11"}, {10, "r12"}},
      {{2, "HEADING"}, {5, "r13"}, {6, "r14"}, {8, "s1"}, {9, "s2"}, {10, "s3"}},
      {{3, "s4"}, {4, "s5"}, {5, "s6"}, {6, "s7"}, {7, "s8"}, {8, "s9"}, {9, "s10"}, {10, "s11"}},
      {{3, "s12"}},
  };
  for (const Resolution& resolution : kResolutions) {
    SCOPED_TRACE(resolution.dpi);
    RecordingPrinter printer = PrinterWithLastLine(resolution, 10);
    EXPECT_EQ(PrintJob(printer, resolution, kDetailHead + Lines("r", 14), Lines("s", 12)),
              expected);
    // PrintJob sets no font, so this is the one the print functions chose.
    EXPECT_EQ(printer.Font().family, "Courier New");
    EXPECT_EQ(printer.Font().point_size, 8);
  }
}

TEST(PrintReports, PageSizedFromThePrinter) {
  // 43 records fill page 1 on lines 5 to 47 of a 4800-unit page at 600 dpi.
  RecordingPrinter printer(600, 4800);
  const auto pages = PrintJob(printer, kResolutions[1], kDetailHead + Lines("r", 44), "");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].back(), (Line{47, "r43"}));
  EXPECT_EQ(pages[1][1], (Line{5, "r44"}));
}

TEST(PrintReports, WhereTheEndOfTheDetailFallsDecidesWhereTheSummaryStarts) {
  struct Case {
    const char* name;
    int records;
    std::vector<Page> pages;
  };
  const Case cases[] = {
      {"no records: the end-of-file read takes line 5",
       0,
       {{{1, "TITLE"}, {3, "HEADING"}, {6, "s1"}, {7, "s2"}}}},
      {"end-of-file read on the last line",
       5,
       {{{1, "TITLE"}, {3, "HEADING"}, {5, "r1"}, {6, "r2"}, {7, "r3"}, {8, "r4"}, {9, "r5"}},
        {{2, "HEADING"}, {5, "s1"}, {6, "s2"}}}},
      {"last record on the last line",
       6,
       {{{1, "TITLE"},
         {3, "HEADING"},
         {5, "r1"},
         {6, "r2"},
         {7, "r3"},
         {8, "r4"},
         {9, "r5"},
         {10, "r6"}},
        {{2, "HEADING"}, {6, "s1"}, {7, "s2"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintJob(kDetailHead + Lines("r", c.records), Lines("s", 2), 10), c.pages);
  }
}

// The page change follows the line count and not whether text remains, so the end-of-file read on
// the last line still opens a second page.
TEST(PrintReports, EndOfSummaryOnTheLastLineLeavesAnEmptyPage) {
  // Summary lines 6 to 9, its end-of-file read on line 10.
  const auto pages = PrintJob(kDetailHead, Lines("s", 4), 10);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].back(), (Line{9, "s4"}));
  EXPECT_TRUE(pages[1].empty());
}

TEST(PrintReports, FormFeedIsDroppedOnlyOnTheLastLine) {
  const std::string detail = kDetailHead + CrLf({"r1", "\fr2", "r3", "r4", "r5", "\fr6", "r7"});
  const std::string summary = CrLf({"s1", "s2", "s3", "\fs4", "s5"});
  const std::vector<Page> expected = {
      {{1, "TITLE"}, {3, "HEADING"}, {5, "r1"}, {6, "\fr2"}, {7, "r3"}, {8, "r4"}, {9, "r5"}},
      {{2, "HEADING"}, {5, "r7"}, {7, "s1"}, {8, "s2"}, {9, "s3"}},
      {{3, "s5"}},
  };
  EXPECT_EQ(PrintJob(detail, summary, 10), expected);
}

TEST(PrintReports, PrintsWholeFilesNotWhatTheGridsShow) {
  // Header lines of test.txt stay off the page; every summary line is
  // printed, records past the seventh and a long line's remainder included.
  const std::string long_line = std::string(199, 'a') + "bbb";
  const std::string detail = CrLf({"head 1", "head 2", "head 3", long_line});
  const std::string summary = CrLf({"title", "two", "three", "heads", "----"}) + Lines("s", 10);
  // A last line of 60 keeps everything on one page, so the expected numbers run on to 22 without a
  // break.
  const auto pages = PrintJob(detail, summary, 60);
  ASSERT_EQ(pages.size(), 1u);
  const Page expected = {{1, "TITLE"},  {3, "HEADING"}, {5, std::string(199, 'a')},
                         {6, "bbb"},    {8, "title"},   {9, "two"},
                         {10, "three"}, {11, "heads"},  {12, "----"},
                         {13, "s1"},    {14, "s2"},     {15, "s3"},
                         {16, "s4"},    {17, "s5"},     {18, "s6"},
                         {19, "s7"},    {20, "s8"},     {21, "s9"},
                         {22, "s10"}};
  EXPECT_EQ(pages[0], expected);
}

}  // namespace
