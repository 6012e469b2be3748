// SPDX-License-Identifier: MIT
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "files/error.h"
#include "work_folder.h"

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
 protected:
  test_support::WorkFolder folder_;
};

TEST_F(AtomicFile, ReplacesTheFileKeepingItsModeAndLeavesNoTemporary) {
  folder_.Write("saved.txt", "old");
  const auto target = folder_.Path() / "saved.txt";
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  files::WriteFileAtomically(target, "new\r\n");
  EXPECT_EQ(folder_.Read("saved.txt"), "new\r\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

TEST_F(AtomicFile, ASaveThroughALinkReplacesTheFileItPointsTo) {
  folder_.Write("real.txt", "old");
  const auto link = folder_.Path() / "link.txt";
  fs::create_symlink("real.txt", link);
  files::WriteFileAtomically(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(folder_.Read("real.txt"), "new");
}

TEST_F(AtomicFile, AMissingFolderIsNamedAndNothingIsLeft) {
  const auto target = folder_.Path() / "missing" / "saved.txt";
  try {
    files::WriteFileAtomically(target, "x");
    FAIL() << "no error";
  } catch (const files::Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot save " + target.string() + ": No such file or directory.");
  }
  EXPECT_FALSE(fs::exists(target));
}

// A long save written in pieces, such as a PDF, that fails half way.
TEST_F(AtomicFile, AWriteGivenUpBeforeItEndsLeavesTheOldFileAndNoTemporary) {
  folder_.Write("saved.pdf", "old");
  {
    files::AtomicFileWriter file(folder_.Path() / "saved.pdf");
    file.Write("first half");
  }
  EXPECT_EQ(folder_.Read("saved.pdf"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);

  files::AtomicFileWriter file(folder_.Path() / "saved.pdf");
  file.Write("first half, ");
  EXPECT_EQ(folder_.Read("saved.pdf"), "old");
  file.Write("second half");
  file.Commit();
  EXPECT_EQ(folder_.Read("saved.pdf"), "first half, second half");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

}  // namespace
