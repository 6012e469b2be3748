// SPDX-License-Identifier: MIT
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The traditional user and group ids of "nobody", and another user's.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr uid_t kOtherUser = 1234;

// Acts as user `user` (and group `group`) while it lives, when the tests
// run as the superuser; nothing otherwise.
class ActingAs {
 public:
  ActingAs(std::optional<uid_t> user, gid_t group) {
    if (!user || ::geteuid() != 0) return;
    if (::setegid(group) != 0 || ::seteuid(*user) != 0) std::abort();
    acting_ = true;
  }
  ~ActingAs() {
    if (acting_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
  }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;

 private:
  bool acting_ = false;
};

// A POSIX access list as the kernel stores it in system.posix_acl_access:
// the owner rw, user `user` rw, the group r, mask rw, others nothing.
std::string AccessListGivingUser(uid_t user) {
  std::string bytes;
  const auto put = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
    bytes.append(reinterpret_cast<const char*>(&tag), 2);
    bytes.append(reinterpret_cast<const char*>(&perm), 2);
    bytes.append(reinterpret_cast<const char*>(&id), 4);
  };
  const std::uint32_t version = 2;
  bytes.append(reinterpret_cast<const char*>(&version), 4);
  put(0x01, 6, 0xFFFFFFFF);  // owner
  put(0x02, 6, user);        // named user
  put(0x04, 4, 0xFFFFFFFF);  // owning group
  put(0x10, 6, 0xFFFFFFFF);  // mask
  put(0x20, 0, 0xFFFFFFFF);  // others
  return bytes;
}

std::optional<std::string> Attribute(const fs::path& file, const char* name) {
  char value[4096];
  const ssize_t size = ::getxattr(file.c_str(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(size));
}

struct Guarded {
  uid_t owner;
  gid_t group;
  mode_t mode;
};

// Who may use a file, and how, before and after a save: a save keeps all of
// it, or is refused with a sentence and leaves the file alone. Run as the
// superuser, the cases of an ordinary user act as "nobody"; otherwise only
// the cases of the user running the tests are run.
TEST(AtomicFileGuards, KeepsOwnerGroupModeAccessListAndAttributesOrRefuses) {
  struct Case {
    const char* name;
    std::optional<uid_t> saver;  // nothing: the user running the tests
    Guarded before;
    std::function<void(const fs::path&)> extra;  // as the superuser, before the save
    const char* refusal;  // nothing: the save goes through and keeps every guard
    Guarded after;
  };
  const uid_t me = ::geteuid();
  const gid_t my_group = ::getegid();
  const bool root = me == 0;
  const auto with_acl = [](const fs::path& file) {
    const std::string list = AccessListGivingUser(kOtherUser);
    ASSERT_EQ(::setxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0)
        << std::strerror(errno);
  };
  const auto with_attribute = [](const fs::path& file) {
    ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "host", 4, 0), 0) << std::strerror(errno);
  };
  std::vector<Case> cases = {
      {"own file 0640", std::nullopt, {me, my_group, 0640}, nullptr, nullptr, {me, my_group, 0640}},
      {"own file with an attribute",
       std::nullopt,
       {me, my_group, 0644},
       with_attribute,
       nullptr,
       {me, my_group, 0644}},
  };
  if (root) {
    const std::vector<Case> as_root_or_nobody = {
        {"write-protected own file",
         kNobody,
         {kNobody, kNoGroup, 0444},
         nullptr,
         "the file is write-protected, or you may not change it.",
         {kNobody, kNoGroup, 0444}},
        {"another user's file in a world-writable folder",
         kNobody,
         {kOtherUser, kOtherUser, 0666},
         nullptr,
         "the file belongs to another user; saving would replace it with a file of yours.",
         {kOtherUser, kOtherUser, 0666}},
        {"own file of a group the user is not in",
         kNobody,
         {kNobody, kOtherUser, 0664},
         nullptr,
         "its group cannot be given to the new file, and a save must not change who may use it.",
         {kNobody, kOtherUser, 0664}},
        {"own file with an access list",
         kNobody,
         {kNobody, kNoGroup, 0660},
         with_acl,
         nullptr,
         {kNobody, kNoGroup, 0660}},
        {"the superuser over another user's set-id file",
         std::nullopt,
         {kOtherUser, kOtherUser, 06755},
         nullptr,
         nullptr,
         {kOtherUser, kOtherUser, 06755}},
        {"the superuser over a write-protected file",
         std::nullopt,
         {0, 0, 0444},
         nullptr,
         nullptr,
         {0, 0, 0444}},
    };
    cases.insert(cases.end(), as_root_or_nobody.begin(), as_root_or_nobody.end());
  }
  test_support::WorkFolder folder;
  // World-writable and not sticky: anyone may rename over anyone's file.
  fs::permissions(folder.Path(), fs::perms::all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder.Path() / "saved.txt";
    fs::remove(target);
    folder.Write("saved.txt", "old");
    if (root) {
      ASSERT_EQ(::chown(target.c_str(), c.before.owner, c.before.group), 0);
    }
    ASSERT_EQ(::chmod(target.c_str(), c.before.mode), 0);
    if (c.extra) c.extra(target);
    const std::optional<std::string> acl = Attribute(target, "system.posix_acl_access");
    const std::optional<std::string> origin = Attribute(target, "user.origin");

    std::string refusal;
    {
      const ActingAs acting(c.saver, c.saver == kNobody ? kNoGroup : 0);
      try {
        files::WriteFileAtomically(target, "new");
      } catch (const files::Error& error) {
        refusal = error.what();
      }
    }
    if (c.refusal != nullptr) {
      EXPECT_EQ(refusal, "Cannot save " + target.string() + ": " + c.refusal);
      EXPECT_EQ(folder.Read("saved.txt"), "old");
    } else {
      EXPECT_EQ(refusal, "");
      EXPECT_EQ(folder.Read("saved.txt"), "new");
    }
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, c.after.owner);
    EXPECT_EQ(after.st_gid, c.after.group);
    EXPECT_EQ(after.st_mode & 07777, c.after.mode);
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(target, "user.origin"), origin);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
  }
}

// A new file is made as any new file is: never set-id.
TEST(AtomicFileGuards, ANewFileIsNeverSetId) {
  test_support::WorkFolder folder;
  files::WriteFileAtomically(folder.Path() / "new.txt", "x");
  struct stat made {};
  ASSERT_EQ(::stat((folder.Path() / "new.txt").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & (S_ISUID | S_ISGID), 0u);
}

// A name as long as the filesystem allows saves, and its temporary does
// not need a longer one.
TEST_F(AtomicFile, ANameOf255BytesSaves) {
  for (const std::size_t length : {242u, 250u, 255u}) {
    const std::string name(length, 'n');
    folder_.Write(name, "old");
    files::WriteFileAtomically(folder_.Path() / name, "new");
    EXPECT_EQ(folder_.Read(name), "new") << length;
    folder_.Remove(name);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 0);
}

// A temporary named by a save that was killed (its process gone) is removed
// by the next save in the folder; one of a running save, or anything else,
// is left alone.
TEST_F(AtomicFile, TemporariesOfKilledSavesAreRemovedByTheNextSave) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string dead = ".saving-" + std::to_string(child) + "-42";
  const std::string running = ".saving-" + std::to_string(::getpid()) + "-42";
  folder_.Write(dead, "half");
  folder_.Write(running, "in progress");
  folder_.Write(".saving-notes", "the user's");
  files::WriteFileAtomically(folder_.Path() / "saved.txt", "new");
  EXPECT_FALSE(fs::exists(folder_.Path() / dead));
  EXPECT_TRUE(fs::exists(folder_.Path() / running));
  EXPECT_TRUE(fs::exists(folder_.Path() / ".saving-notes"));
}

}  // namespace
