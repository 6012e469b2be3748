// SPDX-License-Identifier: MIT
#include "dbf/dbf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>
#include <thread>

#include "dbf/dbf_value.h"
#include "files/error.h"
#include "files/message_text.h"
#include "files/regular_file.h"

namespace dbf {
namespace {

// The date of last update (bytes 1 to 3) and the record count (4 to 7) change
// with every write and every appended record, and do not change how a
// record reads.
constexpr std::size_t kDateAndCountEnd = 8;
constexpr off_t kUpdateDateAt = 1;
constexpr off_t kUpdateDateBytes = 3;

// How long a record locked by another program is waited for before the walk
// stops: long enough for any write of a record, short enough that the window
// never seems frozen.
constexpr auto kLockPatience = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(10);

// The system's sentence for errno. Not strerror, whose buffer may be
// shared between threads: tables are read off the window's thread.
std::string Reason() {
  return std::generic_category().message(errno);
}

struct stat StatOf(int fd, const std::string& name) {
  struct stat info {};
  if (fstat(fd, &info) != 0) throw files::Error("Cannot read " + name + ": " + Reason() + ".");
  return info;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads until `size` bytes or the end of the file; returns how many came.
std::size_t ReadAt(int fd, char* out, std::size_t size, std::uint64_t offset,
                   const std::string& name) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw files::Error("Cannot read " + name + ": " + Reason() + ".");
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Advisory locks on byte ranges of an open file description. Programs that
// lock the same bytes wait for each other; one that keeps them longer than
// kLockPatience is reported, not waited on.
bool SetLock(int fd, short type, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// False when another program kept the range locked for `patience`.
bool TryLock(int fd, short type, off_t start, off_t length,
             std::chrono::steady_clock::duration patience) {
  const auto give_up = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (SetLock(fd, type, start, length)) return true;
    // Any other failure (a file system without such locks) means nobody
    // can hold the range against us.
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return true;
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(kLockRetry);
  }
}

// Lets go of every lock of ours from the start of the file to `end`.
class UnlockedAtEnd {
 public:
  UnlockedAtEnd(int fd, off_t end) : fd_(fd), end_(end) {}
  ~UnlockedAtEnd() { SetLock(fd_, F_UNLCK, 0, end_); }
  UnlockedAtEnd(const UnlockedAtEnd&) = delete;
  UnlockedAtEnd& operator=(const UnlockedAtEnd&) = delete;

 private:
  int fd_;
  off_t end_;
};

// A shared lock on the header while it is read, when nobody holds it: a
// reading walk never waits for another program (a header kept locked froze
// the window two seconds a block). A header rewritten meanwhile reads as a
// change, and the walk stops with a sentence saying so.
class HeaderReadLock {
 public:
  HeaderReadLock(int fd, off_t length)
      : unlock_(fd, length), held_(SetLock(fd, F_RDLCK, 0, length) || errno != EAGAIN) {}
  bool Held() const { return held_; }

 private:
  UnlockedAtEnd unlock_;
  bool held_;
};

std::string Plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string FieldList(const DbfLayout& layout, const std::vector<int>& fields) {
  std::string list;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) list += i + 1 == fields.size() ? " and " : ", ";
    list += files::Printable(layout.fields[static_cast<std::size_t>(fields[i])].name);
  }
  return list;
}

}  // namespace

DbfFile::DbfFile(const std::filesystem::path& path, std::size_t read_block_bytes, bool for_writing)
    : path_(path),
      name_(files::Printable(path.filename().string())),
      read_block_bytes_(std::max<std::size_t>(1, read_block_bytes)) {
  fd_ = files::OpenWithoutWaiting(path, O_RDONLY);
  if (fd_ < 0) throw files::Error("Cannot open " + name_ + ": " + Reason() + ".");
  try {
    const struct stat read_only = StatOf(fd_, name_);
    files::RequireRegularFile(read_only, name_);
    header_ = ReadHeader(fd_);
    identity_ = read_only;
    if (!for_writing) {
      read_only_reason_ = "it is open for reading only";
      return;
    }
    const int writable = files::OpenWithoutWaiting(path, O_RDWR);
    if (writable < 0) {
      read_only_reason_ = Reason();
      return;
    }
    const bool same = SameFile(StatOf(writable, name_), read_only);
    close(fd_);
    fd_ = writable;
    if (!same)
      throw files::Error(name_ + " was replaced by another file while it was being opened.");
  } catch (...) {
    close(fd_);
    throw;
  }
}

// What was written must not wait for the next walk; a failure here has
// nobody left to tell.
DbfFile::~DbfFile() {
  if (unsynced_) fdatasync(fd_);
  close(fd_);
}

// Read under a shared lock, so that a program that rewrites the header under
// a lock is never seen half-way. The lock covers the header alone, as its
// length says: a lock over the records would wait on programs that hold one.
std::string DbfFile::ReadHeader(int fd) {
  constexpr std::size_t kLengthEnd = 10;  // the header length is bytes 8 and 9
  unsigned char start[kLengthEnd] = {};
  const std::size_t known = ReadAt(fd, reinterpret_cast<char*>(start), kLengthEnd, 0, name_);
  const off_t claimed = known == kLengthEnd ? start[8] | start[9] << 8 : 0;
  const HeaderReadLock lock(fd, std::max<off_t>(claimed, kLengthEnd));
  const std::uint64_t size = static_cast<std::uint64_t>(StatOf(fd, name_).st_size);
  const std::size_t requested = std::min<std::uint64_t>(size, kDbfMaxHeaderLength);
  std::string head(requested, '\0');
  head.resize(ReadAt(fd, head.data(), head.size(), 0, name_));
  char last = 0;
  if (size > 0 && ReadAt(fd, &last, 1, size - 1, name_) != 1) last = 0;
  // A file cut while we looked at it reads short: judge it by what was read.
  const std::uint64_t seen = head.size() < requested ? head.size() : size;
  layout_ = CheckDbfHeader(head, seen, last, name_);
  head.resize(layout_.header_length);
  return head;
}

void DbfFile::Refresh() {
  ReleaseWriteHold();
  DbfLayout before = std::move(layout_);
  std::string header;
  try {
    header = ReadHeader(fd_);
  } catch (...) {
    layout_ = std::move(before);
    throw;
  }
  block_first_ = 0;
  block_records_ = 0;
  if (!layout_.SameFieldsAs(before)) {
    layout_ = std::move(before);
    FailChanged("its field list is no longer the same.");
  }
  header_ = std::move(header);
  fields_written_ = 0;
  records_written_ = 0;
}

bool DbfFile::ReplacedOnDisk() const {
  struct stat on_disk {};
  if (stat(path_.c_str(), &on_disk) != 0) return true;
  return !SameFile(on_disk, identity_);
}

std::uint64_t DbfFile::RecordOffset(std::uint32_t index) const {
  return layout_.header_length + std::uint64_t{index} * layout_.record_length;
}

void DbfFile::FailChanged(const std::string& what) const {
  throw files::Error(name_ + " changed while it was read: " + what);
}

std::string DbfFile::WrittenSoFar() const {
  if (fields_written_ == 0) return "Nothing had been written to it before.";
  return "Before that, " + Plural(fields_written_, "field", "fields") + " in " +
         Plural(records_written_, "record", "records") + " had been emptied.";
}

// What was written before the stop reaches the disk before the user reads
// about it.
void DbfFile::FailStopped(const std::string& what) {
  std::string message = what + " " + WrittenSoFar();
  try {
    Sync();
  } catch (const files::Error& error) {
    message += std::string(" ") + error.what();
  }
  throw files::Error(message);
}

// Compared byte for byte: two fields swapped, a field renamed or retyped, a
// new language driver all read the same records differently. The caller
// holds a shared lock on the header. `write` is the write the check is for,
// none before a block is read.
void DbfFile::CheckHeaderUnchanged(std::uint32_t index, const PendingWrite& write) {
  std::string& now = header_check_;
  now.resize(header_.size());
  now.resize(ReadAt(fd_, now.data(), now.size(), 0, name_));
  const auto differs = [&](std::size_t from, std::size_t to) {
    return std::string_view(now).substr(from, to - from) !=
           std::string_view(header_).substr(from, to - from);
  };
  if (now.size() == header_.size() && !differs(0, kUpdateDateAt) &&
      !differs(kDateAndCountEnd, header_.size())) {
    return;
  }
  FailStopped(name_ + " changed while it was read; nothing more was written. Its header is no " +
              "longer the one it was opened with; the walk stopped at record " +
              std::to_string(index + 1) + (write.fields ? ", and " + NotWritten(write) : "") + ".");
}

bool DbfFile::IsDeleted(std::uint32_t index) {
  const char flag = Record(index).front();
  if (flag == '*') return true;
  if (flag == ' ') return false;
  throw files::Error("Record " + std::to_string(index + 1) + " of " + name_ + " has " +
                     HexByte(static_cast<std::uint8_t>(flag)) +
                     " as its deletion flag, which is neither a blank nor '*'.");
}

// A walk asks for the record after the block: read ahead a whole block. Any
// other jump (an index order) reads the one record, so that a walk in key
// order does not read a block per record.
void DbfFile::LoadBlock(std::uint32_t index) {
  ReleaseWriteHold();
  {
    const HeaderReadLock lock(fd_, static_cast<off_t>(header_.size()));
    CheckHeaderUnchanged(index, PendingWrite{});
  }
  const std::size_t length = layout_.record_length;
  const bool sequential = index == block_first_ + block_records_;
  const std::uint32_t left = layout_.record_count - index;
  const std::uint32_t wanted =
      sequential
          ? std::min<std::uint32_t>(left, std::max<std::size_t>(1, read_block_bytes_ / length))
          : 1;
  block_.resize(std::size_t{wanted} * length);
  block_records_ = 0;
  const std::size_t got = ReadAt(fd_, block_.data(), block_.size(), RecordOffset(index), name_);
  if (got < length) {
    FailStopped(name_ + " changed while it was read; nothing more was written. Record " +
                std::to_string(index + 1) + " is missing; the walk stopped there.");
  }
  block_first_ = index;
  block_records_ = static_cast<std::uint32_t>(got / length);
}

void DbfFile::CheckWritable() const {
  if (!read_only_reason_.empty()) {
    throw files::Error("Cannot write " + name_ + ": " + read_only_reason_ + ".");
  }
}

void DbfFile::WriteAt(std::uint64_t offset, std::string_view bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw files::Error("Cannot write " + name_ + ": " + Reason() + ".");
    done += static_cast<std::size_t>(put);
  }
}

// Locks are taken once for the rest of the block the record is in: a
// walk may make a hundred thousand writes, each then costs the header's
// check and the write. The records under the lock are read again once, as
// the lock is taken, and each write compares its record with that reading.
// Another program holding a record of the block leaves us locking record by
// record, waiting only on the records we write. Sentences for a stop are
// made only when one is needed.
void DbfFile::BlankFields(std::uint32_t index, const std::vector<int>& fields) {
  CheckWritable();
  Record(index);
  const PendingWrite write{index, &fields};
  if ((index < held_first_ || index >= held_end_) && !HoldForWrites(write)) {
    left_locked_.push_back(NotWritten(write));
    return;
  }
  const std::size_t length = layout_.record_length;
  char* const on_disk = held_records_.data() + (index - held_first_) * length;
  char* const cached = block_.data() + (index - block_first_) * length;
  bool wrote = false;
  for (const int field : fields) {
    // The header and the record are read again right before each write: a
    // host that rewrites without locking may have changed either since.
    CheckHeaderUnchanged(index, write);
    const std::size_t got = ReadAt(fd_, on_disk, length, RecordOffset(index), name_);
    std::fill(on_disk + got, on_disk + length, '\0');  // a record cut off compares unequal
    if (std::string_view(on_disk, length) != std::string_view(cached, length)) {
      FailStopped(name_ + " changed while it was read; nothing more was written. Record " +
                  std::to_string(index + 1) + " is no longer what was read, so " +
                  NotWritten(write) + ".");
    }
    const DbfField& info = layout_.fields[static_cast<std::size_t>(field)];
    std::fill_n(cached + info.offset, info.width, ' ');
    std::fill_n(on_disk + info.offset, info.width, ' ');
    unsynced_ = true;
    WriteAt(RecordOffset(index) + info.offset, std::string_view(cached + info.offset, info.width));
    ++fields_written_;
    wrote = true;
  }
  // Once a walk: the day rarely changes within one.
  if (wrote && records_written_++ == 0) SetDateOfLastUpdate();
}

// An exclusive lock from record `index` to the end of its block (else on the
// record alone) and a shared one on the header, held until the walk leaves
// the block or syncs. Another program's lock is waited for two seconds at
// most once a walk, then no more: false when the record or the header
// stays locked, and the record is left as it is.
bool DbfFile::HoldForWrites(const PendingWrite& write) {
  const std::uint32_t index = write.record;
  ReleaseWriteHold();
  if (ReplacedOnDisk()) {
    FailStopped(name_ + " was replaced by another file while it was open, so " + NotWritten(write) +
                "; nothing more was written.");
  }
  const std::size_t length = layout_.record_length;
  const auto at = [&](std::uint32_t record) { return static_cast<off_t>(RecordOffset(record)); };
  const auto lock = [&](short type, off_t start, off_t bytes) {
    if (TryLock(fd_, type, start, bytes,
                patience_spent_ ? std::chrono::steady_clock::duration::zero() : kLockPatience)) {
      return true;
    }
    patience_spent_ = true;
    return false;
  };
  std::uint32_t end = block_first_ + block_records_;
  // From here until the hold is released, our locks end at `at(end)`.
  held_first_ = index;
  held_end_ = end;
  if (!SetLock(fd_, F_WRLCK, at(index), at(end) - at(index))) {
    end = index + 1;
    held_end_ = end;
    if (!lock(F_WRLCK, at(index), at(end) - at(index))) {
      ReleaseWriteHold();
      return false;
    }
  }
  // Held while records are checked and written, so that the header cannot
  // change under a program that locks it to rewrite it.
  if (!lock(F_RDLCK, 0, static_cast<off_t>(header_.size()))) {
    ReleaseWriteHold();
    return false;
  }
  held_records_.resize(std::size_t{end - index} * length);
  return true;
}

std::string DbfFile::NotWritten(const PendingWrite& write) const {
  return FieldList(layout_, *write.fields) + " of record " + std::to_string(write.record + 1) +
         (write.fields->size() == 1 ? " was" : " were") + " not emptied";
}

// One call lets go of both locks, as nothing else of ours is locked before
// the held records' end.
void DbfFile::ReleaseWriteHold() {
  if (held_end_ == 0) return;
  SetLock(fd_, F_UNLCK, 0, static_cast<off_t>(RecordOffset(held_end_)));
  held_first_ = 0;
  held_end_ = 0;
}

// Written under the header's shared lock, not an exclusive one: no program
// reads a record differently for this date, and an exclusive lock would wait
// on every program that holds the header to check it.
void DbfFile::SetDateOfLastUpdate() {
  // dBASE keeps the year as years since 1900, in one byte.
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  const char date[kUpdateDateBytes] = {static_cast<char>(today.tm_year),
                                       static_cast<char>(today.tm_mon + 1),
                                       static_cast<char>(today.tm_mday)};
  WriteAt(kUpdateDateAt, std::string_view(date, sizeof date));
}

// The kernel reports a failed flush once and then forgets the pages, so a
// second try would only report success.
// The end of a walk: the writes reach the disk, and the records another
// program kept locked are named, once, with every other record done.
void DbfFile::Sync() {
  ReleaseWriteHold();
  patience_spent_ = false;
  std::vector<std::string> left = std::exchange(left_locked_, {});
  if (unsynced_) {
    unsynced_ = false;
    if (fdatasync(fd_) != 0) throw files::Error("Cannot write " + name_ + ": " + Reason() + ".");
  }
  if (left.empty()) return;
  constexpr std::size_t kNamed = 3;
  std::string what;
  for (std::size_t i = 0; i < left.size() && i < kNamed; ++i) {
    if (i > 0)
      what += i + 1 == std::min(left.size(), kNamed) && left.size() <= kNamed ? " and " : ", ";
    what += left[i];
  }
  if (left.size() > kNamed) {
    what += ", and the fields of " + Plural(left.size() - kNamed, "more record", "more records") +
            " were not emptied";
  }
  throw files::Error("Cannot write " + name_ + ": another program kept " +
                     (left.size() == 1 ? "a record" : Plural(left.size(), "record", "records")) +
                     " locked, so " + what +
                     "; they are tried again at the next fill. Every other record was read and "
                     "written as usual.");
}

}  // namespace dbf
