// SPDX-License-Identifier: MIT
#include "resultview/results_save.h"

#include <gtest/gtest.h>
#include <QPushButton>

#include "results_folder.h"

namespace {

using files::TextFile;
using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::ResultsFolder;
using resultview_test::Viewer;

// Takes a report from raw lines through a composed copy to a saved file. The first tests give
// ReadRawLine and ComposeCopy bytes in memory; the SaveButtonTest ones go the whole way through a
// Viewer over a scratch ResultsFolder. There Save scripts the answer of the file dialog and
// clicks, and the test reads back the target file and the errors the dialogs recorded. The
// process's current directory is shared state, so the order in which folders and viewers are made
// matters.
TEST(ReadRawLine, KeepsTheLineEndAndTellsWhereItStopped) {
  TextFile file = TextFile::FromBytes("one\r\n\r\n\flast");
  struct Expected {
    std::string text;
    // True when the read stopped at the end of the text and not at a line feed. An unended last
    // line and a read past the end both give true, so only the text tells them apart.
    bool at_end;
  };
  // The carriage return is dropped and the line feed kept: "one\r\n" reads as "one\n" and the bare
  // "\r\n" as "\n". The form feed is ordinary text and stays in front of "last". The fourth read
  // starts at the end and gives an empty text, not an error.
  const Expected expected[] = {{"one\n", false}, {"\n", false}, {"\flast", true}, {"", true}};
  for (const Expected& e : expected) {
    const resultview::RawLine line = resultview::ReadRawLine(file);
    EXPECT_EQ(line.text, e.text);
    EXPECT_EQ(line.at_end, e.at_end);
  }
}

TEST(ComposeCopy, CopiesEveryLineWithCrLfLineEnds) {
  struct Case {
    const char* name;
    std::string source;
    std::string copy;
  };
  // Both a bare line feed and a missing last line end come out as CR LF, while bytes above 0x7F
  // pass undecoded. The Ctrl-Z source is split into two literals because a hex escape takes every
  // hex digit after it: "\x1Ab" would be one escape and swallow the b.
  const Case cases[] = {
      {"CR LF lines as they are", CrLf({"a", "  b  "}), CrLf({"a", "  b  "})},
      {"bare line feeds become CR LF", "a\nb\n", CrLf({"a", "b"})},
      {"a last line without a line end is kept", "a\r\nlast", CrLf({"a", "last"})},
      {"a form-feed line is kept", CrLf({"a", "\f page 2", "b"}), CrLf({"a", "\f page 2", "b"})},
      {"an empty line stays empty", CrLf({"a", "", "b"}), CrLf({"a", "", "b"})},
      {"an empty source gives an empty copy", "", ""},
      {"bytes as read", CrLf({"caf\xE9 \x80\xFF"}), CrLf({"caf\xE9 \x80\xFF"})},
      {"a long line whole", CrLf({std::string(450, 'x')}), CrLf({std::string(450, 'x')})},
      {"text ends at Ctrl-Z",
       "a\r\n\x1A"
       "b\r\n",
       CrLf({"a"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading moves the position in a TextFile, so each case needs a new one.
    TextFile source = TextFile::FromBytes(c.source);
    EXPECT_EQ(resultview::ComposeCopy(source, nullptr), c.copy);
  }
}

TEST(ComposeCopy, LeadsWithTwoTitleLinesAndABlankLine) {
  struct Case {
    const char* name;
    std::string title_file;
    std::string copy;
  };
  // The title block is always two lines, then a line holding one blank, which is not an empty
  // line. A third title line is left out and a missing one becomes an empty line: "T1" alone gives
  // "T1\r\n\r\n \r\n" before the data.
  const Case cases[] = {
      {"two lines and more", CrLf({"T1", "T2", "T3"}), CrLf({"T1", "T2", " ", "d"})},
      {"title lines kept raw", CrLf({"  T1 ", "\fT2"}), CrLf({"  T1 ", "\fT2", " ", "d"})},
      {"one line without its end", "T1", CrLf({"T1", "", " ", "d"})},
      {"an empty title file", "", CrLf({"", "", " ", "d"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile source = TextFile::FromBytes(CrLf({"d"}));
    TextFile titles = TextFile::FromBytes(c.title_file);
    EXPECT_EQ(resultview::ComposeCopy(source, &titles), c.copy);
  }
}

// Both modes find the same detail and summary bytes here, because the name file lists the very
// names that tmp_res mode uses. A difference between their copies therefore comes from the mode
// alone.
class SaveButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The arguments are titles, detail and summary. The lone form feed in the detail shows that
    // such a line survives saving.
    folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d1", "\f", "d2"}), CrLf({"s1", "s2"}));
    folder.Write("filename", "test.txt summary.txt");
  }
  // Replaces the scripted answers with this one, so nothing is left over from an earlier click;
  // nullopt stands for a cancelled dialog. The click runs the save before it returns, so the
  // result can be checked at once.
  static void Save(Viewer& viewer, QPushButton* button,
                   const std::optional<std::filesystem::path>& answer) {
    viewer.dialogs.save_answers = {answer};
    button->click();
  }
  std::filesystem::path Target() const { return folder.Path() / "saved.txt"; }

  // As a fixture member it outlives the viewers, which are locals of the test bodies.
  ResultsFolder folder;
};

TEST_F(SaveButtonTest, OnlyTheDetailedTmpResCopyHasTitleLines) {
  const std::string titled = CrLf({"T1", "T2", " ", "d1", "\f", "d2"});
  const std::string plain_detail = CrLf({"d1", "\f", "d2"});
  const std::string plain_summary = CrLf({"s1", "s2"});
  struct Case {
    Mode mode;
    bool detail_button;
    const std::string& saved;
  };
  // In name-file mode the detail copy has no titles even though dettitle.txt lies in the same
  // folder.
  const Case cases[] = {
      {Mode::kTmpRes, true, titled},
      {Mode::kTmpRes, false, plain_summary},
      {Mode::kNameFile, true, plain_detail},
      {Mode::kNameFile, false, plain_summary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.mode == Mode::kTmpRes ? "tmp_res" : "name file")
                                      << (c.detail_button ? " detail" : " summary"));
    Viewer viewer(c.mode);
    Save(viewer, c.detail_button ? viewer.form->SaveDetailButton : viewer.form->SaveSummaryButton,
         Target());
    EXPECT_TRUE(viewer.dialogs.errors.empty());
    EXPECT_EQ(folder.Read("saved.txt"), c.saved);
    // The list holds one empty path, which is not the same as an empty list: the dialog was opened
    // once, with no folder suggested.
    EXPECT_EQ(viewer.dialogs.save_folders_offered, std::vector<std::filesystem::path>{{}});
  }
}

TEST_F(SaveButtonTest, CancelWritesNothingAndTheStartFolderIsCurrentAgain) {
  // Must come before the next line, while the fixture's folder is still current, since that is the
  // start folder the checks expect.
  Viewer viewer(Mode::kTmpRes);
  const ResultsFolder elsewhere;  // the current directory while it lives
  Save(viewer, viewer.form->SaveDetailButton, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Target()));
  EXPECT_EQ(std::filesystem::current_path(), folder.Path());

  // The cancelled save has already brought the start folder back. Without leaving it again, the
  // check after the second save would prove nothing.
  std::filesystem::current_path(elsewhere.Path());
  Save(viewer, viewer.form->SaveSummaryButton, Target());
  EXPECT_EQ(std::filesystem::current_path(), folder.Path());
  EXPECT_TRUE(viewer.dialogs.errors.empty());
}

TEST_F(SaveButtonTest, AnExistingFileIsReplacedWhole) {
  // Far longer than the 8 bytes that replace it, so a write that did not cut the old file would
  // leave a tail of "o".
  folder.Write("saved.txt", std::string(5000, 'o'));
  Viewer viewer(Mode::kTmpRes);
  Save(viewer, viewer.form->SaveSummaryButton, Target());
  EXPECT_EQ(folder.Read("saved.txt"), CrLf({"s1", "s2"}));
}

// Whichever button is pressed and under whatever name the file is chosen.
TEST_F(SaveButtonTest, AFileTheWindowShowsIsNeverReplaced) {
  folder.Write("named_det.txt", CrLf({"n1"}));
  folder.Write("named_sum.txt", CrLf({"m1"}));
  std::filesystem::create_directory(folder.Path() / "sub");
  // A second name for a shown file: comparing path texts would miss it, and the message must give
  // the shown name, not the alias.
  std::filesystem::create_symlink(folder.Path() / "summary.txt", folder.Path() / "alias.txt");
  struct Case {
    Mode mode;
    bool detail_button;
    std::filesystem::path target;
    const char* shown_name;
  };
  const Case cases[] = {
      {Mode::kTmpRes, true, folder.Path() / "test.txt", "test.txt"},
      {Mode::kTmpRes, false, folder.Path() / "test.txt", "test.txt"},
      {Mode::kTmpRes, true, folder.Path() / "summary.txt", "summary.txt"},
      {Mode::kTmpRes, true, folder.Path() / "dettitle.txt", "dettitle.txt"},
      {Mode::kTmpRes, false, folder.Path() / "sub" / ".." / "dettitle.txt", "dettitle.txt"},
      {Mode::kTmpRes, false, folder.Path() / "alias.txt", "summary.txt"},
      {Mode::kNameFile, true, folder.Path() / "named_sum.txt", "named_sum.txt"},
      {Mode::kNameFile, false, folder.Path() / "named_det.txt", "named_det.txt"},
  };
  // Overrides the fixture's name file, so name-file mode shows the two named files.
  folder.Write("filename", "named_det.txt named_sum.txt");
  const std::vector<std::string> names = {"test.txt", "summary.txt", "dettitle.txt",
                                          "named_det.txt", "named_sum.txt"};
  // Taken after all the writing and before the first click, so every later difference would come
  // from a save.
  std::vector<std::string> before;
  for (const std::string& name : names) before.push_back(folder.Read(name));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string());
    Viewer viewer(c.mode);
    Save(viewer, c.detail_button ? viewer.form->SaveDetailButton : viewer.form->SaveSummaryButton,
         c.target);
    ASSERT_EQ(viewer.dialogs.errors.size(), 1u);
    EXPECT_EQ(
        viewer.dialogs.errors[0],
        QString(c.shown_name) + " is one of the report files shown here; choose another name.");
    // Looks at all the report files, not just the chosen one.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(folder.Read(names[i]), before[i]);
    EXPECT_EQ(std::filesystem::current_path(), folder.Path());
  }
}

TEST_F(SaveButtonTest, AReportFileTheWindowDoesNotShowIsReplacedAsAnyOther) {
  // This mode has no title file, so dettitle.txt is not among the shown files.
  Viewer viewer(Mode::kNameFile);
  Save(viewer, viewer.form->SaveSummaryButton, folder.Path() / "dettitle.txt");
  EXPECT_TRUE(viewer.dialogs.errors.empty());
  EXPECT_EQ(folder.Read("dettitle.txt"), CrLf({"s1", "s2"}));
}

TEST_F(SaveButtonTest, SavesTheFileAsItIsOnDiskNow) {
  Viewer viewer(Mode::kTmpRes);
  // Written after the viewer was made: the copy must come from the disk, not from the lines the
  // window loaded.
  folder.Write("summary.txt", "changed\r\nno end");
  Save(viewer, viewer.form->SaveSummaryButton, Target());
  EXPECT_EQ(folder.Read("saved.txt"), CrLf({"changed", "no end"}));
}

TEST_F(SaveButtonTest, AMissingSourceIsNamedAndNothingIsWritten) {
  Viewer viewer(Mode::kTmpRes);
  for (const char* name : {"test.txt", "dettitle.txt"}) {
    SCOPED_TRACE(name);
    // Kept so that the file can be put back at the end of the pass; each pass then lacks exactly
    // one file.
    const std::string bytes = folder.Read(name);
    std::filesystem::remove(folder.Path() / name);
    // The viewer serves both passes, so the first error must not count in the second.
    viewer.dialogs.errors.clear();
    Save(viewer, viewer.form->SaveDetailButton, Target());
    ASSERT_EQ(viewer.dialogs.errors.size(), 1u);
    EXPECT_TRUE(
        viewer.dialogs.errors[0].contains(QString::fromStdString((folder.Path() / name).string())));
    // Holds for a missing title file too, when the detail itself could be read.
    EXPECT_FALSE(std::filesystem::exists(Target()));
    folder.Write(name, bytes);
  }
}

}  // namespace
