// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>
#include <cstdint>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_layout.h"
#include "dbf/dbf_table.h"

namespace dbf {

// One open .DBF file: its checked layout, its records read through a buffer
// of large blocks (never mapped, never read whole: tables run to hundreds of
// megabytes), and the in-place blanking of fields. Every failure throws
// files::Error naming the file.
//
// The host may rewrite the table while it is read. Before each block of
// records is read (under a shared lock on its bytes when that is free) and
// before each write (under that lock), the header is read again and
// compared with the one the file was opened with, its record count and
// date of last update aside. Records are re-read right before each write
// and blanked under an exclusive lock on their bytes, held from the first
// write in a block until the walk leaves the block or syncs. The
// locks are advisory open-file-description locks, so programs that lock the
// same bytes never interleave with us.
class DbfFile {
 public:
  // Checks the header on a read-only descriptor first; only a file that
  // passes is opened again for writing, and read-only stays the fallback.
  // Anything but a regular file is refused without waiting on it. With
  // `for_writing` false the file is never opened for writing at all.
  explicit DbfFile(const std::filesystem::path& path,
                   std::size_t read_block_bytes = kDbfReadBlockBytes, bool for_writing = true);
  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  const DbfLayout& Layout() const { return layout_; }
  // The file's own name, as messages give it.
  const std::string& Name() const { return name_; }
  std::uint32_t RecordCount() const { return layout_.record_count; }

  // Reads the header again, so a new walk sees records added or removed
  // since the file was opened. Throws when the field list has changed.
  // Starts the count of what this walk has written.
  void Refresh();
  // True when the path now leads to another file than the one open, as
  // after a program saved the table by writing a new file over it.
  bool ReplacedOnDisk() const;

  // The bytes of record `index` (0-based, below RecordCount()), deletion flag
  // first; valid until the next call on this object. A record the file no
  // longer holds, or a header changed since the file was opened, throws.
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
  // Writes blanks over exactly the given fields of record `index`, each
  // field in one write, and sets the header's date of last update. The
  // header and the record are read again right before each field's write,
  // and a change stops the walk. A record another program keeps locked is
  // left as it is and the walk goes on. The writes reach the disk with
  // Sync, which also lets go of the locks and names the records left.
  void BlankFields(std::uint32_t index, const std::vector<int>& fields);
  // Flushes what BlankFields wrote to the disk; does nothing when nothing
  // was written since the last Sync. A walk syncs once, at its end. Throws
  // one sentence naming the fields left unemptied for another program's
  // lock, if any.
  void Sync();

 private:
  std::string ReadHeader(int fd);
  // Fields of a record about to be blanked, for the sentence of a stop.
  struct PendingWrite {
    std::uint32_t record = 0;
    const std::vector<int>* fields = nullptr;
  };
  void CheckHeaderUnchanged(std::uint32_t index, const PendingWrite& write);
  void LoadBlock(std::uint32_t index);
  bool HoldForWrites(const PendingWrite& write);
  void ReleaseWriteHold();
  std::string NotWritten(const PendingWrite& write) const;
  std::uint64_t RecordOffset(std::uint32_t index) const;
  [[noreturn]] void FailChanged(const std::string& what) const;
  [[noreturn]] void FailStopped(const std::string& what);
  std::string WrittenSoFar() const;
  void WriteAt(std::uint64_t offset, std::string_view bytes) const;
  void SetDateOfLastUpdate();

  std::filesystem::path path_;
  std::string name_;
  int fd_ = -1;
  std::string read_only_reason_;  // empty when open for writing
  DbfLayout layout_;
  // The header as opened, compared with the file's before every block and write.
  std::string header_;
  // Room for the header as it is read again, kept from check to check.
  std::string header_check_;
  // Records [held_first_, held_end_) are locked for writes; held_records_
  // holds them as read under the lock, with our own writes applied. No
  // records are held while held_end_ is 0.
  std::uint32_t held_first_ = 0;
  std::uint32_t held_end_ = 0;
  std::string held_records_;
  // The file open, to tell it from one saved over it since.
  struct stat identity_ {};
  std::size_t read_block_bytes_;
  std::vector<char> block_;
  std::uint32_t block_first_ = 0;
  std::uint32_t block_records_ = 0;
  // What this walk has written, for the message that stops it.
  std::uint64_t fields_written_ = 0;
  std::uint64_t records_written_ = 0;
  bool unsynced_ = false;
  // Another program's lock was waited for once this walk; not again.
  bool patience_spent_ = false;
  // What was not emptied because another program kept its record locked,
  // named by Sync at the walk's end.
  std::vector<std::string> left_locked_;
};

}  // namespace dbf
