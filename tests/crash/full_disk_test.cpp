// SPDX-License-Identifier: MIT
// A save that runs out of room (a file-size limit stands in for a full disk):
// it fails with a sentence naming the file and the reason, the old target
// stays as it was, and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/crash/child_process.h"
#include "tests/crash/crash_files.h"

namespace crash_test {
namespace {

// Far less than the few megabytes a save writes here.
constexpr char kLimit[] = "--file-size-limit=65536";

TEST(FullDisk, ASaveThatRunsOutOfRoomKeepsTheOldFile) {
  for (const char* command : {"save-reports", "copy-result"}) {
    SCOPED_TRACE(command);
    TempFolder dir;
    std::filesystem::create_directory(dir / "reports");
    WriteReportFolder(dir / "reports", 'r', 24000);
    std::filesystem::create_directory(dir / "out");
    const auto target = dir / "out" / "saved.txt";
    const std::string old = "the file as it was before the save\r\n";
    WriteBytes(target, old);

    ChildProcess child({kLimit, command, "1", dir / "reports", dir / "reports", target});
    ASSERT_TRUE(child.WaitUntilReady()) << child.Output();
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_EQ(child.Output(), "Cannot save " + target.string() + ": File too large.\n");
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(dir / "out"), std::vector<std::string>{"saved.txt"});
  }
}

}  // namespace
}  // namespace crash_test
