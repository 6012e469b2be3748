// SPDX-License-Identifier: MIT
#include "resultview/results_print.h"

#include <gtest/gtest.h>
#include <QPushButton>

#include "files/error.h"
#include "results_folder.h"

namespace {

using files::TextFile;
using print::RecordingPrinter;
using resultview::kPrintFont;
using resultview::Mode;
using resultview::ResultsState;
using resultview::TitleLines;
using resultview_test::CrLf;
using resultview_test::NumberedLines;
using resultview_test::ResultsFolder;

// A printed piece by its line position (y / line height), as the page rules
// speak of it.
struct Line {
  // Counted from the top edge of the page, starting at 0. In these tests the first page starts
  // drawing at position 2 and later pages of the same file at 3.
  int position;
  std::string text;
  bool operator==(const Line&) const = default;
};
using Page = std::vector<Line>;

// GoogleTest finds this overload by argument-dependent lookup and uses it when two pages differ,
// so a failed comparison shows positions and texts instead of raw bytes.
void PrintTo(const Line& line, std::ostream* out) {
  *out << "{" << line.position << ", \"" << line.text << "\"}";
}

struct Resolution {
  // Printer units per inch. Font and line heights follow from it.
  int dpi;
  // The font height in units, rounded, then times 6/5 with the fraction cut off. At 600 dpi, 10
  // points are 83.3 units, rounded to 83; 83 * 6 / 5 is 99.6, so 99.
  int line_height;
};
// 10 points: MulDiv gives 42, 83 and 167.
const Resolution kResolutions[] = {{300, 50}, {600, 99}, {1200, 200}};
// The resolution for tests where only the page rules matter.
constexpr Resolution k600 = {600, 99};

// Tall enough that only the page limit of 72 positions breaks pages.
RecordingPrinter TallPrinter(const Resolution& resolution) {
  // 80 lines fit, positions 0 to 79, so the limit after position 72 is reached first at each
  // resolution.
  return RecordingPrinter(resolution.dpi, 80 * resolution.line_height);
}

// Turns recorded drawing coordinates back into line positions and checks each piece on the way.
// The checks don't stop the test, so a misplaced piece is reported along with the page comparison
// that follows.
std::vector<Page> PagesOf(const RecordingPrinter& printer, int line_height) {
  std::vector<Page> pages;
  for (const RecordingPrinter::Page& recorded : printer.Pages()) {
    // Added before its texts are looked at, so a page on which nothing was drawn stays in the
    // result as an empty page. The form feed cases depend on that.
    Page& page = pages.emplace_back();
    for (const RecordingPrinter::Text& text : recorded) {
      EXPECT_EQ(text.x, 10);
      // The division below would hide a text standing between two lines: y = 250 with a height of
      // 99 would pass as position 2.
      EXPECT_EQ(text.y % line_height, 0) << text.text;
      EXPECT_LE(text.y + line_height, printer.PageHeight()) << text.text;
      page.push_back({text.y / line_height, text.text});
    }
  }
  return pages;
}

// Lines "<prefix>first" ... at positions from `position` on.
Page Numbered(const std::string& prefix, int first, int count, int position) {
  // A count of 71 from position 2 ends on position 72, the last one a page may use. A count of 70
  // from position 3 ends there too.
  Page page;
  for (int i = 0; i < count; ++i)
    page.push_back({position + i, prefix + std::to_string(first + i)});
  return page;
}

// Puts one line ahead of a numbered run. Positions are taken as given, so `rest` must already
// start below `first`.
Page WithFirst(const Line& first, const Page& rest) {
  Page page = {first};
  page.insert(page.end(), rest.begin(), rest.end());
  return page;
}

// Prints one file as a whole job and returns its pages. PrintReportFile draws into a job that is
// already open, hence BeginDoc and EndDoc here. The printer keeps the pages of earlier jobs, so
// each case needs a fresh one. Without titles the first record stands at position 2.
std::vector<Page> PrintFile(RecordingPrinter& printer, int line_height, const std::string& bytes,
                            const TitleLines* titles = nullptr) {
  TextFile file = TextFile::FromBytes(bytes);
  printer.BeginDoc();
  resultview::PrintReportFile(printer, kPrintFont, file, titles);
  printer.EndDoc();
  return PagesOf(printer, line_height);
}

// The font is set first because the height is worked out from the printer's current point size as
// well as its resolution.
TEST(LineHeight, FollowsTheFontSizeAndTheResolution) {
  for (const Resolution& resolution : kResolutions) {
    RecordingPrinter printer(resolution.dpi, 10000);
    printer.SetFont(kPrintFont);
    EXPECT_EQ(resultview::LineHeight(printer), resolution.line_height) << resolution.dpi;
  }
}

// At 72 dpi a point is one unit, and sizes in steps of 5 make size * 6 / 5 a whole number: 5 gives
// 6, 2000 gives 2400. Arithmetic that lands slightly below the whole number and then drops the
// fraction would be one unit short here.
TEST(LineHeight, IsExactWhereTheProductIsAWholeNumber) {
  for (int size = 5; size <= 2000; size += 5) {
    RecordingPrinter printer(72, 10000);
    printer.SetFont({"Courier New", size});
    EXPECT_EQ(resultview::LineHeight(printer), size * 6 / 5) << size;
  }
}

// At 0 dpi the font height comes to 0 units. Lines of no height would all fall on one spot, so an
// error is expected instead of a result.
TEST(LineHeight, RefusesAResolutionThatGivesNoHeight) {
  RecordingPrinter printer(0, 10000);
  printer.SetFont(kPrintFont);
  EXPECT_THROW(resultview::LineHeight(printer), files::Error);
}

// 150 lines fill three pages: 71 lines at positions 2 to 72, 70 lines (L72 to L141) at 3 to 72,
// and the last 9 from position 3.
TEST(PrintReportFile, BreaksPagesAfterPosition72AtEveryResolution) {
  std::vector<Page> expected = {Numbered("L", 1, 71, 2), Numbered("L", 72, 70, 3),
                                Numbered("L", 142, 9, 3)};
  for (const Resolution& resolution : kResolutions) {
    SCOPED_TRACE(resolution.dpi);
    RecordingPrinter printer = TallPrinter(resolution);
    EXPECT_EQ(PrintFile(printer, resolution.line_height, NumberedLines("L", 150)), expected);
    // The printer had no font set by the test, so this shows that PrintReportFile sets the one it
    // is given.
    EXPECT_EQ(printer.Font().family, "Courier New");
    EXPECT_EQ(printer.Font().point_size, 10);
  }
}

TEST(PrintReportFile, FollowsTheHostsPageRules) {
  struct Case {
    const char* name;
    std::string bytes;
    // The expected pages in order. An empty pair of braces is a page that was begun but had
    // nothing drawn on it.
    std::vector<Page> pages;
  };
  // A form feed ends the page at once, even an empty one, and is drawn as a blank before the rest
  // of its record. Position 72 ends the page as soon as it is used, without waiting for another
  // line, so 71 lines leave an empty second page. An empty line uses up its position but draws no
  // text. A line is cut after 199 characters, so 250 give pieces of 199 and 51.
  const Case cases[] = {
      {"a form feed first leaves page 1 empty", CrLf({"\f", "a"}), {{}, {{3, "a"}}}},
      {"a form feed with a record draws it first on the new page",
       CrLf({"a", "\fnext", "b"}),
       {{{2, "a"}}, {{3, " next"}, {4, "b"}}}},
      {"a form feed with blanks only is a bare page break",
       CrLf({"a", "\f   ", "b"}),
       {{{2, "a"}}, {{3, "b"}}}},
      {"a form-feed record first in the file", CrLf({"\fr", "s"}), {{}, {{3, " r"}, {4, "s"}}}},
      {"a form-feed record counts towards the page limit",
       CrLf({"\fr"}) + NumberedLines("L", 70),
       {{}, WithFirst({3, " r"}, Numbered("L", 1, 69, 4)), {{3, "L70"}}}},
      {"two form feeds in a row leave an empty page",
       CrLf({"a", "\f", "\f", "b"}),
       {{{2, "a"}}, {}, {{3, "b"}}}},
      {"a form feed last begins an empty page", CrLf({"a", "\f"}), {{{2, "a"}}, {}}},
      {"the line on position 72 being the last",
       NumberedLines("L", 71),
       {Numbered("L", 1, 71, 2), {}}},
      {"an empty line takes its position", CrLf({"a", "", "b"}), {{{2, "a"}, {4, "b"}}}},
      {"a long line prints piece by piece",
       std::string(250, 'x') + "\r\ny\r\n",
       {{{2, std::string(199, 'x')}, {3, std::string(51, 'x')}, {4, "y"}}}},
      {"an empty file draws nothing", "", {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPrinter printer = TallPrinter(k600);
    EXPECT_EQ(PrintFile(printer, k600.line_height, c.bytes), c.pages);
  }
}

// The titles take two positions from the first page only: 69 records fill 4 to 72, and L70 moves
// to the next page, where no titles are repeated.
TEST(PrintReportFile, TitleLinesStandAtPositions2And3) {
  const TitleLines titles{"Title", "Heading"};
  RecordingPrinter printer = TallPrinter(k600);
  Page first = {{2, "Title"}, {3, "Heading"}};
  const Page records = Numbered("L", 1, 69, 4);
  first.insert(first.end(), records.begin(), records.end());
  EXPECT_EQ(PrintFile(printer, k600.line_height, NumberedLines("L", 70), &titles),
            (std::vector<Page>{first, {{3, "L70"}}}));
}

// The form feed acts before its record is drawn, so the titles are left alone on page 1 and the
// record starts page 2 at position 3.
TEST(PrintReportFile, AFormFeedRecordAfterTheTitlesStandsOnTheNextPage) {
  const TitleLines titles{"Title", "Heading"};
  RecordingPrinter printer = TallPrinter(k600);
  EXPECT_EQ(PrintFile(printer, k600.line_height, CrLf({"\frecord", "next"}), &titles),
            (std::vector<Page>{{{2, "Title"}, {3, "Heading"}}, {{3, " record"}, {4, "next"}}}));
}

TEST(PrintReportFile, BreaksWhereTheNextLineWouldLeaveThePrintableHeight) {
  // Three pages each time: the first from position 2, the others from 3.
  struct Case {
    // In printer units, with lines of 99 units. The line on position p ends at (p + 1) * 99, which
    // must not exceed this.
    int page_height;
    // With a height of 7016, position 69 ends at 6930 and still fits, while position 70 would end
    // at 7029.
    int last_position;
    int lines;
  };
  // A page with room down to position 40, and A4 at 600 dpi with room to 69.
  for (const Case& c : {Case{41 * 99 + 50, 40, 100}, Case{7016, 69, 150}}) {
    SCOPED_TRACE(c.page_height);
    RecordingPrinter printer(600, c.page_height);
    // Positions 2 to last_position make last_position - 1 lines; a later page starts at 3 and
    // holds one fewer. For position 40 that is 39 and 38, leaving 23 of the 100 lines for the
    // third page.
    const int first_page = c.last_position - 1;
    const int second_page = c.last_position - 2;
    const std::vector<Page> expected = {
        Numbered("L", 1, first_page, 2), Numbered("L", first_page + 1, second_page, 3),
        Numbered("L", first_page + second_page + 1, c.lines - first_page - second_page, 3)};
    EXPECT_EQ(PrintFile(printer, k600.line_height, NumberedLines("L", c.lines)), expected);
  }
}

// Four lines of height cover positions 0 to 3, so position 4, the first below the titles, doesn't
// fit. The page is refused even though this print has no titles.
TEST(PrintReportFile, RefusesAPageWithNoRoomBelowTheTitles) {
  RecordingPrinter printer(600, 4 * 99);
  TextFile file = TextFile::FromBytes("a\r\n");
  printer.BeginDoc();
  EXPECT_THROW(resultview::PrintReportFile(printer, kPrintFont, file, nullptr), files::Error);
}

// Fails on the `fail_at`-th piece of text, as a printer that runs out of
// paper half-way does.
class FailingPrinter : public RecordingPrinter {
 public:
  // The page is as tall as TallPrinter's at 600 dpi, so pages break by the position limit only.
  explicit FailingPrinter(int fail_at) : RecordingPrinter(600, 80 * 99), fail_at_(fail_at) {}
  void TextOut(int x, int y, std::string_view text) override {
    // Equality makes the failure happen once: later pieces are drawn normally, and a second job on
    // the same printer can succeed. The failing piece itself is not recorded.
    if (++drawn_ == fail_at_) throw files::Error("The printer is out of paper.");
    RecordingPrinter::TextOut(x, y, text);
  }

 private:
  int fail_at_;
  // Runs on across jobs and is never set back to zero.
  int drawn_ = 0;
};

class PrintJobTest : public ::testing::Test {
 protected:
  // Builds the state a print job takes from the files now in the folder, so a test writes its
  // files first. Path problems reported along the way are dropped; these tests look at what the
  // print does.
  ResultsState State(Mode mode) {
    std::vector<std::string> problems;
    return resultview::FixResultPaths(mode, folder.Path(), problems);
  }
  ResultsFolder folder;
  // Pages and job counts add up over the prints of one test. Tests that compare pages case by case
  // make their own printer inside the loop.
  RecordingPrinter printer = TallPrinter(k600);
};

// Summary and detail form one job, and the detail starts on a page of its own at position 2 with
// its titles. If the summary has just ended a page by a form feed or at position 72, the fresh
// page is used for the detail, so no blank page comes between. Only the first two lines of the
// title file are printed: T3 never appears.
TEST_F(PrintJobTest, DetailedTmpResJobPrintsTheSummaryFirst) {
  struct Case {
    const char* name;
    std::string summary;
    std::vector<Page> pages;
  };
  const Page detail_page = {{2, "T1"}, {3, "T2"}, {4, "d1"}, {5, "d2"}};
  const Case cases[] = {
      {"a summary ending mid-page is followed by a new page",
       CrLf({"s1", "s2"}),
       {{{2, "s1"}, {3, "s2"}}, detail_page}},
      {"a summary ending with a form feed adds no page",
       CrLf({"s1", "\f"}),
       {{{2, "s1"}}, detail_page}},
      {"a summary ending on position 72 adds no page",
       NumberedLines("s", 71),
       {Numbered("s", 1, 71, 2), detail_page}},
      {"an empty summary leaves the first page to the detail", "", {detail_page}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteTmpRes(CrLf({"T1", "T2", "T3"}), CrLf({"d1", "d2"}), c.summary);
    RecordingPrinter job = TallPrinter(k600);
    resultview::PrintDetailed(job, kPrintFont, State(Mode::kTmpRes));
    EXPECT_EQ(job.JobsEnded(), 1);
    EXPECT_EQ(PagesOf(job, k600.line_height), c.pages);
  }
}

// The three jobs go to one printer, so its pages are compared as one list. In name-file mode the
// detailed job prints neither summary nor titles, and d1 stands at position 2.
TEST_F(PrintJobTest, OnlyTheDetailedTmpResJobHasTitleLines) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1"}), CrLf({"s1"}));
  // The first name is the detail file, the second the summary.
  folder.Write("filename", "test.txt summary.txt");
  resultview::PrintDetailed(printer, kPrintFont, State(Mode::kNameFile));
  resultview::PrintSummary(printer, kPrintFont, State(Mode::kNameFile));
  resultview::PrintSummary(printer, kPrintFont, State(Mode::kTmpRes));
  EXPECT_EQ(printer.JobsEnded(), 3);
  EXPECT_EQ(PagesOf(printer, k600.line_height),
            (std::vector<Page>{{{2, "d1"}}, {{2, "s1"}}, {{2, "s1"}}}));
}

// The detail and title files are needed only after the summary, yet a missing one must show up
// before anything is printed. Both job counters stay at 0, which rules out a job begun and then
// aborted.
TEST_F(PrintJobTest, AMissingFileStopsThePrintBeforeTheJobBegins) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1"}), CrLf({"s1"}));
  for (const char* name : {"dettitle.txt", "test.txt", "summary.txt"}) {
    SCOPED_TRACE(name);
    // Kept so the file can be put back after the check; each round then lacks just one file.
    const std::string bytes = folder.Read(name);
    std::filesystem::remove(folder.Path() / name);
    // Caught by hand instead of with EXPECT_THROW because the message is checked as well: it must
    // contain the full path of the missing file.
    try {
      resultview::PrintDetailed(printer, kPrintFont, State(Mode::kTmpRes));
      ADD_FAILURE() << "no error";
    } catch (const files::Error& error) {
      EXPECT_NE(std::string(error.what()).find((folder.Path() / name).string()), std::string::npos);
    }
    EXPECT_FALSE(printer.Printing());
    folder.Write(name, bytes);
  }
  EXPECT_EQ(printer.JobsEnded(), 0);
  EXPECT_EQ(printer.JobsAborted(), 0);
}

TEST_F(PrintJobTest, AJobThatFailsHalfWayIsAborted) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1", "d2"}), CrLf({"s1", "s2"}));
  // The pieces come in the order s1, s2, T1, T2, so the fourth fails on the second page, after the
  // summary has been drawn.
  FailingPrinter failing(4);
  EXPECT_THROW(resultview::PrintDetailed(failing, kPrintFont, State(Mode::kTmpRes)), files::Error);
  EXPECT_EQ(failing.JobsAborted(), 1);
  EXPECT_EQ(failing.JobsEnded(), 0);
  EXPECT_FALSE(failing.Printing());
}

// A letter sheet with a quarter inch of margin all round: 8 by 10.5 inches
// printable upright. At 10 points a character is 1/12 inch wide, so 95 fit
// across in portrait and 125 in landscape.
RecordingPrinter LetterPrinter(int dpi) {
  // Height comes before width. At 600 dpi this is 6300 by 4800 units and a character is 50 wide.
  // Starting at x = 10, 95 characters end at 4760 and fit upright, while 96 end at 4810 and don't.
  // Turned, 125 end at 6260 of 6300.
  return RecordingPrinter(dpi, dpi * 21 / 2, dpi * 8);
}

std::string Row(std::size_t chars) {
  // The closing bar marks the end of the line, so a cut would show in the comparison. `chars` must
  // be at least 1, since 0 would wrap round to a huge length.
  return std::string(chars - 1, '=') + "|";
}

// Every text of the job ends inside the printable width, and its lines stand
// one line height apart in the font it was printed in.
void ExpectInsideThePage(const RecordingPrinter& printer, int line_height) {
  // Widths and page size are read as the last job left them, so this fits a printer whose recorded
  // pages share one font and orientation.
  for (const RecordingPrinter::Page& page : printer.Pages()) {
    for (const RecordingPrinter::Text& text : page) {
      EXPECT_LE(text.x + printer.TextWidth(text.text), printer.PageWidth()) << text.text;
      EXPECT_LE(text.y + line_height, printer.PageHeight()) << text.text;
      EXPECT_EQ(text.y % line_height, 0) << text.text;
    }
  }
}

TEST_F(PrintJobTest, TheWidestLineChoosesTheTurnOfThePageAndTheFontSize) {
  struct Case {
    std::size_t widest;
    bool landscape;
    int point_size;
    // In the order of kResolutions, as one index serves both. For 8 points the font heights are
    // 33, 67 and 133 units, and 6/5 of them with the fraction cut off gives 39, 80 and 159.
    int line_heights[3];  // at 300, 600 and 1200 dpi
  };
  // The page is turned before the font is made smaller: 96 characters only turn it, and 126, one
  // more than fits across at 10 points, bring the size down to 9.
  const Case cases[] = {
      {95, false, 10, {50, 99, 200}}, {96, true, 10, {50, 99, 200}}, {125, true, 10, {50, 99, 200}},
      {126, true, 9, {45, 90, 180}},  {140, true, 8, {39, 80, 159}}, {198, true, 6, {30, 60, 120}},
  };
  for (const Case& c : cases) {
    for (std::size_t r = 0; r < std::size(kResolutions); ++r) {
      SCOPED_TRACE(::testing::Message() << c.widest << " characters at " << kResolutions[r].dpi);
      folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}),
                         CrLf({"short", Row(c.widest), "short again"}));
      RecordingPrinter letter = LetterPrinter(kResolutions[r].dpi);
      resultview::PrintSummary(letter, kPrintFont, State(Mode::kTmpRes));
      // Orientation and font stay set on the printer after the job, so they can be read back here.
      EXPECT_EQ(letter.Orientation() == print::PageOrientation::kLandscape, c.landscape);
      EXPECT_EQ(letter.Font().point_size, c.point_size);
      EXPECT_EQ(resultview::LineHeight(letter), c.line_heights[r]);
      EXPECT_EQ(PagesOf(letter, c.line_heights[r]),
                (std::vector<Page>{{{2, "short"}, {3, Row(c.widest)}, {4, "short again"}}}));
      ExpectInsideThePage(letter, c.line_heights[r]);
    }
  }
}

// In "tmp_res" mode the detailed job holds the summary, the title lines and
// the detail file: the widest text of any of them counts, as drawn.
TEST_F(PrintJobTest, EveryTextOfTheJobIsMeasuredAsItIsDrawn) {
  struct Case {
    const char* name;
    std::string title;
    std::string detail;
    std::string summary;
    bool landscape;
  };
  // Wide enough to force landscape if it were measured, but a form feed followed only by blanks
  // draws nothing.
  const std::string blanks(150, ' ');
  // In the form feed case the record is 99 characters long, and the blank drawn for the form feed
  // makes it 100, past the 95 that fit upright.
  const Case cases[] = {
      {"all narrow", CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}), false},
      {"a wide title line", CrLf({"T1", Row(100)}), CrLf({"d"}), CrLf({"s"}), true},
      {"a wide summary line", CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({Row(100)}), true},
      {"a wide form-feed record", CrLf({"T1", "T2"}), CrLf({"\f" + Row(99)}), CrLf({"s"}), true},
      {"a bare form feed with blanks is not drawn", CrLf({"T1", "T2"}), CrLf({"\f" + blanks, "d"}),
       CrLf({"s"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteTmpRes(c.title, c.detail, c.summary);
    RecordingPrinter letter = LetterPrinter(600);
    resultview::PrintDetailed(letter, kPrintFont, State(Mode::kTmpRes));
    EXPECT_EQ(letter.Orientation() == print::PageOrientation::kLandscape, c.landscape);
    // The widest text drawn here has 100 characters, and 125 fit across a turned page, so the font
    // never has to shrink.
    EXPECT_EQ(letter.Font().point_size, 10);
    ExpectInsideThePage(letter, k600.line_height);
  }
}

TEST_F(PrintJobTest, ALandscapePageBreaksAtItsOwnHeight) {
  // 8 inches at 99 units a line: room down to position 47.
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), NumberedLines(Row(100) + " ", 100));
  RecordingPrinter letter = LetterPrinter(600);
  resultview::PrintSummary(letter, kPrintFont, State(Mode::kTmpRes));
  // The expected pages hold for the turned sheet only. Upright, there would be room down to
  // position 62.
  ASSERT_EQ(letter.Orientation(), print::PageOrientation::kLandscape);
  // With its number a line has at most 104 characters, which fits in landscape at 10 points, so
  // the line height stays 99. The pages then take 46, 45 and 9 lines.
  const std::string prefix = Row(100) + " ";
  EXPECT_EQ(PagesOf(letter, k600.line_height),
            (std::vector<Page>{Numbered(prefix, 1, 46, 2), Numbered(prefix, 47, 45, 3),
                               Numbered(prefix, 92, 9, 3)}));
}

// 199 characters have to fit into 100 units, or 1000 with the page turned. The error must come
// before the job begins, so nothing is left open.
TEST_F(PrintJobTest, APageTooNarrowForAnyFontIsRefusedBeforeTheJob) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({Row(199)}));
  RecordingPrinter narrow(600, 1000, 100);
  try {
    resultview::PrintSummary(narrow, kPrintFont, State(Mode::kTmpRes));
    ADD_FAILURE() << "no error";
  } catch (const files::Error& error) {
    EXPECT_NE(std::string(error.what()).find("too narrow"), std::string::npos) << error.what();
  }
  EXPECT_EQ(narrow.JobsEnded(), 0);
  EXPECT_FALSE(narrow.Printing());
}

class PrintButtonTest : public ::testing::Test {
 protected:
  // Written before the window is made, because the window reads the files when it is built.
  ResultsFolder folder;
};

TEST_F(PrintButtonTest, PrintsInTheFontOfFakeMemo) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1"}), CrLf({"s1"}));
  resultview_test::Viewer viewer(Mode::kTmpRes);
  // One answer for each print dialog the test expects to open.
  viewer.dialogs.print_answers = {true};
  viewer.form->PrintSummaryButton->click();
  EXPECT_TRUE(viewer.dialogs.errors.empty());
  EXPECT_EQ(viewer.printer.Font().family, "Courier New");
  EXPECT_EQ(viewer.printer.Font().point_size, 10);
  EXPECT_EQ(PagesOf(viewer.printer, k600.line_height), (std::vector<Page>{{{2, "s1"}}}));
}

// The pieces are s1, T1, T2, so the first job fails on its third. The second click prints the
// whole job, and only its pages remain: those of the aborted job are not kept.
TEST_F(PrintButtonTest, APrinterErrorIsShownAndTheWindowStaysUsable) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1", "d2"}), CrLf({"s1"}));
  resultview_test::EnsureApplication();
  // Dialogs and printer are declared before the window, which uses them by reference, so they are
  // destroyed after it.
  ui::ScriptedDialogs dialogs;
  FailingPrinter printer(3);
  resultview::ResultsWindow form(Mode::kTmpRes, dialogs, printer);
  // The print buttons are disabled until the files are loaded, and a click on a disabled button
  // does nothing.
  resultview_test::WaitForLoad(form);

  dialogs.print_answers = {true, true};
  form.PrintDetailedButton->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "The printer is out of paper.");
  EXPECT_EQ(printer.JobsAborted(), 1);
  EXPECT_FALSE(printer.Printing());

  form.PrintDetailedButton->click();
  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(printer.JobsEnded(), 1);
  EXPECT_EQ(PagesOf(printer, k600.line_height),
            (std::vector<Page>{{{2, "s1"}}, {{2, "T1"}, {3, "T2"}, {4, "d1"}, {5, "d2"}}}));
}

// Notes the printer's orientation each time the print dialog opens.
class OrientationNotingDialogs : public ui::ScriptedDialogs {
 public:
  bool ChoosePrinter(print::PrintTarget& printer, int page_count) override {
    // Noted before the base class answers, so it is the orientation the job chose ahead of the
    // dialog.
    orientations_offered.push_back(printer.Orientation());
    return ScriptedDialogs::ChoosePrinter(printer, page_count);
  }
  std::vector<print::PageOrientation> orientations_offered;
};

// Both buttons open the print dialog first, telling the job's page count
// with the job's orientation chosen; Cancel there prints nothing.
TEST_F(PrintButtonTest, BothButtonsAskFirstAndCancelPrintsNothing) {
  // A summary of 150 lines fills three pages; the detail's wide line wants
  // landscape on a letter sheet.
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({Row(110)}), NumberedLines("s", 150));
  resultview_test::EnsureApplication();
  struct Case {
    const char* button;
    int pages;
    print::PageOrientation orientation;
  };
  // The turned page holds fewer lines. Upright, the 150 summary lines take 61, 60 and 29, three
  // pages. In landscape they take 46, 45, 45 and 14, four pages, and the detail adds the fifth.
  for (const Case& c : {Case{"PrintSummaryButton", 3, print::PageOrientation::kPortrait},
                        Case{"PrintDetailedButton", 5, print::PageOrientation::kLandscape}}) {
    SCOPED_TRACE(c.button);
    OrientationNotingDialogs dialogs;
    RecordingPrinter letter = LetterPrinter(600);
    resultview::ResultsWindow form(Mode::kTmpRes, dialogs, letter);
    resultview_test::WaitForLoad(form);
    auto* button = form.findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr);

    dialogs.print_answers = {false};
    button->click();
    EXPECT_EQ(dialogs.print_dialogs_shown, 1);
    EXPECT_EQ(dialogs.page_counts_offered, std::vector<int>{c.pages});
    EXPECT_EQ(dialogs.orientations_offered, std::vector{c.orientation});
    // Counting the pages for the dialog must not leave a job behind, finished or aborted.
    EXPECT_EQ(letter.JobsEnded() + letter.JobsAborted(), 0);
    EXPECT_FALSE(letter.Printing());
    EXPECT_TRUE(dialogs.errors.empty());

    dialogs.print_answers = {true};
    button->click();
    EXPECT_EQ(letter.JobsEnded(), 1);
    // The page count told in the dialog has to match what is really printed.
    EXPECT_EQ(letter.Pages().size(), static_cast<std::size_t>(c.pages));
    EXPECT_TRUE(dialogs.errors.empty());
  }
}

// Cancel in the progress dialog, while the pages are counted before the
// print dialog or while they print after it, prints nothing.
TEST_F(PrintButtonTest, CancelWhileThePrintRunsPrintsNothing) {
  // The summary takes one page. The detail takes 69 lines below its titles, then three pages of 70
  // and one of 21, which makes six pages in all.
  folder.WriteTmpRes(CrLf({"T1", "T2"}), NumberedLines("d", 300), NumberedLines("s", 10));
  resultview_test::Viewer viewer(Mode::kTmpRes);
  // Before the dialog: the count is cancelled and the dialog never opens.
  viewer.dialogs.progress_cancels = {1};
  viewer.form->PrintDetailedButton->click();
  EXPECT_EQ(viewer.dialogs.print_dialogs_shown, 0);
  // After it: 6 pages, counted again as the print begins (5 steps), the
  // print cancelled on its third page.
  viewer.dialogs.progress_cancels = {std::nullopt, 5 + 3};
  viewer.dialogs.print_answers = {true};
  viewer.form->PrintDetailedButton->click();
  EXPECT_EQ(viewer.dialogs.page_counts_offered, std::vector<int>{6});
  EXPECT_EQ(viewer.printer.JobsEnded(), 0);
  // Pages drawn before the cancel are discarded with the job.
  EXPECT_TRUE(viewer.printer.Pages().empty());
  EXPECT_FALSE(viewer.printer.Printing());
  EXPECT_TRUE(viewer.dialogs.errors.empty());
  // Stops the test here if no progress was shown, as back() on an empty list is undefined.
  ASSERT_FALSE(viewer.dialogs.progress_shown.empty());
  EXPECT_TRUE(viewer.dialogs.progress_shown.back().cancelled);
}

// The buttons print what the window shows, held since it was read, not the
// file as it is now; a file that could not be read for the window is read
// by the print, and a missing one is named as before.
TEST_F(PrintButtonTest, PrintsWhatTheWindowShows) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1", "d2"}), CrLf({"s1"}));
  resultview_test::Viewer viewer(Mode::kTmpRes);
  // Replaces the files after the window has read them. Had the print gone back to the disk, the
  // new titles and "changed" would appear in the pages.
  folder.WriteTmpRes(CrLf({"new T1", "new T2"}), CrLf({"changed"}), CrLf({"changed"}));
  viewer.dialogs.print_answers = {true, true};
  viewer.form->PrintDetailedButton->click();
  viewer.form->PrintSummaryButton->click();
  EXPECT_TRUE(viewer.dialogs.errors.empty());
  EXPECT_EQ(
      PagesOf(viewer.printer, k600.line_height),
      (std::vector<Page>{{{2, "s1"}}, {{2, "T1"}, {3, "T2"}, {4, "d1"}, {5, "d2"}}, {{2, "s1"}}}));

  folder.Remove("summary.txt");
  resultview_test::Viewer without_summary(Mode::kTmpRes);
  // The first error comes from loading the window without its summary. The button still answers,
  // and the print's own attempt to read the file adds the second.
  ASSERT_EQ(without_summary.dialogs.errors.size(), 1u);
  without_summary.dialogs.print_answers = {true};
  without_summary.form->PrintSummaryButton->click();
  ASSERT_EQ(without_summary.dialogs.errors.size(), 2u);
  EXPECT_TRUE(without_summary.dialogs.errors[1].contains("summary.txt"))
      << without_summary.dialogs.errors[1].toStdString();
  EXPECT_EQ(without_summary.printer.JobsEnded(), 0);
}

}  // namespace
