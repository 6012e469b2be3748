/*
 * Reads a file into memory in one go, translates it once, and serves it from a single position
 * that ReadPiece and GetChar both advance, so calls to the two can be mixed.
 */
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/error.h"

namespace platform {

namespace {
constexpr char kCtrlZ = 26;

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw Error("Cannot open " + path.string() + ": " + std::strerror(errno) + ".");
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw Error("Cannot read " + path.string() + ": " + std::strerror(errno) + ".");
  }
  return bytes;
}
}  // namespace

std::string TranslateTextMode(std::string_view raw) {
  // Without a Ctrl-Z, find gives npos and min falls back to the full size.
  const std::size_t end = std::min(raw.find(kCtrlZ), raw.size());
  std::string text;
  text.reserve(end);
  for (std::size_t i = 0; i < end; ++i) {
    // Only a CR right before an LF goes: "a\r\r\nb" becomes "a\r\nb".
    if (raw[i] == '\r' && i + 1 < end && raw[i + 1] == '\n') continue;
    text.push_back(raw[i]);
  }
  return text;
}

void DropLineEnd(std::string& piece) {
  if (!piece.empty() && piece.back() == '\n') piece.pop_back();
}

TextFile TextFile::Open(const std::filesystem::path& path) {
  return FromBytes(ReadWholeFile(path));
}

TextFile TextFile::FromBytes(std::string_view raw) { return TextFile(TranslateTextMode(raw)); }

bool TextFile::ReadPiece(std::string& out, std::size_t max_chars) {
  if (AtEnd()) return false;
  const std::size_t limit = std::min(text_.size(), pos_ + max_chars);
  const std::size_t newline = text_.find('\n', pos_);
  // The newline counts towards max_chars: "abc\ndef" read by 3 gives "abc", "\n", "def".
  const std::size_t end = (newline != std::string::npos && newline < limit) ? newline + 1 : limit;
  out.assign(text_, pos_, end - pos_);
  pos_ = end;
  return true;
}

int TextFile::GetChar() {
  if (AtEnd()) return -1;
  // The cast keeps byte 0xFF at 255, apart from the -1 for the end.
  return static_cast<unsigned char>(text_[pos_++]);
}

}  // namespace platform
