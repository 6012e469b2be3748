// SPDX-License-Identifier: MIT
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "files/error.h"
#include "files/message_text.h"
#include "files/regular_file.h"

namespace files {

namespace {
constexpr char kCtrlZ = 26;

[[noreturn]] void FailTooLarge(const std::string& name, std::uint64_t size) {
  throw Error(name + " is too large to show: it holds " + SizeText(size) +
              ", and report and result files are read only up to 2 GiB.");
}

std::string Reason() {
  return std::generic_category().message(errno);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Reads until the end of the file. The room is sized from the file: a
// character at a time costs more than the disk for a result file of a
// hundred megabytes. The first read asks for one byte more than the size,
// so a file that has grown since is still read to its end (up to the limit).
// It goes a few megabytes at a time, telling a watch how far it is.
std::string ReadToEnd(int fd, std::uint64_t size, const std::string& name, const ReadWatch& watch) {
  constexpr std::size_t kGrowth = std::size_t{1} << 20;
  constexpr std::size_t kStep = std::size_t{8} << 20;
  if (watch.bytes_in_file != nullptr) *watch.bytes_in_file = size;
  std::string bytes;
  for (std::size_t want = static_cast<std::size_t>(size) + 1;; want = kGrowth) {
    if (bytes.size() + want > kLargestTextFile + 1) want = kLargestTextFile + 1 - bytes.size();
    const std::size_t before = bytes.size();
    // Reserved whole, but filled step by step: filling costs as much as
    // reading, and a watch sees both go on.
    bytes.reserve(before + want);
    std::size_t got = 0;
    while (got < want) {
      if (watch.stop != nullptr && watch.stop->load(std::memory_order_relaxed)) {
        throw ReadStopped();
      }
      if (watch.bytes_read != nullptr) *watch.bytes_read = before + got;
      const std::size_t step = std::min(want - got, kStep);
      bytes.resize(before + got + step);
      const ssize_t read_now = read(fd, bytes.data() + before + got, step);
      if (read_now == 0) break;
      if (read_now < 0) {
        if (errno == EINTR) continue;
        throw Error("Cannot read " + name + ": " + Reason() + ".");
      }
      got += static_cast<std::size_t>(read_now);
    }
    bytes.resize(before + got);
    if (bytes.size() > kLargestTextFile) FailTooLarge(name, bytes.size());
    if (got < want) return bytes;
  }
}

// Opens a report or result file for reading, refusing what cannot be one;
// gives the descriptor, which the caller closes, and the file's size.
int OpenTextFile(const std::filesystem::path& path, const std::string& name, std::uint64_t& size) {
  const int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) throw Error("Cannot open " + name + ": " + Reason() + ".");
  Descriptor file(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0) throw Error("Cannot read " + name + ": " + Reason() + ".");
  RequireRegularFile(info, name);
  size = static_cast<std::uint64_t>(info.st_size);
  // Judged before a byte is read: a sparse file of many gigabytes costs
  // nothing on disk and would fill the memory.
  if (size > kLargestTextFile) FailTooLarge(name, size);
  return file.Release();
}

std::string ReadWholeFile(const std::filesystem::path& path, const ReadWatch& watch) {
  const std::string name = Printable(path.string());
  std::uint64_t size = 0;
  const Descriptor file(OpenTextFile(path, name, size));
  const int fd = file.Get();
  try {
    return ReadToEnd(fd, size, name, watch);
  } catch (const std::bad_alloc&) {
    throw Error("There is not enough memory to read " + name + ", which holds " + SizeText(size) +
                ".");
  }
}

// In place, as the text never grows: a file of a hundred megabytes is then
// held once, not twice. Runs between carriage returns move whole.
void TranslateInPlace(std::string& text) {
  text.resize(std::min(text.find(kCtrlZ), text.size()));
  char* const begin = text.data();
  char* const end = begin + text.size();
  char* out = begin;
  for (char* in = begin; in < end;) {
    char* const cr = static_cast<char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
    char* const run_end = cr == nullptr ? end : cr;
    std::memmove(out, in, static_cast<std::size_t>(run_end - in));
    out += run_end - in;
    if (cr == nullptr) break;
    if (cr + 1 == end || cr[1] != '\n') *out++ = '\r';
    in = cr + 1;
  }
  text.resize(static_cast<std::size_t>(out - begin));
}
// Where the piece from `pos` ends: after its line end, or after
// `max_chars`, or at the end of `text`. The line end is looked for within
// the piece only: a file without line ends is read piece by piece, not
// searched to its end for every piece.
std::size_t PieceEnd(std::string_view text, std::size_t pos, std::size_t max_chars) {
  const std::size_t limit = std::min(text.size(), pos + max_chars);
  const void* const newline = std::memchr(text.data() + pos, '\n', limit - pos);
  return newline != nullptr
             ? static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1
             : limit;
}
}  // namespace

std::string TranslateTextMode(std::string_view raw) {
  std::string text(raw);
  TranslateInPlace(text);
  return text;
}

void DropLineEnd(std::string& piece) {
  if (!piece.empty() && piece.back() == '\n') piece.pop_back();
}

TextFile TextFile::Open(const std::filesystem::path& path) {
  return Open(path, ReadWatch{});
}

TextFile TextFile::Open(const std::filesystem::path& path, const ReadWatch& watch) {
  std::string text = ReadWholeFile(path, watch);
  TranslateInPlace(text);
  return TextFile(std::move(text));
}

TextFile TextFile::FromBytes(std::string_view raw) {
  return TextFile(TranslateTextMode(raw));
}

bool TextFile::ReadPiece(std::string& out, std::size_t max_chars) {
  std::string_view piece;
  if (!ReadPiece(piece, max_chars)) return false;
  out.assign(piece);
  return true;
}

bool TextFile::ReadPiece(std::string_view& out, std::size_t max_chars) {
  if (AtEnd()) return false;
  const std::size_t end = PieceEnd(*text_, pos_, max_chars);
  out = std::string_view(*text_).substr(pos_, end - pos_);
  pos_ = end;
  return true;
}

TextReader::TextReader() = default;

TextReader::TextReader(const std::filesystem::path& path, std::size_t chunk_bytes)
    : name_(Printable(path.string())), chunk_bytes_(std::max<std::size_t>(chunk_bytes, 1)) {
  fd_ = OpenTextFile(path, name_, bytes_in_file_);
  ended_ = false;
}

TextReader::~TextReader() {
  if (fd_ >= 0) close(fd_);
}

TextReader::TextReader(TextReader&& other) noexcept {
  *this = std::move(other);
}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) close(fd_);
  fd_ = std::exchange(other.fd_, -1);
  name_ = std::move(other.name_);
  chunk_bytes_ = other.chunk_bytes_;
  bytes_in_file_ = other.bytes_in_file_;
  bytes_read_ = other.bytes_read_;
  raw_ = std::move(other.raw_);
  text_ = std::move(other.text_);
  pos_ = other.pos_;
  carried_cr_ = other.carried_cr_;
  ended_ = std::exchange(other.ended_, true);
  return *this;
}

// The chunk is translated as the whole text would be: a CR LF split
// between two chunks is one line end, and the text ends at a Ctrl-Z.
bool TextReader::ReadChunk() {
  if (ended_) return false;
  raw_.assign(carried_cr_ ? 1 : 0, '\r');
  carried_cr_ = false;
  const std::size_t before = raw_.size();
  raw_.resize(before + chunk_bytes_);
  ssize_t got = 0;
  do {
    got = read(fd_, raw_.data() + before, chunk_bytes_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw Error("Cannot read " + name_ + ": " + Reason() + ".");
  raw_.resize(before + static_cast<std::size_t>(got));
  bytes_read_ += static_cast<std::uint64_t>(got);
  if (bytes_read_ > kLargestTextFile) FailTooLarge(name_, bytes_read_);
  const bool at_ctrl_z = raw_.find(kCtrlZ) != std::string::npos;
  ended_ = got == 0 || at_ctrl_z;
  if (!ended_ && !raw_.empty() && raw_.back() == '\r') {
    raw_.pop_back();
    carried_cr_ = true;
  }
  TranslateInPlace(raw_);
  // What was handed out goes before the room grows.
  text_.erase(0, pos_);
  pos_ = 0;
  text_ += raw_;
  return true;
}

bool TextReader::ReadPiece(std::string& out, std::size_t max_chars) {
  while (text_.size() - pos_ < max_chars && text_.find('\n', pos_) == std::string::npos &&
         ReadChunk()) {
  }
  if (pos_ >= text_.size()) return false;
  const std::size_t end = PieceEnd(text_, pos_, max_chars);
  out.assign(text_, pos_, end - pos_);
  pos_ = end;
  return true;
}

int TextFile::GetChar() {
  if (AtEnd()) return -1;
  return static_cast<unsigned char>((*text_)[pos_++]);
}

}  // namespace files
