#include "text/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "text/error.h"

namespace platform {

namespace {
constexpr char kCtrlZ = 26;

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw Error("Cannot open " + path.string() + ": " + std::strerror(errno) + ".");
  }
  try {
    // Read into room sized from the file: a character at a time costs more
    // than the disk for a result file of a hundred megabytes. A folder has
    // no size and is refused here. The first read asks for one byte more
    // than the size, so a file that has grown since is still read to its end.
    std::error_code no_size;
    const std::uintmax_t size = std::filesystem::file_size(path, no_size);
    if (no_size) throw Error("Cannot read " + path.string() + ": " + no_size.message() + ".");
    constexpr std::size_t kGrowth = std::size_t{1} << 20;
    std::string bytes;
    for (std::size_t want = static_cast<std::size_t>(size) + 1;; want = kGrowth) {
      const std::size_t before = bytes.size();
      bytes.resize(before + want);
      const auto got = static_cast<std::size_t>(
          in.rdbuf()->sgetn(bytes.data() + before, static_cast<std::streamsize>(want)));
      bytes.resize(before + got);
      if (got < want) break;
    }
    if (in.bad()) {
      throw Error("Cannot read " + path.string() + ": " + std::strerror(errno) + ".");
    }
    return bytes;
  } catch (const std::ios_base::failure& error) {
    // A read that fails (the path is a folder, the disk fails) throws from
    // inside the stream buffer instead of leaving the stream bad.
    throw Error("Cannot read " + path.string() + ": " + error.code().message() + ".");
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
  std::string text = ReadWholeFile(path);
  TranslateInPlace(text);
  return TextFile(std::move(text));
}

TextFile TextFile::FromBytes(std::string_view raw) {
  return TextFile(TranslateTextMode(raw));
}

bool TextFile::ReadPiece(std::string& out, std::size_t max_chars) {
  if (AtEnd()) return false;
  const std::size_t limit = std::min(text_.size(), pos_ + max_chars);
  // Looked for within the piece only: a file without line ends is read
  // piece by piece, not searched to its end for every piece.
  const void* const newline = std::memchr(text_.data() + pos_, '\n', limit - pos_);
  const std::size_t end =
      newline != nullptr
          ? static_cast<std::size_t>(static_cast<const char*>(newline) - text_.data()) + 1
          : limit;
  out.assign(text_, pos_, end - pos_);
  pos_ = end;
  return true;
}

int TextFile::GetChar() {
  if (AtEnd()) return -1;
  return static_cast<unsigned char>(text_[pos_++]);
}

}  // namespace platform
