// SPDX-License-Identifier: MIT
// scoreview's save and resultview's saved copy, killed at random moments: the
// target is always the old file or one whole new one, never a mix or a part.
#include <gtest/gtest.h>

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
          // A kill leaves the save's temporary file behind; it must not be
          // the target, and it goes before the next round.
          for (const std::string& name : NamesIn(dir.Path())) {
            if (name != "a" && name != "b" && name != "saved.txt")
              std::filesystem::remove(dir / name);
          }
        });
  }
}

}  // namespace
}  // namespace crash_test
