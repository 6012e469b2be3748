// SPDX-License-Identifier: MIT
#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "files/error.h"
#include "files/message_text.h"

namespace files {
namespace {

// A temporary that has a name is called ".saving-PID-NUMBER": short, so a
// target name of 255 bytes still saves, and naming the process that made
// it, so a later save can tell one left by a save that was killed.
constexpr char kTemporaryPrefix[] = ".saving-";
constexpr char kAccessList[] = "system.posix_acl_access";

[[noreturn]] void Fail(const std::filesystem::path& target, int error) {
  throw Error("Cannot save " + Printable(target.string()) + ": " +
              std::generic_category().message(error) + ".");
}

[[noreturn]] void Refuse(const std::filesystem::path& target, const std::string& why) {
  throw Error("Cannot save " + Printable(target.string()) + ": " + why);
}

// A save through a symbolic link replaces the file it points to and keeps the link.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const auto resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

void SyncFolder(int folder_fd) {
  ::fsync(folder_fd);
}

// Temporaries of this user's saves whose process is gone: a save killed
// between naming its file and renaming it. Anything else is left alone.
void RemoveStaleTemporaries(int folder_fd) {
  const int list_fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return;
  DIR* folder = ::fdopendir(list_fd);
  if (folder == nullptr) {
    ::close(list_fd);
    return;
  }
  const std::size_t prefix = std::strlen(kTemporaryPrefix);
  // readdir is safe on a stream no other thread reads.
  while (const dirent* entry = ::readdir(folder)) {  // NOLINT(concurrency-mt-unsafe)
    const std::string_view name(entry->d_name);
    if (name.substr(0, prefix) != kTemporaryPrefix) continue;
    const std::string_view rest = name.substr(prefix);
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos) continue;
    pid_t pid = 0;
    bool digits = true;
    for (const char c : rest.substr(0, dash)) {
      if (c < '0' || c > '9' || pid > 10'000'000) {
        digits = false;
        break;
      }
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid <= 0) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(folder_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    ::unlinkat(folder_fd, entry->d_name, 0);
  }
  ::closedir(folder);
}

// What the file being replaced had, to be given to the new one.
struct Guards {
  bool replaces = false;
  struct stat status {};
  std::vector<std::pair<std::string, std::string>> attributes;  // name, value
};

// Extended attributes, the access list (system.posix_acl_access) among
// them. File capabilities are privileges, like set-id bits: never carried.
std::vector<std::pair<std::string, std::string>> AttributesOf(const std::filesystem::path& target,
                                                              const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::string>> attributes;
  for (;;) {
    const ssize_t size = ::listxattr(file.c_str(), nullptr, 0);
    if (size < 0 && (errno == ENOTSUP)) return attributes;
    if (size < 0) Fail(target, errno);
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = ::listxattr(file.c_str(), names.data(), names.size());
    if (listed < 0 && errno == ERANGE) continue;
    if (listed < 0) Fail(target, errno);
    names.resize(static_cast<std::size_t>(listed));
    for (std::size_t at = 0; at < names.size();) {
      const std::string name = names.c_str() + at;
      at += name.size() + 1;
      if (name.empty() || name == "security.capability") continue;
      const ssize_t value_size = ::getxattr(file.c_str(), name.c_str(), nullptr, 0);
      if (value_size < 0 && errno == ENODATA) continue;
      if (value_size < 0) Fail(target, errno);
      std::string value(static_cast<std::size_t>(value_size), '\0');
      const ssize_t read = ::getxattr(file.c_str(), name.c_str(), value.data(), value.size());
      if (read < 0) Fail(target, errno);
      value.resize(static_cast<std::size_t>(read));
      attributes.emplace_back(name, std::move(value));
    }
    return attributes;
  }
}

// The replaced file's guards, or a refusal: a file the user may not write,
// or one that is not theirs and could only come back as theirs.
Guards GuardsOf(const std::filesystem::path& target, const std::filesystem::path& destination) {
  Guards guards;
  if (::stat(destination.c_str(), &guards.status) != 0) {
    if (errno == ENOENT) return guards;
    Fail(target, errno);
  }
  guards.replaces = true;
  if (!S_ISREG(guards.status.st_mode)) Refuse(target, "it is not a regular file.");
  if (::faccessat(AT_FDCWD, destination.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EROFS) {
      Refuse(target, "the file is write-protected, or you may not change it.");
    }
    Fail(target, errno);
  }
  const uid_t user = ::geteuid();
  if (guards.status.st_uid != user && user != 0) {
    Refuse(target,
           "the file belongs to another user; saving would replace it with a file of yours.");
  }
  guards.attributes = AttributesOf(target, destination);
  return guards;
}

// Gives the new file the old one's owner, group, mode and attributes, in
// that order: a change of owner clears set-id bits, and the access list
// then sets the group bits as the old file had them. Whatever cannot be
// given is a refusal, so a save never widens nor narrows who may use it.
void GiveGuards(const std::filesystem::path& target, int fd, const Guards& guards) {
  if (!guards.replaces) return;
  struct stat made {};
  if (::fstat(fd, &made) != 0) Fail(target, errno);
  const bool same_owner = made.st_uid == guards.status.st_uid;
  const bool same_group = made.st_gid == guards.status.st_gid;
  if (!same_owner || !same_group) {
    if (::fchown(fd, same_owner ? static_cast<uid_t>(-1) : guards.status.st_uid,
                 same_group ? static_cast<gid_t>(-1) : guards.status.st_gid) != 0) {
      if (errno == EPERM) {
        Refuse(target, same_owner ? "its group cannot be given to the new file, and a save "
                                    "must not change who may use it."
                                  : "its owner cannot be given to the new file, and a save "
                                    "must not change who may use it.");
      }
      Fail(target, errno);
    }
  }
  // A folder's default access list reaches every new file; the old file's
  // own list (or none) is what the new one keeps.
  if (::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA && errno != ENOTSUP) {
    Fail(target, errno);
  }
  if (::fchmod(fd, guards.status.st_mode & 07777) != 0) Fail(target, errno);
  for (const auto& [name, value] : guards.attributes) {
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
      Refuse(target, "its access list or extended attribute " + Printable(name) +
                         " cannot be given to the new file (" +
                         std::generic_category().message(errno) +
                         "), and a save must not change who may use it.");
    }
  }
  // Set-id bits belong to an owner and group; they stay only where those did.
  if (::fstat(fd, &made) != 0) Fail(target, errno);
  mode_t mode = made.st_mode & 07777;
  if (made.st_uid != guards.status.st_uid) mode &= ~S_ISUID;
  if (made.st_gid != guards.status.st_gid) mode &= ~S_ISGID;
  if (mode != (made.st_mode & 07777) && ::fchmod(fd, mode) != 0) Fail(target, errno);
}

}  // namespace

void RefuseToReplaceShownFile(const std::filesystem::path& target,
                              std::initializer_list<std::filesystem::path> shown) {
  for (const std::filesystem::path& file : shown) {
    if (!file.empty() && FileIsOneOf(target, {file})) {
      throw Error(Printable(file.filename().string()) +
                  " is one of the report files shown here; choose another name.");
    }
  }
}

void RefuseToReplaceHostTable(const std::filesystem::path& target) {
  std::string extension = ResolvedTarget(target).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".dbf") {
    throw Error(Printable(target.filename().string()) +
                " is one of the host's tables; choose another name.");
  }
}

bool FileIsOneOf(const std::filesystem::path& chosen,
                 std::initializer_list<std::filesystem::path> files) {
  for (const std::filesystem::path& file : files) {
    if (file.empty()) continue;
    std::error_code error;
    if (std::filesystem::equivalent(chosen, file, error)) return true;
    const std::filesystem::path chosen_path = std::filesystem::weakly_canonical(chosen, error);
    if (error) continue;
    const std::filesystem::path file_path = std::filesystem::weakly_canonical(file, error);
    if (!error && chosen_path == file_path) return true;
  }
  return false;
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target)
    : target_(target), destination_(ResolvedTarget(target)) {
  const Guards guards = GuardsOf(target_, destination_);
  folder_fd_ = ::open(FolderOf(destination_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) Fail(target_, errno);
  RemoveStaleTemporaries(folder_fd_);
  // An unnamed file vanishes with the process that made it, whenever it is
  // killed; it gets a name only once it is whole. Where the filesystem has
  // none, a named one with the process's number stands in.
  // The name is given through /proc, which a process that changed its user
  // may not reach.
  const mode_t mode = 0666;
  if (::faccessat(AT_FDCWD, "/proc/self/fd", X_OK, AT_EACCESS) == 0) {
    fd_ = ::openat(folder_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  } else {
    errno = EOPNOTSUPP;
  }
  if (fd_ < 0) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) Abandon(errno);
    fd_ = OpenNamedTemporary(mode);
    if (fd_ < 0) Abandon(errno);
  }
  try {
    GiveGuards(target_, fd_, guards);
  } catch (...) {
    Close();
    throw;
  }
}

int AtomicFileWriter::OpenNamedTemporary(mode_t mode) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                 std::to_string(random() % 1000000);
    const int fd =
        ::openat(folder_fd_, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temporary_.clear();
  return -1;
}

AtomicFileWriter::~AtomicFileWriter() {
  Close();
}

std::filesystem::path AtomicFileWriter::WritablePath() const {
  if (temporary_.empty()) return "/proc/self/fd/" + std::to_string(fd_);
  return FolderOf(destination_) / temporary_;
}

void AtomicFileWriter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlinkat(folder_fd_, temporary_.c_str(), 0);
  temporary_.clear();
  if (folder_fd_ >= 0) ::close(folder_fd_);
  folder_fd_ = -1;
}

void AtomicFileWriter::Abandon(int error) {
  Close();
  Fail(target_, error);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  // A disk that fills up first takes part of a write without an error; only
  // the write of the rest fails and gives the reason ("No space left...").
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t written = ::write(fd_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Abandon(written < 0 ? errno : ENOSPC);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

void AtomicFileWriter::Commit() {
  if (::fsync(fd_) != 0) Abandon(errno);
  if (temporary_.empty()) {
    // The whole file gets its name: a link from the descriptor, as no
    // privilege is needed for one through /proc.
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string own = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100 && temporary_.empty(); ++attempt) {
      const std::string name = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                               std::to_string(random() % 1000000);
      if (::linkat(AT_FDCWD, own.c_str(), folder_fd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temporary_ = name;
      } else if (errno != EEXIST) {
        Abandon(errno);
      }
    }
    if (temporary_.empty()) Abandon(EEXIST);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Abandon(errno);
  if (::renameat(folder_fd_, temporary_.c_str(), folder_fd_, destination_.filename().c_str()) !=
      0) {
    Abandon(errno);
  }
  temporary_.clear();
  SyncFolder(folder_fd_);
  Close();
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  AtomicFileWriter file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace files
