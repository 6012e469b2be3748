// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QPushButton>

#include "report_folder.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

// Checks what the save button writes, byte for byte. A test puts report files in a folder, loads
// the window, queues one answer for the save dialog and clicks; the outcome is then read from the
// saved file and from what the dialogs recorded. The saved text is the detail lines, one empty
// line and the summary lines, with CR LF after each. A report file on show is refused as a target,
// and a failed save leaves the chosen file as it was.
class ReportSaveTest : public ::testing::Test {
 protected:
  // Loads the folder as the window does, then saves through the button with
  // the save dialog answered by `answer`.
  void Save(const std::optional<std::filesystem::path>& answer) {
    // Assigning the whole queue drops anything an earlier call left in it, so the click meets
    // exactly this answer; std::nullopt stands for Cancel.
    loaded.dialogs.save_answers = {answer};
    loaded.form->save_button->click();
  }
  void Load() { loaded.Activate(); }

  // Declared before the window, so it exists when the window is made and is destroyed after it.
  ReportFolder folder;
  LoadedForm loaded;
};

TEST_F(ReportSaveTest, SavesBothReportsLineByLine) {
  struct Case {
    const char* name;
    std::string detail;
    std::string summary;
    std::string saved;
  };
  // An empty line inside a report is saved as one blank and a line of blanks is kept, so only the
  // separating line is truly empty: detail "", "   ", "a" gives " ", "   ", "a". The 201-character
  // line is cut after 199 characters, which leaves "bc" on a line of its own.
  const Case cases[] = {
      {"five lines, then an empty line, then eight lines",
       CrLf({"h1", "h2", "h3", " rec 1", " rec 2"}),
       CrLf({"Summary", "", "", "heads", "-----", "s1", "s2", "s3"}),
       CrLf({"h1", "h2", "h3", " rec 1", " rec 2", "", "Summary", " ", " ", "heads", "-----", "s1",
             "s2", "s3"})},
      {"an empty line as one blank, blanks kept", CrLf({"", "   ", "a"}), CrLf({"", "  "}),
       CrLf({" ", "   ", "a", "", " ", "  "})},
      {"bare line feeds and a last line without an end", "one\ntwo", "x\r\ny",
       CrLf({"one", "two", "", "x", "y"})},
      {"empty files keep only the separating line", "", "", CrLf({""})},
      {"a long line as two lines", std::string(199, 'a') + "bc\r\n", "s\r\n",
       CrLf({std::string(199, 'a'), "bc", "", "s"})},
      {"bytes saved as read", "caf\xE9 \x80\r\n", "\xFF\r\n", CrLf({"caf\xE9 \x80", "", "\xFF"})},
      {"a form feed line is saved too", "\f rec\r\n", "s\r\n", CrLf({"\f rec", "", "s"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The title file is written as well, but its text appears in no expected result: only detail
    // and summary are saved.
    folder.WriteReports("Title\r\n", c.detail, c.summary);
    LoadedForm form;
    form.Activate();
    form.dialogs.save_answers = {folder.Path() / "saved.txt"};
    form.form->save_button->click();
    EXPECT_TRUE(form.dialogs.errors.empty());
    EXPECT_EQ(folder.Read("saved.txt"), c.saved);
  }
}

// The save runs behind a progress dialog naming it, which offers no
// Cancel; the file is whole when the button's click returns.
TEST_F(ReportSaveTest, RunsBehindAProgressDialog) {
  folder.WriteReports("Title\r\n", CrLf({"h1", "h2", "h3", " rec 1"}), CrLf({"s1"}));
  Load();
  Save(folder.Path() / "saved.txt");
  EXPECT_TRUE(loaded.dialogs.errors.empty());
  ASSERT_EQ(loaded.dialogs.progress_shown.size(), 1u);
  EXPECT_EQ(loaded.dialogs.progress_shown[0].caption, "Saving");
  EXPECT_FALSE(loaded.dialogs.progress_shown[0].cancelled);
  EXPECT_EQ(folder.Read("saved.txt"), CrLf({"h1", "h2", "h3", " rec 1", "", "s1"}));
}

// The second save meets the file the first one made; it must replace that text, neither appending
// to it nor refusing it.
TEST_F(ReportSaveTest, SavingTwiceLeavesOneCopy) {
  folder.WriteReports("T\r\n", CrLf({"d1"}), CrLf({"s1"}));
  Load();
  Save(folder.Path() / "saved.txt");
  Save(folder.Path() / "saved.txt");
  EXPECT_EQ(folder.Read("saved.txt"), CrLf({"d1", "", "s1"}));
}

TEST_F(ReportSaveTest, AReportFileOfTheFolderIsRefusedAndLeftAlone) {
  const std::string title = CrLf({"T", "H"});
  const std::string detail = CrLf({"d1", "d2"});
  const std::string summary = CrLf({"s1", "s2"});
  folder.WriteReports(title, detail, summary);
  // The folder has to exist for "sub/../test.txt" to resolve to the report file.
  std::filesystem::create_directory(folder.Path() / "sub");
  std::filesystem::create_symlink(folder.Path() / "summary.txt", folder.Path() / "link.txt");
  struct Case {
    std::filesystem::path chosen;
    const char* named;
  };
  // The target is judged by the file it reaches, not by its spelling: link.txt is refused under
  // the name summary.txt, the file it points to.
  const Case cases[] = {
      {folder.Path() / "test.txt", "test.txt"},
      {folder.Path() / "summary.txt", "summary.txt"},
      {folder.Path() / "dettitle.txt", "dettitle.txt"},
      {folder.Path() / "sub" / ".." / "test.txt", "test.txt"},
      {folder.Path() / "link.txt", "summary.txt"},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.string());
    // Errors pile up over the loop; clearing them lets each case expect exactly one.
    loaded.dialogs.errors.clear();
    Save(c.chosen);
    ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
    EXPECT_EQ(
        loaded.dialogs.errors[0].toStdString(),
        std::string(c.named) + " is one of the report files shown here; choose another name.");
    EXPECT_EQ(folder.Read("dettitle.txt"), title);
    EXPECT_EQ(folder.Read("test.txt"), detail);
    EXPECT_EQ(folder.Read("summary.txt"), summary);
  }
}

// The name test.txt alone is no ground for refusal: in another folder it is an ordinary file, and
// its old text is replaced.
TEST_F(ReportSaveTest, AReportFileOfAnotherFolderIsReplaced) {
  folder.WriteReports("T\r\n", CrLf({"d1"}), CrLf({"s1"}));
  std::filesystem::create_directory(folder.Path() / "older");
  folder.Write("older/test.txt", "an older report\r\n");
  Load();
  Save(folder.Path() / "older" / "test.txt");
  EXPECT_TRUE(loaded.dialogs.errors.empty());
  EXPECT_EQ(folder.Read("older/test.txt"), CrLf({"d1", "", "s1"}));
}

TEST_F(ReportSaveTest, SaveDialogStartsInTheReportFolderAndCancelWritesNothing) {
  folder.WriteReports("T\r\n", CrLf({"d1"}), CrLf({"s1"}));
  Load();
  Save(std::nullopt);
  ASSERT_EQ(loaded.dialogs.save_folders_offered.size(), 1u);
  EXPECT_EQ(loaded.dialogs.save_folders_offered[0], folder.Path());
  // The three entries are the title, detail and summary files; a saved or leftover file would make
  // a fourth.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            3);
  EXPECT_TRUE(loaded.dialogs.errors.empty());
}

TEST_F(ReportSaveTest, MissingSourceLeavesTheChosenFileAlone) {
  folder.WriteReports("T\r\n", CrLf({"d1"}), CrLf({"s1"}));
  folder.Write("saved.txt", "earlier save\r\n");
  Load();
  // Removed only after the load, so the window already shows the summary and the failure comes
  // from the save itself.
  std::filesystem::remove(folder.Path() / "summary.txt");
  Save(folder.Path() / "saved.txt");
  ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
  EXPECT_TRUE(loaded.dialogs.errors[0].contains("summary.txt"));
  // A save that emptied its target before finding the source gone would lose this text.
  EXPECT_EQ(folder.Read("saved.txt"), "earlier save\r\n");
}

}  // namespace
