#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_layout.h"

namespace platform {

// One open .DBF file: its checked layout, its records read through a buffer
// of large blocks (never mapped, never read whole: tables run to hundreds of
// megabytes), and the in-place blanking of fields. Every failure throws
// platform::Error naming the file.
class DbfFile {
 public:
  // Checks the header on a read-only descriptor first; only a file that
  // passes is opened again for writing, and read-only stays the fallback.
  explicit DbfFile(const std::filesystem::path& path);
  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  const DbfLayout& Layout() const { return layout_; }
  // The file's own name, as messages give it.
  const std::string& Name() const { return name_; }
  std::uint32_t RecordCount() const { return layout_.record_count; }

  // Reads the header again, so a new walk sees records added or removed
  // since the file was opened. Throws when the field list has changed.
  void Refresh();
  // True when the path now leads to another file than the one open, as
  // after a program saved the table by writing a new file over it.
  bool ReplacedOnDisk() const;

  // The bytes of record `index` (0-based, below RecordCount()), deletion flag
  // first; valid until the next call on this object. A record the file no
  // longer holds throws.
  std::string_view Record(std::uint32_t index) {
    if (index - block_first_ >= block_records_) LoadBlock(index);
    return {block_.data() + std::size_t{index - block_first_} * layout_.record_length,
            layout_.record_length};
  }
  // True for a record flagged deleted ('*'). A flag that is neither '*' nor
  // a blank means the layout is misread, and throws.
  bool IsDeleted(std::uint32_t index);

  // Why the file is open read-only; empty when it is open for writing.
  const std::string& ReadOnlyReason() const { return read_only_reason_; }
  // Throws "Cannot write NAME: reason." when the file is open read-only.
  void CheckWritable() const;
  // Writes blanks over exactly the given fields of record `index`, sets the
  // header's date of last update and flushes to disk. Writes nothing when
  // the record on disk is no longer the one that was read.
  void BlankFields(std::uint32_t index, const std::vector<int>& fields);

 private:
  void ReadHeader(int fd);
  void LoadBlock(std::uint32_t index);
  std::uint64_t RecordOffset(std::uint32_t index) const;
  [[noreturn]] void FailChanged(const std::string& what) const;
  void WriteAt(std::uint64_t offset, std::string_view bytes) const;

  std::filesystem::path path_;
  std::string name_;
  int fd_ = -1;
  std::string read_only_reason_;  // empty when open for writing
  DbfLayout layout_;
  std::vector<char> block_;
  std::uint32_t block_first_ = 0;
  std::uint32_t block_records_ = 0;
};

}  // namespace platform
