// SPDX-License-Identifier: MIT
// Files that are no plain text or table: a FIFO named where a table or a
// report belongs is refused at once instead of waited on, a symbolic link to
// a plain file is followed, a sparse report of gigabytes is refused from its
// size, and running out of memory while reading is a sentence that names
// the file, after which the program goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "dbf/dbf_table.h"
#include "files/error.h"
#include "files/text_file.h"
#include "resultview/results_state.h"
#include "scoreview/report_load.h"
#include "tests/crash/crash_files.h"
#include "tests/dbf/dbf_test_support.h"

namespace crash_test {
namespace {

namespace fs = std::filesystem;
using dbf_test::ErrorOf;
using dbf_test::TableDir;

std::string IsAFifo(const std::string& name) {
  return "Cannot open " + name + ": it is a FIFO (named pipe), not a regular file.";
}

void MakeFifo(const fs::path& path) {
  fs::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

std::vector<std::string> ReportProblems(const fs::path& folder) {
  return scoreview::ReadReports(folder).unreadable_files;
}

std::vector<std::string> NameFileProblems(const fs::path& folder) {
  std::vector<std::string> problems;
  resultview::FixResultPaths(resultview::Mode::kNameFile, folder, problems);
  return problems;
}

TEST(SpecialFiles, AFifoIsRefusedWithoutWaitingForAWriter) {
  TableDir dir;
  WriteReportFolder(dir.Path(), 'x', 1);
  MakeFifo(dir.Path() / "CHEMICAL.DBF");
  EXPECT_EQ(ErrorOf([] {
              dbf::Table table("CHEMICAL.DBF");
              table.Open();
            }),
            IsAFifo("CHEMICAL.DBF"));

  for (const char* report : {"dettitle.txt", "test.txt", "summary.txt"}) {
    TableDir folder;
    WriteReportFolder(folder.Path(), 'x', 1);
    MakeFifo(folder.Path() / report);
    EXPECT_EQ(ReportProblems(folder.Path()),
              std::vector<std::string>{IsAFifo((folder.Path() / report).string())});
  }

  MakeFifo(dir.Path() / resultview::kNameFile);
  EXPECT_EQ(NameFileProblems(dir.Path()),
            std::vector<std::string>{IsAFifo((dir.Path() / resultview::kNameFile).string())});
  MakeFifo(dir.Path() / "result.txt");
  EXPECT_EQ(ErrorOf([&] { resultview::OpenResultFile(dir.Path() / "result.txt"); }),
            IsAFifo((dir.Path() / "result.txt").string()));
}

TEST(SpecialFiles, ASymbolicLinkToAPlainFileIsRead) {
  TableDir dir;
  fs::create_directory(dir.Path() / "real");
  WriteReportFolder(dir.Path() / "real", 'y', 2);
  for (const char* report : {"dettitle.txt", "test.txt", "summary.txt"}) {
    fs::create_symlink(dir.Path() / "real" / report, dir.Path() / report);
  }
  const scoreview::ReportContents contents = scoreview::ReadReports(dir.Path());
  EXPECT_TRUE(contents.unreadable_files.empty());
  EXPECT_EQ(contents.report_title, "Title y");
  EXPECT_EQ(contents.report_rows.size(), 2u);
}

// Sparse: gigabytes that take no room on the disk.
void MakeSparse(const fs::path& path, std::uintmax_t size) {
  fs::remove(path);
  WriteBytes(path, "");
  fs::resize_file(path, size);
}

TEST(SpecialFiles, AHugeReportIsRefusedFromItsSize) {
  constexpr std::uintmax_t kEightGiB = std::uintmax_t{8} << 30;
  const std::string too_large =
      " is too large to show: it holds 8,589,934,592 bytes (8.0 GiB), and report and result "
      "files are read only up to 2 GiB.";
  TableDir dir;
  WriteReportFolder(dir.Path(), 'x', 1);
  MakeSparse(dir.Path() / "test.txt", kEightGiB);
  const scoreview::ReportContents contents = scoreview::ReadReports(dir.Path());
  EXPECT_EQ(contents.unreadable_files,
            std::vector<std::string>{(dir.Path() / "test.txt").string() + too_large});
  EXPECT_EQ(contents.summary_title, "Summary x") << "the other files are still shown";

  EXPECT_EQ(ErrorOf([&] { resultview::OpenResultFile(dir.Path() / "test.txt"); }),
            (dir.Path() / "test.txt").string() + too_large);
  MakeSparse(dir.Path() / resultview::kNameFile, kEightGiB);
  EXPECT_EQ(NameFileProblems(dir.Path()),
            std::vector<std::string>{(dir.Path() / resultview::kNameFile).string() + too_large});
}

// A file at the size limit, read by a process allowed less memory than the
// file holds: the sentence names the file and its size, and the reader goes
// on with the other files.
TEST(SpecialFiles, NoMemoryForAReportIsASentenceNamingIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer reserves more address space than the limit leaves";
#else
  TableDir dir;
  WriteReportFolder(dir.Path(), 'x', 1);
  MakeSparse(dir.Path() / "test.txt", files::kLargestTextFile);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr rlim_t kOneGiB = rlim_t{1} << 30;
    const rlimit cap{kOneGiB, kOneGiB};
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(2);
    std::string said;
    // The window reads the report a piece at a time; its print and its
    // save read it whole.
    try {
      files::TextFile::Open(dir.Path() / "test.txt");
    } catch (const files::Error& error) {
      said = error.what();
    } catch (const std::bad_alloc&) {
      said = "std::bad_alloc escaped";
    }
    if (write(out[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) _exit(3);
    _exit(0);
  }
  close(out[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_EQ(said, "There is not enough memory to read " + (dir.Path() / "test.txt").string() +
                      ", which holds 2,147,483,648 bytes (2.0 GiB).");
#endif
}

TEST(SpecialFiles, RunningOutOfMemoryBecomesASentence) {
  EXPECT_EQ(ErrorOf([] {
              files::NamingMemoryShortage("show big.txt", []() -> int { throw std::bad_alloc(); });
            }),
            "There is not enough memory to show big.txt.");
  EXPECT_EQ(files::NamingMemoryShortage("show big.txt", [] { return 7; }), 7);
}

}  // namespace
}  // namespace crash_test
