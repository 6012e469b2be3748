#include "ui/packed_row.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr std::size_t kMaxBlankCount = 255;

struct CellHeader {
  std::size_t blanks = 0;
  std::size_t stored = 0;
};

char* PutVarint(char* out, std::size_t value) {
  do {
    auto byte = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
    if (value != 0) byte |= 0x80;
    *out++ = static_cast<char>(byte);
  } while (value != 0);
  return out;
}

// Reads the header at `pos` and moves past it; false at the end of the row.
bool TakeHeader(std::string_view packed, std::size_t& pos, CellHeader& header) {
  if (pos >= packed.size()) return false;
  std::size_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(packed[pos++]);
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  header.stored = value >> 1;
  header.blanks = (value & 1) != 0 ? static_cast<unsigned char>(packed[pos++]) : 0;
  return true;
}

std::size_t LeadingBlanks(std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && blanks < kMaxBlankCount && text[blanks] == ' ') ++blanks;
  return blanks;
}

char* PackCell(char* out, std::string_view text) {
  const std::size_t blanks = LeadingBlanks(text);
  // One blank costs as much as its count would.
  if (blanks < 2) {
    out = PutVarint(out, text.size() << 1);
  } else {
    out = PutVarint(out, ((text.size() - blanks) << 1) | 1);
    *out++ = static_cast<char>(blanks);
    text.remove_prefix(blanks);
  }
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}
}  // namespace

// Written through a pointer into room reserved for the longest form: the
// row is packed once for every record of a fill.
void PackRow(std::span<const std::string_view> cells, std::string& packed) {
  // A header takes at most ten varint bytes and the count one more.
  constexpr std::size_t kLongestHeader = 11;
  std::size_t longest = 0;
  for (const std::string_view cell : cells) longest += cell.size() + kLongestHeader;
  packed.resize(longest);
  char* const begin = packed.data();
  char* out = begin;
  for (const std::string_view cell : cells) out = PackCell(out, cell);
  packed.resize(static_cast<std::size_t>(out - begin));
}

void UnpackRow(std::string_view packed, std::string& text, std::vector<std::string_view>& cells) {
  CellHeader header;
  std::size_t length = 0;
  std::size_t count = 0;
  for (std::size_t pos = 0; TakeHeader(packed, pos, header); pos += header.stored, ++count) {
    length += header.blanks + header.stored;
  }
  // Sized whole first, so the views made below never see the text move.
  text.resize(length);
  cells.resize(count);
  char* at = text.data();
  std::size_t pos = 0;
  for (std::string_view& cell : cells) {
    TakeHeader(packed, pos, header);
    char* const begin = at;
    at = std::fill_n(at, header.blanks, ' ');
    if (header.stored > 0) std::memcpy(at, packed.data() + pos, header.stored);
    at += header.stored;
    pos += header.stored;
    cell = std::string_view(begin, static_cast<std::size_t>(at - begin));
  }
}

std::string_view UnpackCell(std::string_view packed, int col, std::string& text) {
  CellHeader header;
  std::size_t pos = 0;
  for (int c = 0; TakeHeader(packed, pos, header); ++c) {
    if (c == col) {
      text.assign(header.blanks, ' ');
      text.append(packed.substr(pos, header.stored));
      return text;
    }
    pos += header.stored;
  }
  return {};
}

}  // namespace platform
