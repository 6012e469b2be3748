// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "files/codepage.h"
#include "ui/large_pages.h"

namespace ui {

// `text` without blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Bytes of the first `count` characters of UTF-8 text (all of it if shorter),
// and how many characters that is.
inline std::pair<std::size_t, std::size_t> PrefixOf(std::string_view text, std::size_t count) {
  std::size_t chars = 0;
  std::size_t pos = 0;
  while (pos < text.size() && chars < count) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    ++chars;
  }
  return {pos, chars};
}

// Cells cut or padded with blanks to their columns' widths in characters,
// the copy's and the text export's lines. Writes through a pointer into
// room the text is grown to ahead, in whole lines, and cut back to what was
// written at the end: a block of a million rows appends tens of millions of
// cells. Qt's resize leaves the new bytes as they are, so the room it adds
// can still be asked for in large pages: a copy of a million rows writes
// hundreds of megabytes of fresh memory, a fault for each small page. A
// string clears what it adds, which only short texts meet.
template <typename Text>
class PaddedWriter {
 public:
  explicit PaddedWriter(Text& out) : out_(out), used_(static_cast<std::size_t>(out.size())) {}
  ~PaddedWriter() { Finish(); }
  PaddedWriter(const PaddedWriter&) = delete;
  PaddedWriter& operator=(const PaddedWriter&) = delete;

  // Room for at least `size` more bytes.
  void Expect(std::size_t size) {
    if (used_ + size <= static_cast<std::size_t>(out_.size())) return;
    out_.resize(static_cast<decltype(out_.size())>(
        std::max(used_ + size, static_cast<std::size_t>(out_.size()) * 2)));
    PreferLargePages(out_.data() + used_, static_cast<std::size_t>(out_.size()) - used_);
  }

  // A text no longer in bytes than the width fits whole, whatever its
  // characters; only a longer one is walked character by character.
  // `ascii` says that bytes are characters.
  void Padded(std::string_view text, std::size_t width, bool ascii) {
    const auto [bytes, chars] =
        text.size() <= width ? std::pair(text.size(), ascii ? text.size() : files::Utf8Length(text))
                             : PrefixOf(text, width);
    Expect(bytes + width - chars);
    char* at = out_.data() + used_;
    if (bytes > 0) std::memcpy(at, text.data(), bytes);
    std::memset(at + bytes, ' ', width - chars);
    used_ += bytes + width - chars;
  }
  void Append(std::string_view bytes) {
    Expect(bytes.size());
    if (!bytes.empty()) std::memcpy(out_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
  }
  // Cuts the text back to what was written; writing may go on after.
  void Finish() { out_.resize(static_cast<decltype(out_.size())>(used_)); }

 private:
  Text& out_;
  std::size_t used_;
};

}  // namespace ui
