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
  ~Descriptor() { close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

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

std::string ReadWholeFile(const std::filesystem::path& path, const ReadWatch& watch) {
  const std::string name = Printable(path.string());
  const int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) throw Error("Cannot open " + name + ": " + Reason() + ".");
  const Descriptor file(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0) throw Error("Cannot read " + name + ": " + Reason() + ".");
  RequireRegularFile(info, name);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Judged before a byte is read: a sparse file of many gigabytes costs
  // nothing on disk and would fill the memory.
  if (size > kLargestTextFile) FailTooLarge(name, size);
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
  const std::string& text = *text_;
  const std::size_t limit = std::min(text.size(), pos_ + max_chars);
  // Looked for within the piece only: a file without line ends is read
  // piece by piece, not searched to its end for every piece.
  const void* const newline = std::memchr(text.data() + pos_, '\n', limit - pos_);
  const std::size_t end =
      newline != nullptr
          ? static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1
          : limit;
  out = std::string_view(text).substr(pos_, end - pos_);
  pos_ = end;
  return true;
}

int TextFile::GetChar() {
  if (AtEnd()) return -1;
  return static_cast<unsigned char>((*text_)[pos_++]);
}

}  // namespace files
