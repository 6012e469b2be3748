// SPDX-License-Identifier: MIT
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "files/error.h"
#include "files/message_text.h"

namespace files {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, int error) {
  throw Error("Cannot save " + Printable(target.string()) + ": " + std::strerror(error) + ".");
}

// A save through a symbolic link replaces the file it points to and keeps the link.
std::filesystem::path ResolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const auto resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved;
}

// Opens a new file beside `target` with a name nobody else uses; the mode
// goes through the user's umask like any new file's, or copies the mode of
// the file being replaced.
int OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  struct stat existing {};
  const bool replaces = ::stat(target.c_str(), &existing) == 0;
  const mode_t mode = replaces ? (existing.st_mode & 07777) : 0666;
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += "." + std::to_string(random() % 1000000) + ".saving";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      if (replaces) ::fchmod(fd, mode);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

void SyncFolderOf(const std::filesystem::path& file) {
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool LeadsTo(const std::filesystem::path& chosen, const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::equivalent(chosen, file, error)) return true;
  const std::filesystem::path chosen_path = std::filesystem::weakly_canonical(chosen, error);
  if (error) return false;
  const std::filesystem::path file_path = std::filesystem::weakly_canonical(file, error);
  return !error && chosen_path == file_path;
}

}  // namespace

void RefuseToReplaceShownFile(const std::filesystem::path& target,
                              std::initializer_list<std::filesystem::path> shown) {
  for (const std::filesystem::path& file : shown) {
    if (!file.empty() && LeadsTo(target, file)) {
      throw Error(Printable(file.filename().string()) +
                  " is one of the report files shown here; choose another name.");
    }
  }
}

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target)
    : target_(target), destination_(ResolvedTarget(target)) {
  fd_ = OpenTemporaryBeside(destination_, temporary_);
  if (fd_ < 0) Fail(target_, errno);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

void AtomicFileWriter::Abandon(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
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
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Abandon(errno);
  if (::rename(temporary_.c_str(), destination_.c_str()) != 0) Abandon(errno);
  SyncFolderOf(destination_);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  AtomicFileWriter file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace files
