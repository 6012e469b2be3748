// SPDX-License-Identifier: MIT
#include "files/regular_file.h"

#include <fcntl.h>

#include "files/error.h"

namespace files {

namespace {
// The file types exclude each other, so the order of the tests does not matter; a type none of
// them matches still gets a noun.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}
}  // namespace

int OpenWithoutWaiting(const std::filesystem::path& path, int access) {
  // O_CLOEXEC closes the descriptor when the process executes another program.
  return open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
}

void RequireRegularFile(const struct stat& info, const std::string& name) {
  // Judges only st_mode, so the caller must have filled `info` successfully first.
  if (S_ISREG(info.st_mode)) return;
  throw Error("Cannot open " + name + ": it is " + KindOf(info.st_mode) + ", not a regular file.");
}

}  // namespace files
