// SPDX-License-Identifier: MIT
#include "resultview/results_state.h"

#include <gtest/gtest.h>

#include "files/error.h"
#include "results_folder.h"

namespace {

using resultview::FixResultPaths;
using resultview::Mode;
using resultview_test::ResultsFolder;

// Follows the start of a run: the arguments choose a mode, the mode and the start folder give the
// report paths, and a path is opened. FixResultPaths returns its state by value and puts what went
// wrong into the caller's list, while OpenResultFile throws files::Error. In name-file mode the
// names are read from "filename" on disk, so those tests write it before the call.
TEST(ChooseRunMode, OnlyExactlyOneTmpResArgumentSelectsTmpResMode) {
  struct Case {
    std::vector<std::string> arguments;
    Mode mode;
  };
  // The match is exact in case, length and count: a trailing blank or a second argument is enough
  // to fall back to name-file mode, as is no argument at all.
  const Case cases[] = {
      {{"tmp_res"}, Mode::kTmpRes},        {{}, Mode::kNameFile},
      {{"TMP_RES"}, Mode::kNameFile},      {{"Tmp_res"}, Mode::kNameFile},
      {{"tmp_res", "x"}, Mode::kNameFile}, {{"x", "tmp_res"}, Mode::kNameFile},
      {{"tmp_res "}, Mode::kNameFile},     {{"tmp_re"}, Mode::kNameFile},
      {{"anything"}, Mode::kNameFile},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resultview::ChooseRunMode(c.arguments), c.mode)
        << ::testing::PrintToString(c.arguments);
  }
}

TEST(FixResultPaths, TmpResModeUsesTheFixedNamesInTheStartFolder) {
  std::vector<std::string> problems;
  // The folder is never created here, and still no problem is reported: in this mode the paths are
  // put together without asking whether the files exist.
  const auto state = FixResultPaths(Mode::kTmpRes, "/host/run", problems);
  EXPECT_EQ(state.RunMode, Mode::kTmpRes);
  EXPECT_EQ(state.StartDir, "/host/run");
  EXPECT_EQ(state.DetailPath, "/host/run/test.txt");
  EXPECT_EQ(state.SummaryPath, "/host/run/summary.txt");
  EXPECT_EQ(state.TitlePath, "/host/run/dettitle.txt");
  EXPECT_TRUE(problems.empty());
}

TEST(FixResultPaths, ReadsTwoNamesSeparatedByAnyWhiteSpace) {
  struct Case {
    const char* name;
    std::string name_file;
  };
  // Only the first two words count, whatever white space parts them. In the third case the leading
  // blank line and tab are skipped, "det.txt" and "sum.txt" are taken, and "extra.txt" is ignored.
  const Case cases[] = {
      {"two lines, CR LF", "det.txt\r\nsum.txt\r\n"},
      {"one line, blanks between", "det.txt   sum.txt"},
      {"tabs and blank lines around", "\r\n\t det.txt\t\r\n\r\n  sum.txt \r\nextra.txt\r\n"},
      {"bare line feeds", "det.txt\nsum.txt\n"},
  };
  ResultsFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("filename", c.name_file);
    std::vector<std::string> problems;
    const auto state = FixResultPaths(Mode::kNameFile, folder.Path(), problems);
    EXPECT_EQ(state.DetailPath, folder.Path() / "det.txt");
    EXPECT_EQ(state.SummaryPath, folder.Path() / "sum.txt");
    // An empty title path is how this mode says that there are no title lines.
    EXPECT_TRUE(state.TitlePath.empty());
    EXPECT_TRUE(problems.empty());
  }
}

TEST(FixResultPaths, JoinsEveryNameToTheStartFolder) {
  ResultsFolder folder;
  // The second name is absolute on purpose. The path operator / would drop the start folder for it
  // and give "/etc/sum.txt"; the expected result stays below the start folder, as "etc/sum.txt".
  folder.Write("filename", "sub/det.txt /etc/sum.txt\r\n");
  std::vector<std::string> problems;
  const auto state = FixResultPaths(Mode::kNameFile, folder.Path(), problems);
  EXPECT_EQ(state.DetailPath, folder.Path() / "sub/det.txt");
  EXPECT_EQ(state.SummaryPath, folder.Path() / "etc/sum.txt");
}

TEST(FixResultPaths, ReportsWhatTheNameFileLacks) {
  ResultsFolder folder;
  const std::string name_file = (folder.Path() / "filename").string();
  std::vector<std::string> problems;
  // No name file has been written yet, so both paths stay empty and the single problem gives the
  // full path of the file that was looked for.
  auto state = FixResultPaths(Mode::kNameFile, folder.Path(), problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(name_file), std::string::npos) << problems[0];
  EXPECT_TRUE(state.DetailPath.empty());
  EXPECT_TRUE(state.SummaryPath.empty());

  // With one name the detail path is still set; only the summary is reported as lacking.
  folder.Write("filename", "det.txt\r\n");
  // The list is reused, so it is emptied to let the count below stand for the second call alone.
  problems.clear();
  state = FixResultPaths(Mode::kNameFile, folder.Path(), problems);
  EXPECT_EQ(state.DetailPath, folder.Path() / "det.txt");
  EXPECT_TRUE(state.SummaryPath.empty());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("summary"), std::string::npos) << problems[0];
}

TEST(OpenResultFile, NamesTheFileOrTheMissingName) {
  ResultsFolder folder;
  const auto missing = folder.Path() / "nowhere.txt";
  try {
    resultview::OpenResultFile(missing);
    // Reached only when the call did not throw; without it a silent success would pass the test.
    ADD_FAILURE() << "no error";
  } catch (const files::Error& error) {
    EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos);
  }
  try {
    // An empty path is what FixResultPaths leaves for a name it did not get, so the message has to
    // point to "filename" instead of a path.
    resultview::OpenResultFile({});
    ADD_FAILURE() << "no error";
  } catch (const files::Error& error) {
    EXPECT_NE(std::string(error.what()).find("filename"), std::string::npos);
  }
}

}  // namespace
