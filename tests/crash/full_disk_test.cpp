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

// A print to a file that runs out of room keeps the old file too, through
// our PDF writer and through Qt's painter, which does not report a failed
// write itself.
TEST(FullDisk, APrintThatRunsOutOfRoomKeepsTheOldFile) {
  struct Case {
    const char* name;
    char letter;
    int records;
  };
  for (const Case& c : {Case{"our writer", 'p', 24000}, Case{"Qt's painter", '\x81', 3000}}) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    std::filesystem::create_directory(dir / "reports");
    WriteReportFolder(dir / "reports", c.letter, c.records);
    std::filesystem::create_directory(dir / "out");
    const auto target = dir / "out" / "printed.pdf";
    const std::string old = "the file as it was before the print\r\n";
    WriteBytes(target, old);

    ChildProcess child({kLimit, "print-pdf", "1", dir / "reports", dir / "reports", target});
    ASSERT_TRUE(child.WaitUntilReady()) << child.Output();
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_NE(child.Output().find(target.string()), std::string::npos) << child.Output();
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(dir / "out"), std::vector<std::string>{"printed.pdf"});
  }
}

}  // namespace
}  // namespace crash_test
