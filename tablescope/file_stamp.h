// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tablescope {

// What tells a table file that changed from one that did not, without
// reading it: which file the name leads to, its size, and the times of its
// last write and of its last change of any kind. The change time cannot be
// set back, so a rewrite that keeps the size and puts the write time back
// is still seen.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be looked at (gone, or never found).
std::optional<FileStamp> StampOf(const std::filesystem::path& file);

}  // namespace tablescope
