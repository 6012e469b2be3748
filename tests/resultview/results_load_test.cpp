// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <filesystem>
#include <vector>

#include "results_folder.h"
#include "resultview/results_state.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::Entries;
using resultview_test::NumberedLines;
using resultview_test::ResultsFolder;
using resultview_test::TabShown;
using resultview_test::Viewer;
using Lines = std::vector<std::string>;

// The folder is a member, so each test starts in a new, empty current directory before its body
// runs.
class ResultsLoadTest : public ::testing::Test {
 protected:
  ResultsFolder folder;
};

// Just two title lines are taken, so the third is left out. The detail lines follow, and one blank
// closes the list; the summary ends with the same blank on a line of its own.
TEST_F(ResultsLoadTest, TmpResModeShowsTitleLinesAboveTheDetailFile) {
  folder.WriteTmpRes(CrLf({"Title", "Heading", "ignored"}), CrLf({"d1", "d2"}), CrLf({"s1", "s2"}));
  Viewer viewer(Mode::kTmpRes);
  EXPECT_EQ(Entries(*viewer.form->Details), (Lines{"Title", "Heading", "d1", "d2", " "}));
  EXPECT_EQ(viewer.form->SummaryList->toPlainText(), "s1\ns2\n ");
  EXPECT_EQ(viewer.form->State().StartDir, folder.Path());
  EXPECT_TRUE(viewer.dialogs.errors.empty());
}

// Both sets of files are present, so the entries show which set was read. Only the single argument
// "tmp_res", in lower case, chooses the fixed names. Other case, a further argument or no argument
// at all leads to the file called "filename", which gives the detail file first and the summary
// second. That mode shows no title lines.
TEST_F(ResultsLoadTest, TheCommandLineChoosesTheFiles) {
  folder.WriteTmpRes(CrLf({"Title", "Heading"}), CrLf({"from test.txt"}), CrLf({"s"}));
  folder.Write("filename", CrLf({"named.txt", "named_sum.txt"}));
  folder.Write("named.txt", CrLf({"from named.txt"}));
  folder.Write("named_sum.txt", CrLf({"named summary"}));
  struct Case {
    std::vector<std::string> arguments;
    Lines details;
  };
  const Case cases[] = {
      {{"tmp_res"}, {"Title", "Heading", "from test.txt", " "}},
      {{"TMP_RES"}, {"from named.txt", " "}},
      {{"tmp_res", "more"}, {"from named.txt", " "}},
      {{}, {"from named.txt", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    Viewer viewer(resultview::ChooseRunMode(c.arguments));
    EXPECT_EQ(Entries(*viewer.form->Details), c.details);
    EXPECT_TRUE(viewer.dialogs.errors.empty());
  }
}

TEST_F(ResultsLoadTest, EachPieceOfTheDetailFileIsOneEntry) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines entries;
  };
  const std::string a199(199, 'a');
  // The closing blank comes after the pieces in each case, so an empty file still gives one entry.
  // A 199-character line gives two pieces, the second empty, because its line end no longer fits
  // in the first. In the last case the Windows-1252 bytes E9 and 80 come back as UTF-8, in two and
  // three bytes.
  const Case cases[] = {
      {"a form feed shows as one blank before the rest of its line",
       CrLf({"one", "\fpage two", "three"}),
       {"one", " page two", "three", " "}},
      {"a form feed alone", CrLf({"\f", "x"}), {" ", "x", " "}},
      {"a 450-character line",
       std::string(450, 'x') + "\r\n",
       {std::string(199, 'x'), std::string(199, 'x'), std::string(52, 'x'), " "}},
      {"a 199-character line", a199 + "\r\n", {a199, "", " "}},
      {"an empty line is empty, not blank", CrLf({"a", "", "b"}), {"a", "", "b", " "}},
      {"an empty file", "", {" "}},
      {"a last line without a line end", "a\r\nlast", {"a", "last", " "}},
      {"Windows-1252 text is decoded", CrLf({"caf\xE9 \x80"}), {"caf\xC3\xA9 \xE2\x82\xAC", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two names may stand on one line with a space between them, as here, or on a line each,
    // as in the test above.
    folder.Write("filename", "det.txt sum.txt");
    folder.Write("det.txt", c.bytes);
    folder.Write("sum.txt", "");
    Viewer viewer(Mode::kNameFile);
    EXPECT_EQ(Entries(*viewer.form->Details), c.entries);
    EXPECT_FALSE(TabShown(*viewer.form, viewer.form->DetailedTab2));
    EXPECT_FALSE(TabShown(*viewer.form, viewer.form->DetailedTab3));
  }
}

// The first two lists hold 32,000 entries each and the third all the rest;
// the final blank goes to the list where the count of pieces falls.
TEST_F(ResultsLoadTest, DetailEntriesFillThreeBandsOf32000) {
  struct Case {
    const char* name;
    std::string bytes;
    // Up to two entries are listed here, enough to show what stands at the edge of the band.
    Lines details_tail;  // last entries of Details
    Lines details2;      // whole, or its last entries when longer than two
    Lines details3;
    std::size_t counts[3];
    bool tab2;
    bool tab3;
  };
  const std::string long_line = std::string(450, 'x') + "\r\n";
  // Pieces fill the bands, not lines: 31,998 lines and a line of three pieces make 32,001, so the
  // third piece opens the second list. The closing blank counts as well. After 31,999 lines it
  // takes the last place in the first list, but after 32,000 it stands alone in the second, whose
  // tab is then shown for it. The third list has no limit: 300,000 lines leave 236,000 and the
  // blank there, 236,001 in all.
  const Case cases[] = {
      {"31,999 lines",
       NumberedLines("L", 31999),
       {"L31999", " "},
       {},
       {},
       {32000, 0, 0},
       false,
       false},
      {"32,000 lines",
       NumberedLines("L", 32000),
       {"L31999", "L32000"},
       {" "},
       {},
       {32000, 1, 0},
       true,
       false},
      {"a long line counts as three pieces",
       NumberedLines("L", 31998) + long_line,
       {std::string(199, 'x'), std::string(199, 'x')},
       {std::string(52, 'x'), " "},
       {},
       {32000, 2, 0},
       true,
       false},
      {"63,999 lines",
       NumberedLines("L", 63999),
       {"L32000"},
       {"L63999", " "},
       {},
       {32000, 32000, 0},
       true,
       false},
      {"64,000 lines",
       NumberedLines("L", 64000),
       {"L32000"},
       {"L63999", "L64000"},
       {" "},
       {32000, 32000, 1},
       true,
       true},
      {"96,000 lines",
       NumberedLines("L", 96000),
       {"L32000"},
       {"L64000"},
       {"L96000", " "},
       {32000, 32000, 32001},
       true,
       true},
      {"96,005 lines",
       NumberedLines("L", 96005),
       {"L32000"},
       {"L64000"},
       {"L96005", " "},
       {32000, 32000, 32006},
       true,
       true},
      {"300,000 lines",
       NumberedLines("L", 300000),
       {"L32000"},
       {"L64000"},
       {"L299999", "L300000", " "},
       {32000, 32000, 236001},
       true,
       true},
  };
  // Gives the last `count` entries. The minimum keeps the iterator from going before the beginning
  // when the list is shorter than that.
  const auto tail = [](const ui::LineList& list, std::size_t count) {
    const Lines all = Entries(list);
    return Lines(all.end() - static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end());
  };
  // These two files stay the same for all cases; only the detail file is written anew in the loop.
  folder.Write("filename", "det.txt sum.txt");
  folder.Write("sum.txt", "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("det.txt", c.bytes);
    Viewer viewer(Mode::kNameFile);
    const auto& form = *viewer.form;
    // This mode has no title lines, so the first entry is already the first line of the file.
    EXPECT_EQ(form.Details->Line(0), "L1");
    // The counts are compared as well as the tails, because an empty expected tail matches a list
    // of any length.
    EXPECT_EQ(static_cast<std::size_t>(form.Details->Count()), c.counts[0]);
    EXPECT_EQ(static_cast<std::size_t>(form.Details2->Count()), c.counts[1]);
    EXPECT_EQ(static_cast<std::size_t>(form.Details3->Count()), c.counts[2]);
    EXPECT_EQ(tail(*form.Details, c.details_tail.size()), c.details_tail);
    EXPECT_EQ(tail(*form.Details2, c.details2.size()), c.details2);
    EXPECT_EQ(tail(*form.Details3, c.details3.size()), c.details3);
    // A third list with a single entry holds only the closing blank, so its first line is checked
    // from two entries on.
    if (c.counts[2] > 1) {
      EXPECT_EQ(form.Details3->Line(0), "L64001");
    }
    EXPECT_EQ(TabShown(form, form.DetailedTab2), c.tab2);
    EXPECT_EQ(TabShown(form, form.DetailedTab3), c.tab3);
  }
}

// The titles take no room from the band: the first list holds 2 + 32,000 = 32,002 entries and L1
// stands in row 2. The closing blank still goes to the second list, since its place follows from
// the number of pieces and not of rows.
TEST_F(ResultsLoadTest, TitleLinesStandAboveTheFirstBandOnly) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), NumberedLines("L", 32000), "");
  Viewer viewer(Mode::kTmpRes);
  EXPECT_EQ(viewer.form->Details->Count(), 32002);
  EXPECT_EQ(viewer.form->Details->Line(2), "L1");
  EXPECT_EQ(Entries(*viewer.form->Details2), Lines{" "});
}

TEST_F(ResultsLoadTest, TheSummaryIsShownWhole) {
  // The summary is cut and shown by the same rules as the detail file, but in one view. The form
  // feeds become blanks, and the last 250 characters, which have no line end, become pieces of 199
  // and 51 before the closing blank.
  std::string summary =
      CrLf({"Summary", "", "\f", "\fnext page"}) + NumberedLines("r", 20) + std::string(250, 's');
  folder.WriteTmpRes(CrLf({"T1", "T2"}), "", summary);
  Viewer viewer(Mode::kTmpRes);
  std::string expected = "Summary\n\n \n next page\n";
  for (int i = 1; i <= 20; ++i) expected += "r" + std::to_string(i) + "\n";
  expected += std::string(199, 's') + "\n" + std::string(51, 's') + "\n ";
  EXPECT_EQ(viewer.form->SummaryList->toPlainText().toStdString(), expected);
}

// A title file that is too short is not an error: the second title is an empty line and no message
// appears, unlike when the file is missing.
TEST_F(ResultsLoadTest, AShortTitleFileGivesEmptyTitleLines) {
  folder.WriteTmpRes("Only title", CrLf({"d"}), "");
  Viewer viewer(Mode::kTmpRes);
  EXPECT_EQ(Entries(*viewer.form->Details), (Lines{"Only title", "", "d", " "}));
  EXPECT_TRUE(viewer.dialogs.errors.empty());
}

// A missing file is named in one message; its view stays empty and the rest
// of the window loads as usual.
TEST_F(ResultsLoadTest, AMissingFileIsNamedOnceAndItsViewIsEmpty) {
  struct Case {
    const char* name;
    Mode mode;
    std::vector<const char*> missing;
    Lines details;
    QString summary;
  };
  // A missing title file still leaves two empty title lines above the details. Without the detail
  // file the titles stand alone, with no closing blank, because that blank belongs to a file that
  // was read. A missing name file leaves both views empty but is named alone, and two files
  // missing together share one message.
  const Case cases[] = {
      {"title file", Mode::kTmpRes, {"dettitle.txt"}, {"", "", "d", " "}, "s\n "},
      {"detail file", Mode::kTmpRes, {"test.txt"}, {"T1", "T2"}, "s\n "},
      {"summary file", Mode::kTmpRes, {"summary.txt"}, {"T1", "T2", "d", " "}, ""},
      {"name file", Mode::kNameFile, {"filename"}, {}, ""},
      {"named detail file", Mode::kNameFile, {"det.txt"}, {}, "s\n "},
      {"detail and summary together", Mode::kTmpRes, {"test.txt", "summary.txt"}, {"T1", "T2"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, so the files removed for one case are there again for the
    // next.
    ResultsFolder fresh;
    fresh.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
    fresh.Write("filename", "det.txt sum.txt");
    fresh.Write("det.txt", CrLf({"d"}));
    fresh.Write("sum.txt", CrLf({"s"}));
    // Both modes' files are written above and only the named ones removed, so nothing else can be
    // the cause of the message.
    for (const char* name : c.missing) std::filesystem::remove(fresh.Path() / name);

    Viewer viewer(c.mode);
    // Stops the test here when there is no message, since the checks below read errors[0].
    ASSERT_EQ(viewer.dialogs.errors.size(), 1u);
    for (const char* name : c.missing) {
      // The message has to give the full path, which shows the user the folder that was searched
      // and not just the file's name.
      EXPECT_TRUE(
          viewer.dialogs.errors[0].contains(QString::fromStdString((fresh.Path() / name).string())))
          << viewer.dialogs.errors[0].toStdString();
    }
    // What to do about it.
    EXPECT_TRUE(viewer.dialogs.errors[0].endsWith(
        "Start resultview in the folder holding the host's result files, or choose that folder "
        "in the dialog that follows."))
        << viewer.dialogs.errors[0].toStdString();
    EXPECT_EQ(Entries(*viewer.form->Details), c.details);
    // An empty string, without even the closing blank, means that no summary was read.
    EXPECT_EQ(viewer.form->SummaryList->toPlainText(), c.summary);
    EXPECT_FALSE(TabShown(*viewer.form, viewer.form->DetailedTab2));
  }
}

// Started from the menu, the program stands in a folder without results:
// after the message, the folder the user chooses is read instead, whole.
TEST_F(ResultsLoadTest, WhereFilesAreMissingTheFolderChosenAfterTheMessageIsRead) {
  struct Case {
    const char* name;
    Mode mode;
    Lines details;
  };
  const Case cases[] = {
      {"tmp_res", Mode::kTmpRes, {"T1", "T2", "d", " "}},
      {"name file", Mode::kNameFile, {"named d", " "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsFolder home;
    const std::filesystem::path results = home.Path() / "results";
    std::filesystem::create_directory(results);
    home.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
    // Moved, not copied: the starting folder then lacks both files, so the first load ends in the
    // message that leads to the folder dialog.
    std::filesystem::rename(home.Path() / "dettitle.txt", results / "dettitle.txt");
    std::filesystem::rename(home.Path() / "summary.txt", results / "summary.txt");
    home.Write("results/test.txt", CrLf({"d"}));
    // The names have no folder in front, so the test passes only if they are looked up in the
    // chosen folder and not in the one the program started in.
    home.Write("results/filename", "det.txt summary.txt");
    home.Write("results/det.txt", CrLf({"named d"}));
    // In tmp_res mode this file can be read at the first attempt, and its 40,000 lines would reach
    // the second page. The checks on Details2 below therefore fail if anything of the first load
    // remains.
    home.Write("test.txt", NumberedLines("home ", 40000));

    // The window is built by hand because Viewer loads within its constructor, before a folder
    // answer could be added. The application object still has to come first.
    resultview_test::EnsureApplication();
    ui::ScriptedDialogs dialogs;
    print::RecordingPrinter printer{600, 80 * 99};
    dialogs.folder_answers.push_back(results);
    resultview::ResultsWindow form(c.mode, dialogs, printer);
    resultview_test::WaitForLoad(form);

    // The chosen folder is complete, so reading it adds no second message.
    ASSERT_EQ(dialogs.errors.size(), 1u);
    // The dialog came up once, with the starting folder offered.
    EXPECT_EQ(dialogs.folder_dialogs_offered, std::vector{home.Path()});
    EXPECT_EQ(form.State().StartDir, results);
    EXPECT_EQ(Entries(*form.Details), c.details);
    EXPECT_EQ(form.Details2->Count(), 0);
    EXPECT_FALSE(TabShown(form, form.DetailedTab2));
    EXPECT_EQ(form.SummaryList->toPlainText(), "s\n ");
  }
}

}  // namespace
