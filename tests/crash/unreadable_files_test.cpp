// SPDX-License-Identifier: MIT
// A folder where a program expects a text file (a name file that names ".",
// a report folder whose test.txt is a folder): each is reported with the
// sentence of any file that cannot be read, naming it, and the programs go
// on with their other files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/error.h"
#include "files/text_file.h"
#include "resultview/results_state.h"
#include "scoreview/report_load.h"
#include "tests/crash/crash_files.h"
#include "tests/dbf/dbf_test_support.h"

namespace crash_test {
namespace {

namespace fs = std::filesystem;

std::string CannotRead(const fs::path& path) {
  return "Cannot open " + path.string() + ": it is a folder, not a regular file.";
}

TEST(UnreadableFiles, AFolderReadAsATextFileIsNamedInASentence) {
  TempFolder dir;
  const fs::path folder = dir / "test.txt";
  fs::create_directory(folder);
  const std::pair<const char*, std::function<void()>> opens[] = {
      {"a text file", [&] { files::TextFile::Open(folder); }},
      {"a result file", [&] { resultview::OpenResultFile(folder); }},
  };
  for (const auto& [what, open] : opens) {
    EXPECT_EQ(dbf_test::ErrorOf(open), CannotRead(folder)) << what;
  }
}

TEST(UnreadableFiles, ScoreviewShowsTheOtherReportFiles) {
  TempFolder dir;
  WriteReportFolder(dir.Path(), 'x', 1);
  fs::remove(dir / "test.txt");
  fs::create_directory(dir / "test.txt");
  const scoreview::ReportContents contents = scoreview::ReadReports(dir.Path());
  EXPECT_EQ(contents.unreadable_files, std::vector<std::string>{CannotRead(dir / "test.txt")});
  EXPECT_EQ(contents.report_title, "Title x");
  EXPECT_TRUE(contents.report_rows.empty());
  EXPECT_EQ(contents.summary_title, "Summary x");
  EXPECT_EQ(contents.summary_rows.size(), 1u);
}

TEST(UnreadableFiles, ResultviewReportsANameFileThatIsAFolder) {
  TempFolder dir;
  fs::create_directory(dir / resultview::kNameFile);
  std::vector<std::string> problems;
  const resultview::ResultsState state =
      resultview::FixResultPaths(resultview::Mode::kNameFile, dir.Path(), problems);
  EXPECT_EQ(problems, std::vector<std::string>{CannotRead(dir / resultview::kNameFile)});
  EXPECT_TRUE(state.DetailPath.empty());
  EXPECT_TRUE(state.SummaryPath.empty());
}

}  // namespace
}  // namespace crash_test
