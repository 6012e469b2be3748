// SPDX-License-Identifier: MIT
#include "tablescope/file_stamp.h"

#include <sys/stat.h>

namespace tablescope {

// Takes a file's stamp from a single stat call, which follows symbolic links to their target. An
// empty path or a failed call gives nullopt.
std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (file.empty() || stat(file.c_str(), &status) != 0) return std::nullopt;
  // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
  return FileStamp{
      static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
      static_cast<std::uint64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
      static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec};
}

}  // namespace tablescope
