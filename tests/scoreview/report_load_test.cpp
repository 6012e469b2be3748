// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <filesystem>
#include <vector>

#include "report_folder.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LineWith;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

// Only the first of these two lines is expected back on the form: it becomes the text of
// report_caption, without its line end.
const std::string kTitle = CrLf({"Detailed Hazard Report", " Formulation  Description"});
const std::string kHead1 = "Run 14";
const std::string kHead2 = "Assessment of indoor products";
const std::string kHead3 = "";

// A record with the hazard-score field filled.
std::string ScoredRecord(std::string_view formulation, std::string_view score) {
  // LineWith takes pairs of a one-based character position and a text. A score of "9.9" at 125
  // makes the line end at character 127, which is past the point where the hazard-score column
  // switches on.
  return LineWith({{2, formulation}, {19, "Toluene"}, {125, score}});
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  // The width counts bytes, so a text holding a two-byte UTF-8 letter needs one more than its
  // field has characters. A text longer than the width would be cut here.
  padded.resize(width, ' ');
  return padded;
}

std::string DetailWith(std::initializer_list<std::string_view> records) {
  std::string text = CrLf({kHead1, kHead2, kHead3});
  for (std::string_view record : records) text += CrLf({record});
  return text;
}

std::string SummaryWith(std::initializer_list<std::string_view> records) {
  std::string text = CrLf({"Summary of Hazard Scores", "Run 14", "",
                           LineWith({{1, "Formulation"},
                                     {14, "Product"},
                                     {49, "Score"},
                                     {56, "Least"},
                                     {63, "Max"},
                                     {71, "Mean"},
                                     {79, "Median"},
                                     {87, "Chems"},
                                     {93, "Total"}}),
                           std::string(99, '-')});
  for (std::string_view record : records) text += CrLf({record});
  return text;
}

std::string SummaryRecord(int number) {
  // The score is seven characters wide and fills 49 to 55 exactly. The line ends there, so the
  // later summary fields are not reached.
  return LineWith({{1, "FORM-" + std::to_string(number)}, {49, "   1.50"}});
}

// Members are built in the order declared and destroyed in reverse, so the folder exists before
// the form and outlives it. The form is given no path, yet its StartDir() is expected to equal
// folder.Path(); keep folder ahead of loaded.
class ReportLoadTest : public ::testing::Test {
 protected:
  ReportFolder folder;
  LoadedForm loaded;
  // These accessors read the grids of the fixture's own form. Tests that loop over cases make a
  // LoadedForm for each case instead, because a form loads on its first activation only.
  ui::StringGrid& report() { return *loaded.form->Report; }
  ui::StringGrid& summary() { return *loaded.form->Summary; }
};

TEST_F(ReportLoadTest, FirstRecordDecidesTheHazardScoreColumnOfBothGrids) {
  struct Case {
    const char* name;
    std::string detail;
    bool scored;
    // Counts the heading row, so two records make 3 and a report without records makes 1.
    int report_rows;
  };
  const Case cases[] = {
      {"line 4 of 124 characters, a later one longer",
       DetailWith({LineWith({{2, "A"}, {124, "x"}}), ScoredRecord("B", "9.9")}), false, 3},
      {"blanks at 125 to 139", DetailWith({std::string(139, ' '), ScoredRecord("B", "9.9")}), true,
       3},
      {"line 4 reaching character 125 only", DetailWith({std::string(125, ' ')}), true, 2},
      {"scores on line 4", DetailWith({ScoredRecord("A", "12.5")}), true, 2},
      {"three lines only", DetailWith({}), false, 1},
      {"no test.txt lines at all", "", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteReports(kTitle, c.detail, SummaryWith({SummaryRecord(1)}));
    LoadedForm form;
    form.Activate();
    const ui::StringGrid& report = *form.form->Report;
    const ui::StringGrid& summary = *form.form->Summary;
    EXPECT_EQ(report.RowCount(), c.report_rows);
    EXPECT_EQ(report.ColCount(), c.scored ? 6 : 5);
    EXPECT_EQ(report.Cell(4, 0), "Source");
    // Without scores the report has columns 0 to 4, so this reads a cell outside the grid and
    // expects an empty text for it.
    EXPECT_EQ(report.Cell(5, 0), c.scored ? "Haz Score" : "");
    EXPECT_EQ(summary.Cell(2, 0), c.scored ? "Haz Score" : "");
    // The summary hides its score column by giving it no width instead of removing it. The count
    // stays at 9 and the columns after it keep their indexes.
    EXPECT_EQ(summary.ColWidth(2), c.scored ? 64 : 0);
    EXPECT_EQ(summary.ColCount(), 9);
  }
}

// A line of 139 blanks reaches the end of the score field, 125 to 139, so the cell must hold all
// 15 blanks and not an empty text.
TEST_F(ReportLoadTest, BlankHazardScoresAreShownAsBlanks) {
  folder.WriteReports(kTitle, DetailWith({std::string(139, ' ')}), SummaryWith({}));
  loaded.Activate();
  EXPECT_EQ(report().Cell(5, 1), std::string(15, ' '));
}

TEST_F(ReportLoadTest, FieldsAreCutAtTheirCharactersWithBlanksKept) {
  // Every character outside the fields is a '|', which no cell may show.
  std::string record(150, '|');
  // Positions are one-based and inclusive, as in the record layout: 2 to 17 takes 16 characters
  // and starts at index 1. The text must fill its field exactly, or the replacement would shift
  // all later fields. A failed ASSERT_EQ returns from the lambda only, so the test goes on with
  // that field still full of bars.
  const auto put = [](std::string& line, int first, int last, std::string_view text) {
    ASSERT_EQ(text.size(), static_cast<std::size_t>(last - first + 1)) << text;
    line.replace(first - 1, text.size(), text);
  };
  put(record, 2, 17, "  FLOOR-WAX-01  ");
  // The file holds the accented letter as the single byte E8, and the grid gives it back as the
  // two UTF-8 bytes C3 A8. That is why 30 characters here are expected as 31 bytes below.
  put(record, 19, 48, Padded("Xyl\xE8ne (mixed)", 30));
  put(record, 50, 64, Padded("1330-20-7", 15));
  put(record, 66, 73, " 0.12500");
  put(record, 74, 122, Padded("Manufacturer MSDS", 49));
  put(record, 125, 139, "         12.345");
  // The record is longer than the last field's end at 99, so bars also stand behind it and would
  // show if that field were cut too long.
  std::string summary_record(110, '|');
  put(summary_record, 1, 12, "  FLOOR-WAX ");
  put(summary_record, 14, 46, Padded("Floor wax, liquid", 33));
  // The seven pieces join into one text of 51 characters. Their widths of 7, 7, 8, 8, 8, 6 and 7
  // put the fields at 49, 56, 63, 71, 79, 87 and 93, with no character between them.
  put(summary_record, 49, 99,
      "  12.34"
      "   0.05"
      "    9.99"
      "    4.20"
      "    3.10"
      "    12"
      " 123.45");
  folder.WriteReports(kTitle, DetailWith({record}), SummaryWith({summary_record}));
  loaded.Activate();

  const std::vector<std::string> expected_report = {
      "  FLOOR-WAX-01  ", Padded("Xyl\xC3\xA8ne (mixed)", 31), Padded("1330-20-7", 15),
      " 0.12500",         Padded("Manufacturer MSDS", 49),     "         12.345"};
  for (int col = 0; col < 6; ++col) EXPECT_EQ(report().Cell(col, 1), expected_report[col]) << col;
  const std::vector<std::string> expected_summary = {
      "  FLOOR-WAX ", Padded("Floor wax, liquid", 33),
      "  12.34",      "   0.05",
      "    9.99",     "    4.20",
      "    3.10",     "    12",
      " 123.45"};
  for (int col = 0; col < 9; ++col) {
    EXPECT_EQ(summary().Cell(col, 1), expected_summary[col]) << col;
  }
}

TEST_F(ReportLoadTest, ShortRecordFillsOnlyTheFieldsItReaches) {
  // The bars stand at characters 1 and 18, outside the fields. The letters fill 2 to 17, and "QR"
  // takes the first two places of the field that starts at 19.
  const std::string record = "|ABCDEFGHIJKLMNOP|QR";
  ASSERT_EQ(record.size(), 20u);
  folder.WriteReports(kTitle, DetailWith({record}), SummaryWith({}));
  loaded.Activate();
  EXPECT_EQ(report().Cell(0, 1), "ABCDEFGHIJKLMNOP");
  // A field the line ends in keeps just the characters that are there; it is not filled up to its
  // 30 with blanks.
  EXPECT_EQ(report().Cell(1, 1), "QR");
  for (int col = 2; col < report().ColCount(); ++col) EXPECT_EQ(report().Cell(col, 1), "") << col;
}

TEST_F(ReportLoadTest, CrLfLineEndsLeaveNoCarriageReturnAnywhere) {
  folder.WriteReports(kTitle,
                      DetailWith({ScoredRecord("A", "1.0"), "short", ScoredRecord("C", "")}),
                      SummaryWith({SummaryRecord(1), "x"}));
  loaded.Activate();
  EXPECT_EQ(loaded.form->report_caption->text().toStdString(), "Detailed Hazard Report");
  EXPECT_EQ(loaded.form->summary_caption->text().toStdString(), "Summary of Hazard Scores");
  for (const ui::StringGrid* grid : {&report(), &summary()}) {
    // Row 0 is included, since headings of the summary are also cut from a line of the file.
    for (int row = 0; row < grid->RowCount(); ++row) {
      for (int col = 0; col < grid->ColCount(); ++col) {
        EXPECT_EQ(grid->Cell(col, row).find('\r'), std::string::npos) << col << "," << row;
      }
    }
  }
  EXPECT_EQ(report().Cell(1, 2), "");  // "short" ends inside the first field
  // The first field starts at character 2, so the "s" at character 1 belongs to no cell.
  EXPECT_EQ(report().Cell(0, 2), "hort");
}

// A line is read in pieces of at most 199 characters, and each piece becomes a record of its own.
// The 250 characters here give pieces of 199 and 51, so with the heading row and the last record
// the grid has 4 rows.
TEST_F(ReportLoadTest, LongLineArrivesAsTwoRecords) {
  std::string line(250, '.');
  line.replace(1, 4, "HEAD");
  // Index 199 is the first character of the second piece. The extra 1 puts the word at that
  // piece's character 2, where the first field starts.
  line.replace(199 + 1, 4, "TAIL");
  folder.WriteReports(kTitle, DetailWith({line, ScoredRecord("LAST", "1")}), SummaryWith({}));
  loaded.Activate();
  ASSERT_EQ(report().RowCount(), 4);
  EXPECT_EQ(report().Cell(0, 1), "HEAD............");
  EXPECT_EQ(report().Cell(0, 2), "TAIL............");
  EXPECT_EQ(report().Cell(1, 2), std::string(30, '.'));  // the 51 characters reach column 1 only
  EXPECT_EQ(report().Cell(2, 2), "..");                  // characters 50 and 51
  EXPECT_EQ(report().Cell(3, 2), "");
  EXPECT_EQ(report().Cell(0, 3), "LAST            ");
}

// The row count is the larger of 8 and the records plus a heading row: 7 records still fit in 8
// rows, 8 records need 9.
TEST_F(ReportLoadTest, SummaryShowsEveryRecordInAtLeastEightRows) {
  struct Case {
    int records;
    int rows;
  };
  for (const Case& c : {Case{0, 8}, Case{7, 8}, Case{8, 9}, Case{10, 11}}) {
    SCOPED_TRACE(c.records);
    std::string summary = SummaryWith({});
    for (int number = 1; number <= c.records; ++number) summary += CrLf({SummaryRecord(number)});
    folder.WriteReports(kTitle, DetailWith({ScoredRecord("A", "1")}), summary);
    LoadedForm form;
    form.Activate();
    const ui::StringGrid& grid = *form.form->Summary;
    EXPECT_EQ(grid.RowCount(), c.rows);
    for (int row = 1; row <= c.records; ++row) {
      EXPECT_EQ(grid.Cell(0, row), Padded("FORM-" + std::to_string(row), 12)) << row;
    }
    // With 7 records or more this row lies just below the grid, and with none it is a blank row
    // inside it. Both must read as empty.
    EXPECT_EQ(grid.Cell(0, c.records + 1), "");
  }
}

// Between a cell's left edge and its text, in the style the tests run with.
constexpr int kCellTextMargin = 3;

// The grids draw in the window's font, where a field's blanks are narrow: a
// hazard score of fifteen characters, most of them blanks, reads whole.
TEST_F(ReportLoadTest, GridsDrawInTheWindowFontAndAHazardScoreFitsItsColumn) {
  const std::string score = "         13.847";
  folder.WriteReports(kTitle, DetailWith({ScoredRecord("A", score)}),
                      SummaryWith({SummaryRecord(1)}));
  loaded.Activate();
  const QFont window_font = loaded.form->font();
  EXPECT_EQ(report().font(), window_font);
  EXPECT_EQ(summary().font(), window_font);
  EXPECT_EQ(window_font.family(), "MS Sans Serif");
  EXPECT_EQ(window_font.pixelSize(), 11);
  // The window's font must not spread to this widget, which is expected to keep a fixed-pitch
  // family of its own.
  EXPECT_EQ(loaded.form->copy_scratch->font().family(), "Courier New");
  EXPECT_EQ(report().Cell(5, 1), score);
  // The text starts after the cell's margin and is cut only at the grid line.
  const QFontMetrics metrics(window_font);
  // The margin comes off the left and one pixel off the right for the grid line, so a column 100
  // pixels wide would leave 96 for the text.
  EXPECT_LE(kCellTextMargin + metrics.horizontalAdvance(QString::fromStdString(score)),
            report().ColWidth(5) - 1);
  EXPECT_LE(summary().WidthToShow(summary().Cell(2, 1)), summary().ColWidth(2));
}

TEST_F(ReportLoadTest, SummaryHeadingRowTakesLineFourOnlyWhenLineFiveFollows) {
  struct Case {
    const char* name;
    int lines;
    std::vector<std::string> headings;
  };
  const std::vector<std::string> fixed_only = {"", "", "Haz Score",        "Min", "", "",
                                               "", "", "Tot with wt. Frac"};
  const Case cases[] = {
      {"five lines",
       5,
       {"Formulation ", Padded("Product", 33), "Haz Score", "Min", "Max     ", "Mean    ",
        "Median  ", "Chems ", "Tot with wt. Frac"}},
      {"four lines", 4, fixed_only},
      {"title only", 1, fixed_only},
  };
  const std::string full = SummaryWith({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t end = 0;
    // Each round moves end past one more line and its CR LF; the title has 24 characters, so the
    // first round gives 26. The count must not exceed the five lines in full, because npos + 2
    // wraps round to 1.
    for (int line = 0; line < c.lines; ++line) end = full.find("\r\n", end) + 2;
    folder.WriteReports(kTitle, DetailWith({ScoredRecord("A", "1")}), full.substr(0, end));
    LoadedForm form;
    form.Activate();
    const ui::StringGrid& grid = *form.form->Summary;
    for (int col = 0; col < 9; ++col) EXPECT_EQ(grid.Cell(col, 0), c.headings[col]) << col;
    for (int row = 1; row < 8; ++row) {
      for (int col = 0; col < 9; ++col) EXPECT_EQ(grid.Cell(col, row), "") << col << "," << row;
    }
    EXPECT_EQ(form.form->summary_caption->text().toStdString(), "Summary of Hazard Scores");
  }
}

TEST_F(ReportLoadTest, MissingFilesAreNamedInOneMessageAndShownEmpty) {
  folder.Write("test.txt", DetailWith({ScoredRecord("A", "1")}));
  loaded.Activate();
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
  const QString message = loaded.dialogs.errors.front();
  EXPECT_TRUE(message.contains("dettitle.txt")) << message.toStdString();
  EXPECT_TRUE(message.contains("summary.txt")) << message.toStdString();
  // This check works because neither of the two missing names contains "test.txt" as a part.
  EXPECT_FALSE(message.contains("test.txt")) << message.toStdString();
  // What to do about it.
  EXPECT_TRUE(
      message.contains("Start scoreview in the folder holding the host's report files, "
                       "or choose that folder in the dialog that follows."))
      << message.toStdString();
  EXPECT_EQ(loaded.form->report_caption->text(), "");
  // The one file that was found is still loaded, giving a heading row and its record.
  EXPECT_EQ(report().RowCount(), 2);
  EXPECT_EQ(summary().Cell(3, 0), "Min");
  EXPECT_EQ(summary().Cell(0, 1), "");
  // The folder dialog offered after the message was cancelled.
  EXPECT_EQ(loaded.dialogs.folder_dialogs_offered, std::vector{folder.Path()});
}

// Started from the menu, the program stands in a folder without reports.
TEST_F(ReportLoadTest, WhereFilesAreMissingTheFolderChosenAfterTheMessageIsShown) {
  // Nine records need 10 rows, more than the minimum of 8, so rows left over from this folder
  // would show in the row count.
  folder.Write("summary.txt", SummaryWith({SummaryRecord(1), SummaryRecord(2), SummaryRecord(3),
                                           SummaryRecord(4), SummaryRecord(5), SummaryRecord(6),
                                           SummaryRecord(7), SummaryRecord(8), SummaryRecord(9)}));
  const std::filesystem::path reports = folder.Path() / "reports";
  std::filesystem::create_directory(reports);
  folder.Write("reports/dettitle.txt", kTitle);
  folder.Write("reports/test.txt", DetailWith({ScoredRecord("A", "12.5")}));
  folder.Write("reports/summary.txt", SummaryWith({SummaryRecord(1)}));
  // The answer has to be queued before activation, since the dialog is offered while the load is
  // still running.
  loaded.dialogs.folder_answers.push_back(reports);
  loaded.Activate();

  ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
  EXPECT_TRUE(loaded.dialogs.errors[0].contains("dettitle.txt"));
  EXPECT_TRUE(loaded.dialogs.errors[0].contains("test.txt"));
  EXPECT_EQ(loaded.dialogs.folder_dialogs_offered, std::vector{folder.Path()});
  EXPECT_EQ(loaded.form->StartDir(), reports);
  EXPECT_EQ(loaded.form->report_caption->text(), "Detailed Hazard Report");
  EXPECT_EQ(report().RowCount(), 2);
  EXPECT_EQ(report().ColCount(), 6);
  EXPECT_EQ(report().Cell(0, 1), "A               ");
  // Nothing of the first folder's longer summary is left.
  EXPECT_EQ(summary().RowCount(), 8);
  EXPECT_EQ(summary().Cell(0, 1).substr(0, 6), "FORM-1");
  EXPECT_EQ(summary().Cell(0, 2), "");
}

// The first load lacks two files and reports them once. The error count staying at 1 and the
// caption staying empty show that later activations neither load nor try again, though all three
// files are there by then.
TEST_F(ReportLoadTest, OnlyTheFirstActivationLoads) {
  folder.Write("test.txt", DetailWith({ScoredRecord("FIRST", "1")}));
  loaded.Activate();
  EXPECT_EQ(loaded.form->StartDir(), folder.Path());

  folder.WriteReports(kTitle, DetailWith({ScoredRecord("SECOND", "2"), ScoredRecord("B", "3")}),
                      SummaryWith({SummaryRecord(1)}));
  loaded.Activate();
  loaded.Activate();
  EXPECT_EQ(loaded.dialogs.errors.size(), 1u);
  EXPECT_EQ(report().RowCount(), 2);
  EXPECT_EQ(report().Cell(0, 1), "FIRST           ");
  EXPECT_EQ(loaded.form->report_caption->text(), "");
}

// A title or a Description from the report files is shown as text, never
// as markup: the panels are plain text with control bytes written out, and
// a Description its column cuts shows in its tip exactly as written.
TEST_F(ReportLoadTest, TitlesAndCellsFromTheFilesShowAsText) {
  struct Case {
    std::string text;
    QString shown;
  };
  // Read as markup, the first text would lose its tags and the second would show "& x". In the
  // third, the escape byte must appear as the four visible characters \x1B.
  const Case cases[] = {
      {"<b>bold</b> report", QStringLiteral("<b>bold</b> report")},
      {"&amp; <i>x</i>", QStringLiteral("&amp; <i>x</i>")},
      {"\x1B[1mloud", QStringLiteral("\\x1B[1mloud")},
  };
  for (const Case& c : cases) {
    // The same text goes into both titles and a Description, so one case covers both panels and
    // the cell tip.
    folder.WriteReports(CrLf({c.text, " Formulation  Description"}),
                        DetailWith({LineWith({{2, "F"},
                                              {19, c.text + " and a tail long enough "
                                                            "to be cut by its column"}})}),
                        CrLf({c.text, "Run 14", ""}));
    LoadedForm form;
    form.Activate();
    for (const QLabel* panel : {form.form->report_caption, form.form->summary_caption}) {
      EXPECT_EQ(panel->textFormat(), Qt::PlainText);
      EXPECT_EQ(panel->text(), c.shown) << c.text;
    }
    form.form->Report->SetColWidth(1, 20);  // as if the user narrowed it
    const QString tip = form.form->Report->CutCellTip(1, 1);
    QTextDocument shown;
    // The tip is read as HTML, as a rich-text tip would be, and turned back into plain text. A tag
    // that was not escaped would vanish here and fail the comparison.
    shown.setHtml(tip);
    // Zero-width spaces are taken out because they do not show but would break the match. Only the
    // start is compared, since the field holds 30 characters and cuts the long tail.
    EXPECT_TRUE(shown.toPlainText().remove(QChar(0x200B)).startsWith(c.shown))
        << c.text << " tip: " << tip.toStdString();
  }
}

}  // namespace
