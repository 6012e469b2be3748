// SPDX-License-Identifier: MIT
#include "ui/packed_row.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ui {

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

// Cells are mostly a few bytes, for which a call to memcpy costs more than
// the copy: up to sixteen go as two overlapping words, never reading or
// writing past either end.
void CopySmall(char* out, const char* from, std::size_t size) {
  if (size >= 8 && size <= 16) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + size - 8, &tail, 8);
  } else if (size >= 4 && size < 8) {
    std::uint32_t head = 0;
    std::uint32_t tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + size - 4, &tail, 4);
  } else if (size < 4) {
    for (std::size_t i = 0; i < size; ++i) out[i] = from[i];
  } else {
    std::memcpy(out, from, size);
  }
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
  CopySmall(out, text.data(), text.size());
  return out + text.size();
}

// A header takes at most ten varint bytes and the count one more.
std::size_t LongestPacking(std::span<const std::string_view> cells) {
  constexpr std::size_t kLongestHeader = 11;
  std::size_t longest = 0;
  for (const std::string_view cell : cells) longest += cell.size() + kLongestHeader;
  return longest;
}

// Written through a pointer into room reserved for the longest form.
std::size_t PackInto(std::span<const std::string_view> cells, char* const begin) {
  char* out = begin;
  for (const std::string_view cell : cells) out = PackCell(out, cell);
  return static_cast<std::size_t>(out - begin);
}

std::size_t UnpackedLength(std::string_view packed, std::size_t& count) {
  CellHeader header;
  std::size_t length = 0;
  count = 0;
  for (std::size_t pos = 0; TakeHeader(packed, pos, header); pos += header.stored, ++count) {
    length += header.blanks + header.stored;
  }
  return length;
}

void UnpackInto(std::string_view packed, char* at, std::vector<std::string_view>& cells) {
  CellHeader header;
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
}  // namespace

char* ByteRoom::Room(std::size_t size) {
  if (size > capacity_) {
    capacity_ = std::max(size, capacity_ * 2);
    bytes_.reset(new char[capacity_]);
  }
  return bytes_.get();
}

void PackRow(std::span<const std::string_view> cells, std::string& packed) {
  packed.resize(LongestPacking(cells));
  packed.resize(PackInto(cells, packed.data()));
}

std::string_view PackRow(std::span<const std::string_view> cells, ByteRoom& room) {
  char* const begin = room.Room(LongestPacking(cells));
  return {begin, PackInto(cells, begin)};
}

// Sized whole first, so the views made never see the text move.
void UnpackRow(std::string_view packed, std::string& text, std::vector<std::string_view>& cells) {
  std::size_t count = 0;
  text.resize(UnpackedLength(packed, count));
  cells.resize(count);
  UnpackInto(packed, text.data(), cells);
}

void UnpackRow(std::string_view packed, ByteRoom& text, std::vector<std::string_view>& cells) {
  std::size_t count = 0;
  char* const at = text.Room(UnpackedLength(packed, count));
  cells.resize(count);
  UnpackInto(packed, at, cells);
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

}  // namespace ui
