// SPDX-License-Identifier: MIT
// scoreview's save and resultview's saved copy, killed at random moments: the
// target is always the old file or one whole new one, never a mix or a part.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/crash/child_process.h"
#include "tests/crash/crash_files.h"

namespace crash_test {
namespace {

constexpr int kKills = 50;
const std::string kOld = "the file as it was before the save\r\n";

TEST(SaveKill, TheTargetIsTheOldFileOrAWholeNewOne) {
  for (const char* command : {"save-reports", "copy-result"}) {
    SCOPED_TRACE(command);
    TempFolder dir;
    std::filesystem::create_directory(dir / "a");
    std::filesystem::create_directory(dir / "b");
    // Of different lengths and letters, so that a mix of the two shows.
    WriteReportFolder(dir / "a", 'a', 8000);
    WriteReportFolder(dir / "b", 'b', 6000);
    const auto target = dir / "saved.txt";
    const auto args = [&](const char* times) {
      return std::vector<std::string>{command, times, dir / "a", dir / "b", target};
    };

    int named_left_over = 0;
    UninterruptedRun(args("1"));
    const std::string from_a = ReadBytes(target);
    const Microseconds two_saves = UninterruptedRun(args("2"));
    const std::string from_b = ReadBytes(target);
    ASSERT_NE(from_a, from_b);

    KillAtRandomMoments(
        args("0"), two_saves, kKills, [&] { WriteBytes(target, kOld); },
        [&](Microseconds delay) {
          const std::string left = ReadBytes(target);
          EXPECT_TRUE(left == kOld || left == from_a || left == from_b)
              << "killed after " << delay.count() << " us: " << left.size() << " bytes";
          // The temporary has no name until it is whole, so a kill leaves
          // nothing, except between its naming and its rename; a temporary
          // left there goes with the next save in the folder.
          std::vector<std::string> left_over;
          for (const std::string& name : NamesIn(dir.Path())) {
            if (name != "a" && name != "b" && name != "saved.txt") left_over.push_back(name);
          }
          if (left_over.empty()) return;
          ++named_left_over;
          for (const std::string& name : left_over) {
            EXPECT_EQ(name.rfind(".saving-", 0), 0u) << name;
          }
          UninterruptedRun(args("1"));
          for (const std::string& name : left_over) {
            EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
          }
        });
    std::printf("%s: %d of %d kills left a named temporary, removed by the next save\n", command,
                named_left_over, kKills);
  }
}

// A whole PDF, as our writer and Qt's both end one.
bool IsWholePdf(const std::string& bytes) {
  return bytes.rfind("%PDF-", 0) == 0 && bytes.size() > 32 &&
         bytes.find("%%EOF", bytes.size() - 32) != std::string::npos;
}

// A print to a file is a save: killed at any moment, through our PDF writer
// or Qt's painter (a byte the print font lacks), it leaves the old file or
// a whole PDF, and no temporary file once the next print has run.
TEST(PrintKill, TheFileIsTheOldOneOrAWholePdf) {
  struct Case {
    const char* name;
    char letter;
    int records;
  };
  for (const Case& c : {Case{"our writer", 'p', 3000}, Case{"Qt's painter", '\x81', 200}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::filesystem::create_directory(dir / "a");
    WriteReportFolder(dir / "a", c.letter, c.records);
    const auto target = dir / "printed.pdf";
    const auto args = [&](const char* times) {
      return std::vector<std::string>{"print-pdf", times, dir / "a", dir / "a", target};
    };
    const Microseconds two_prints = UninterruptedRun(args("2"));
    ASSERT_TRUE(IsWholePdf(ReadBytes(target)));
    int named_left_over = 0;
    KillAtRandomMoments(
        args("0"), two_prints, kKills / 2, [&] { WriteBytes(target, kOld); },
        [&](Microseconds delay) {
          const std::string left = ReadBytes(target);
          EXPECT_TRUE(left == kOld || IsWholePdf(left))
              << "killed after " << delay.count() << " us: " << left.size() << " bytes";
          std::vector<std::string> left_over;
          for (const std::string& name : NamesIn(dir.Path())) {
            if (name != "a" && name != "printed.pdf") left_over.push_back(name);
          }
          if (left_over.empty()) return;
          ++named_left_over;
          UninterruptedRun(args("1"));
          for (const std::string& name : left_over) {
            EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
          }
        });
    std::printf("%s: %d of %d kills left a named temporary, removed by the next print\n", c.name,
                named_left_over, kKills / 2);
  }
}

}  // namespace
}  // namespace crash_test
