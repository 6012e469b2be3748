#include "dbf/dbf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "dbf/dbf_value.h"
#include "text/error.h"

namespace platform {
namespace {

// Big enough that a sequential walk costs a few hundred reads per hundred
// megabytes, small enough to stay in cache.
constexpr std::size_t kBlockBytes = 256 * 1024;

std::string Reason() {
  return std::strerror(errno);
}

struct stat StatOf(int fd, const std::string& name) {
  struct stat info {};
  if (fstat(fd, &info) != 0) throw Error("Cannot read " + name + ": " + Reason() + ".");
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
      throw Error("Cannot read " + name + ": " + Reason() + ".");
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

DbfFile::DbfFile(const std::filesystem::path& path) : path_(path), name_(path.filename().string()) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw Error("Cannot open " + name_ + ": " + Reason() + ".");
  try {
    const struct stat read_only = StatOf(fd_, name_);
    if (!S_ISREG(read_only.st_mode)) throw Error("Cannot open " + name_ + ": not a regular file.");
    ReadHeader(fd_);
    const int writable = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (writable < 0) {
      read_only_reason_ = Reason();
      return;
    }
    const bool same = SameFile(StatOf(writable, name_), read_only);
    close(fd_);
    fd_ = writable;
    if (!same) throw Error(name_ + " was replaced by another file while it was being opened.");
  } catch (...) {
    close(fd_);
    throw;
  }
}

DbfFile::~DbfFile() {
  close(fd_);
}

void DbfFile::ReadHeader(int fd) {
  const std::uint64_t size = static_cast<std::uint64_t>(StatOf(fd, name_).st_size);
  const std::size_t requested = std::min<std::uint64_t>(size, kDbfMaxHeaderLength);
  std::string head(requested, '\0');
  head.resize(ReadAt(fd, head.data(), head.size(), 0, name_));
  char last = 0;
  if (size > 0 && ReadAt(fd, &last, 1, size - 1, name_) != 1) last = 0;
  // A file cut while we looked at it reads short: judge it by what was read.
  const std::uint64_t seen = head.size() < requested ? head.size() : size;
  layout_ = CheckDbfHeader(head, seen, last, name_);
}

void DbfFile::Refresh() {
  DbfLayout before = std::move(layout_);
  try {
    ReadHeader(fd_);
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
}

bool DbfFile::ReplacedOnDisk() const {
  struct stat on_disk {};
  if (stat(path_.c_str(), &on_disk) != 0) return true;
  return !SameFile(on_disk, StatOf(fd_, name_));
}

std::uint64_t DbfFile::RecordOffset(std::uint32_t index) const {
  return layout_.header_length + std::uint64_t{index} * layout_.record_length;
}

void DbfFile::FailChanged(const std::string& what) const {
  throw Error(name_ + " changed while it was read: " + what);
}

bool DbfFile::IsDeleted(std::uint32_t index) {
  const char flag = Record(index).front();
  if (flag == '*') return true;
  if (flag == ' ') return false;
  throw Error("Record " + std::to_string(index + 1) + " of " + name_ + " has " +
              HexByte(static_cast<std::uint8_t>(flag)) +
              " as its deletion flag, which is neither a blank nor '*'.");
}

// A walk asks for the record after the block: read ahead a whole block. Any
// other jump (an index order) reads the one record, so that a walk in key
// order does not read a block per record.
void DbfFile::LoadBlock(std::uint32_t index) {
  const std::size_t length = layout_.record_length;
  const bool sequential = index == block_first_ + block_records_;
  const std::uint32_t left = layout_.record_count - index;
  const std::uint32_t wanted =
      sequential ? std::min<std::uint32_t>(left, std::max<std::size_t>(1, kBlockBytes / length))
                 : 1;
  block_.resize(std::size_t{wanted} * length);
  block_records_ = 0;
  const std::size_t got = ReadAt(fd_, block_.data(), block_.size(), RecordOffset(index), name_);
  if (got < length) FailChanged("record " + std::to_string(index + 1) + " is missing.");
  block_first_ = index;
  block_records_ = static_cast<std::uint32_t>(got / length);
}

void DbfFile::CheckWritable() const {
  if (!read_only_reason_.empty()) {
    throw Error("Cannot write " + name_ + ": " + read_only_reason_ + ".");
  }
}

void DbfFile::WriteAt(std::uint64_t offset, std::string_view bytes) const {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw Error("Cannot write " + name_ + ": " + Reason() + ".");
    done += static_cast<std::size_t>(put);
  }
}

void DbfFile::BlankFields(std::uint32_t index, const std::vector<int>& fields) {
  CheckWritable();
  if (ReplacedOnDisk()) {
    throw Error(name_ + " was replaced by another file while it was open; nothing was written.");
  }
  const std::string_view read = Record(index);
  std::string on_disk(read.size(), '\0');
  if (ReadAt(fd_, on_disk.data(), on_disk.size(), RecordOffset(index), name_) != read.size()) {
    FailChanged("record " + std::to_string(index + 1) + " is missing; nothing was written.");
  }
  if (on_disk != read) {
    FailChanged("record " + std::to_string(index + 1) +
                " is no longer what was read; nothing was written.");
  }

  for (const int field : fields) {
    const DbfField& info = layout_.fields[static_cast<std::size_t>(field)];
    WriteAt(RecordOffset(index) + info.offset, std::string(info.width, ' '));
    std::fill_n(block_.data() + (index - block_first_) * layout_.record_length + info.offset,
                info.width, ' ');
  }
  // dBASE keeps the year as years since 1900, in one byte.
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  const char date[3] = {static_cast<char>(today.tm_year), static_cast<char>(today.tm_mon + 1),
                        static_cast<char>(today.tm_mday)};
  WriteAt(1, std::string_view(date, sizeof date));
  if (fdatasync(fd_) != 0) throw Error("Cannot write " + name_ + ": " + Reason() + ".");
}

}  // namespace platform
