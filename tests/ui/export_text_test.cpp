// SPDX-License-Identifier: MIT
// Exports are RFC 4180 CSV or the copy's column-aligned text, headings
// first, of the columns the grid shows.
#include "ui/export_text.h"

#include <gtest/gtest.h>

#include "ui/export_run.h"
#include "ui/string_grid.h"
#include "work_folder.h"

namespace {

// Quotes are needed for a comma, a quote, a line break, or a blank at either end. A blank inside
// the text and bytes beyond ASCII are written as they stand.
TEST(CsvField, QuotesOnlyWhatNeedsItAndDoublesQuotes) {
  struct Case {
    std::string field;
    std::string written;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"  lead", "\"  lead\""},
      {"trail ", "\"trail \""},
      {"in side", "in side"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    std::string out;
    ui::AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
  std::string record;
  const std::string_view fields[] = {"1", "x,y", ""};
  // The last field is empty, so the record ends in a comma before its line break and still reads
  // as three fields.
  ui::AppendCsvRecord(record, fields);
  EXPECT_EQ(record, "1,\"x,y\",\r\n");
}

TEST(ExportGrid, WritesTheShownColumnsUnderTheirHeadings) {
  test_support::EnsureApplication();
  ui::StringGrid grid;
  grid.SetColCount(4);
  grid.SetFixedRows(2);
  grid.SetFixedCols(1);
  grid.SetRow(0, {"CAS", "Chemical", "Hidden", "Weight"});
  grid.SetRow(1, {"Number", "Name", "", "Fraction"});
  grid.SetRow(2, {"50-00-0", "Formaldehyde, 37%", "x", "  0.125"});
  grid.SetRow(3, {"7732-18-5", "\"Water\"", "y", ""});
  // Lies in the grid but outside the exported rows 2 to 3, so it must not appear.
  grid.SetRow(4, {"not", "exported", "z", "1"});
  grid.SetRowCount(5);
  // A width of zero hides the column, and the export leaves it out together with its heading.
  grid.SetColWidth(2, 0);

  // The two numbers are the first and last row, both included. CSV has a single heading line, so
  // the heading rows are joined with a blank, and "  0.125" loses its padding, which would
  // otherwise force quotes around it.
  EXPECT_EQ(ui::ExportGrid(grid, 2, 3, ui::ExportFormat::kCsv),
            "CAS Number,Chemical Name,Weight Fraction\r\n"
            "50-00-0,\"Formaldehyde, 37%\",0.125\r\n"
            "7732-18-5,\"\"\"Water\"\"\",\r\n");
  // The text form keeps both heading rows and the padding of numbers. Each column is as wide as
  // its longest text plus one blank: 9 + 1 for the first, 17 + 1 for the second.
  EXPECT_EQ(ui::ExportGrid(grid, 2, 3, ui::ExportFormat::kText),
            "CAS       Chemical          Weight   \r\n"
            "Number    Name              Fraction \r\n"
            "50-00-0   Formaldehyde, 37%   0.125  \r\n"
            "7732-18-5 \"Water\"                    \r\n");
}

// Rows are exported in the order shown; the headings stay first.
TEST(ExportGrid, FollowsTheOrderTheRowsShow) {
  test_support::EnsureApplication();
  ui::StringGrid grid;
  grid.SetColCount(2);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  grid.SetRow(0, {"Name", "Weight"});
  grid.SetRow(1, {"b", "2"});
  grid.SetRow(2, {"a", "1"});
  grid.SetRowCount(3);
  // The order counts from the first row below the headings, so {1, 0} shows "a" before "b". It is
  // set after SetRowCount because a new row count brings back the written order.
  grid.SetRowOrder({1, 0}, 0, false);

  EXPECT_EQ(ui::ExportGrid(grid, 1, 2, ui::ExportFormat::kCsv), "Name,Weight\r\na,1\r\nb,2\r\n");
}

// The export runs off the window's thread; Cancel keeps the old file and
// leaves no other, an export run to its end replaces it.
TEST(RunExport, CancelKeepsTheOldFileAndAWholeExportReplacesIt) {
  test_support::EnsureApplication();
  const test_support::WorkFolder folder;
  folder.Write("out.csv", "old");
  // Flushes after each row, so the cancelled run has already handed over output by the time it
  // stops.
  const auto write = [](ui::ExportOut& out, ui::Progress& progress) {
    progress.SetTotal(3);
    for (int row = 0; row < 3; ++row) {
      out.Text() += "row\r\n";
      out.Flush();
      progress.Step();
    }
  };
  ui::ScriptedDialogs dialogs;
  // One entry for each run: the first is cancelled partway, the second has no cancel and runs to
  // its end.
  dialogs.progress_cancels = {2, std::nullopt};

  EXPECT_FALSE(ui::RunExport(dialogs, folder.Path() / "out.csv", write));
  EXPECT_EQ(folder.Read("out.csv"), "old");
  // One entry in the folder means that only out.csv is there and the cancelled run left no partial
  // file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);

  EXPECT_TRUE(ui::RunExport(dialogs, folder.Path() / "out.csv", write));
  EXPECT_EQ(folder.Read("out.csv"), "row\r\nrow\r\nrow\r\n");
  // Both runs must have shown their progress; the check also guards the index below.
  ASSERT_EQ(dialogs.progress_shown.size(), 2U);
  EXPECT_EQ(dialogs.progress_shown[0].caption, QStringLiteral("Exporting"));
}

}  // namespace
