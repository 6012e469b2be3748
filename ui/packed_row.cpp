// SPDX-License-Identifier: MIT
#include "ui/packed_row.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ui/shared_texts.h"

namespace ui {

namespace {
constexpr std::size_t kMaxBlankCount = 255;

// A cell made only of the characters of one of these is kept two characters
// a byte, by their places in it. The first holds what numbers are written
// with (either decimal separator, an exponent), clock times, CAS numbers and
// ISO dates; the second the numeric short dates of the other locales.
constexpr std::array<std::string_view, 2> kAlphabets = {"0123456789.,-+E:", "0123456789/.-: ,"};
constexpr std::size_t kAlphabetSize = 16;

// The header's first byte. Its top two bits say how the characters are kept:
enum Form : unsigned {
  kBytes = 0,      // as they are, with blank counts
  kFirstSet = 1,   // two a byte, of the first alphabet, with blank counts
  kSecondSet = 2,  // two a byte, of the second, with blank counts
  kBareBytes = 3,  // as they are, no blanks around them
};
constexpr unsigned kFormShift = 6;
// With blank counts: whether a count of leading, of trailing, blanks
// follows, and the number of characters kept, up to 13; 14 says the text is
// one of the process's shared texts, whose place follows as a varint (7
// bits a byte, high bit set while more follow); 15 that the number of
// characters follows as a varint.
constexpr unsigned kLeadFlag = 0x20;
constexpr unsigned kTrailFlag = 0x10;
constexpr std::size_t kSharedMark = 0x0E;
constexpr std::size_t kLongCount = 0x0F;
// Bare bytes: their number up to 61; 62 and 63 as above.
constexpr std::size_t kBareSharedMark = 0x3E;
constexpr std::size_t kLongBareCount = 0x3F;

using CharTable = std::array<unsigned char, 256>;

// For each byte, bit a set when alphabet a holds it.
constexpr CharTable kAlphabetsHolding = [] {
  CharTable holding{};
  for (std::size_t a = 0; a < kAlphabets.size(); ++a) {
    for (const char c : kAlphabets[a]) holding[static_cast<unsigned char>(c)] |= 1U << a;
  }
  return holding;
}();

// For each alphabet, each byte's place in it.
constexpr std::array<CharTable, 2> kPlaces = [] {
  std::array<CharTable, 2> places{};
  for (std::size_t a = 0; a < kAlphabets.size(); ++a) {
    for (std::size_t place = 0; place < kAlphabetSize; ++place) {
      places[a][static_cast<unsigned char>(kAlphabets[a][place])] =
          static_cast<unsigned char>(place);
    }
  }
  return places;
}();

// For each alphabet, the two characters each byte keeps, the low half's
// first: a byte is written out with one copy.
using CharPairs = std::array<std::array<char, 2>, 256>;
constexpr std::array<CharPairs, 2> kPairs = [] {
  std::array<CharPairs, 2> pairs{};
  for (std::size_t a = 0; a < kAlphabets.size(); ++a) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      pairs[a][byte] = {kAlphabets[a][byte % kAlphabetSize], kAlphabets[a][byte / kAlphabetSize]};
    }
  }
  return pairs;
}();

struct CellHeader {
  std::size_t lead = 0;
  std::size_t trail = 0;
  // Characters between the blanks, and the bytes that keep them.
  std::size_t chars = 0;
  std::size_t stored = 0;
  // The alphabet they are kept in, -1 for bytes as they are.
  int alphabet = -1;
  // A shared text's characters, which the row does not hold.
  const char* shared = nullptr;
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

std::size_t TakeVarint(std::string_view packed, std::size_t& pos) {
  std::size_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(packed[pos++]);
    value |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
}

// The count after a header's first byte: characters, or a shared text's
// place, whose characters the header then points at.
void TakeCount(std::string_view packed, std::size_t& pos, std::size_t count,
               std::size_t shared_mark, std::size_t long_count, CellHeader& header) {
  header.shared = nullptr;
  if (count == long_count) {
    count = TakeVarint(packed, pos);
  } else if (count == shared_mark) {
    const std::string_view text = SharedTexts::Process().TextAt(TakeVarint(packed, pos));
    header.shared = text.data();
    count = text.size();
  }
  header.chars = count;
}

// Reads the header at `pos` and moves past it; false at the end of the row.
bool TakeHeader(std::string_view packed, std::size_t& pos, CellHeader& header) {
  if (pos >= packed.size()) return false;
  const auto first = static_cast<unsigned char>(packed[pos++]);
  const unsigned form = first >> kFormShift;
  header.alphabet = form == kBareBytes ? -1 : static_cast<int>(form) - static_cast<int>(kFirstSet);
  if (form == kBareBytes) {
    TakeCount(packed, pos, first & kLongBareCount, kBareSharedMark, kLongBareCount, header);
    header.lead = 0;
    header.trail = 0;
  } else {
    TakeCount(packed, pos, first & kLongCount, kSharedMark, kLongCount, header);
    header.lead = (first & kLeadFlag) != 0 ? static_cast<unsigned char>(packed[pos++]) : 0;
    header.trail = (first & kTrailFlag) != 0 ? static_cast<unsigned char>(packed[pos++]) : 0;
  }
  header.stored = header.shared != nullptr ? 0
                  : header.alphabet < 0    ? header.chars
                                           : (header.chars + 1) / 2;
  return true;
}

std::size_t LeadingBlanks(std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && blanks < kMaxBlankCount && text[blanks] == ' ') ++blanks;
  return blanks;
}

std::size_t TrailingBlanks(std::string_view text) {
  std::size_t blanks = 0;
  while (blanks < text.size() && blanks < kMaxBlankCount && text[text.size() - 1 - blanks] == ' ') {
    ++blanks;
  }
  return blanks;
}

// The alphabet that holds every character of `text`, -1 for none. A single
// character is kept as it is: two a byte would save nothing.
int AlphabetOf(std::string_view text) {
  if (text.size() < 2) return -1;
  unsigned holding = (1U << kAlphabets.size()) - 1;
  for (const char c : text) {
    holding &= kAlphabetsHolding[static_cast<unsigned char>(c)];
    if (holding == 0) return -1;
  }
  return (holding & 1U) != 0 ? 0 : 1;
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

char* PutInAlphabet(char* out, std::string_view text, const CharTable& places) {
  const std::size_t pairs = text.size() / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    const unsigned low = places[static_cast<unsigned char>(text[2 * i])];
    const unsigned high = places[static_cast<unsigned char>(text[2 * i + 1])];
    *out++ = static_cast<char>(low | high << 4);
  }
  if (text.size() % 2 != 0)
    *out++ = static_cast<char>(places[static_cast<unsigned char>(text.back())]);
  return out;
}

// The header's first byte and what follows it up to the cell's characters
// (shared texts have none here).
char* PutHeader(char* out, unsigned form, std::size_t lead, std::size_t trail, std::size_t chars,
                int shared) {
  const bool bare = form == kBareBytes;
  const std::size_t long_count = bare ? kLongBareCount : kLongCount;
  const std::size_t shared_mark = bare ? kBareSharedMark : kSharedMark;
  const std::size_t count = shared >= 0 ? shared_mark : chars >= shared_mark ? long_count : chars;
  *out++ = static_cast<char>(form << kFormShift | (lead > 0 ? kLeadFlag : 0U) |
                             (trail > 0 ? kTrailFlag : 0U) | count);
  if (shared >= 0) {
    out = PutVarint(out, static_cast<std::size_t>(shared));
  } else if (chars >= shared_mark) {
    out = PutVarint(out, chars);
  }
  if (lead > 0) *out++ = static_cast<char>(lead);
  if (trail > 0) *out++ = static_cast<char>(trail);
  return out;
}

char* PackCell(char* out, std::string_view text) {
  const std::size_t lead = LeadingBlanks(text);
  text.remove_prefix(lead);
  const std::size_t trail = TrailingBlanks(text);
  text.remove_suffix(trail);
  const int alphabet = AlphabetOf(text);
  if (alphabet >= 0) {
    out = PutHeader(out, kFirstSet + static_cast<unsigned>(alphabet), lead, trail, text.size(), -1);
    return PutInAlphabet(out, text, kPlaces[static_cast<std::size_t>(alphabet)]);
  }
  const int shared = SharedTexts::Process().PlaceOf(text);
  out = PutHeader(out, lead == 0 && trail == 0 ? kBareBytes : kBytes, lead, trail, text.size(),
                  shared);
  if (shared >= 0) return out;
  CopySmall(out, text.data(), text.size());
  return out + text.size();
}

// Writes out the cell whose header is `header` and whose stored bytes start
// at `stored`; returns where it ends.
char* WriteCell(const CellHeader& header, const char* stored, char* at) {
  at = std::fill_n(at, header.lead, ' ');
  if (header.shared != nullptr) {
    std::memcpy(at, header.shared, header.chars);
    at += header.chars;
  } else if (header.alphabet < 0) {
    if (header.chars > 0) std::memcpy(at, stored, header.chars);
    at += header.chars;
  } else {
    const CharPairs& pairs = kPairs[static_cast<std::size_t>(header.alphabet)];
    const std::size_t whole = header.chars / 2;
    for (std::size_t i = 0; i < whole; ++i, at += 2) {
      std::memcpy(at, pairs[static_cast<unsigned char>(stored[i])].data(), 2);
    }
    if (header.chars % 2 != 0) *at++ = pairs[static_cast<unsigned char>(stored[whole])][0];
  }
  return std::fill_n(at, header.trail, ' ');
}

std::size_t UnpackedLength(std::string_view packed) {
  CellHeader header;
  std::size_t length = 0;
  for (std::size_t pos = 0; TakeHeader(packed, pos, header); pos += header.stored) {
    length += header.lead + header.chars + header.trail;
  }
  return length;
}

// Every cell written out from `begin`, while they fit the `room` bytes
// there; false, with `cells` left unfinished, where one does not.
bool UnpackWithin(std::string_view packed, char* const begin, std::size_t room,
                  std::vector<std::string_view>& cells) {
  cells.clear();
  if (begin == nullptr) return false;
  char* at = begin;
  CellHeader header;
  for (std::size_t pos = 0; TakeHeader(packed, pos, header); pos += header.stored) {
    const std::size_t size = header.lead + header.chars + header.trail;
    if (size > room - static_cast<std::size_t>(at - begin)) return false;
    char* const cell = at;
    at = WriteCell(header, packed.data() + pos, at);
    cells.emplace_back(cell, size);
  }
  return true;
}
}  // namespace

char* ByteRoom::Room(std::size_t size) {
  if (size > capacity_) {
    capacity_ = std::max(size, capacity_ * 2);
    bytes_.reset(new char[capacity_]);
  }
  return bytes_.get();
}

// A header takes at most a byte, a varint of ten and two counts.
std::size_t LongestPacking(std::span<const std::string_view> cells) {
  constexpr std::size_t kLongestHeader = 13;
  std::size_t longest = 0;
  for (const std::string_view cell : cells) longest += cell.size() + kLongestHeader;
  return longest;
}

// Written through a pointer into room reserved for the longest form.
std::size_t PackRowAt(std::span<const std::string_view> cells, char* const out) {
  char* at = out;
  for (const std::string_view cell : cells) at = PackCell(at, cell);
  return static_cast<std::size_t>(at - out);
}

void PackRow(std::span<const std::string_view> cells, std::string& packed) {
  packed.resize(LongestPacking(cells));
  packed.resize(PackRowAt(cells, packed.data()));
}

std::string_view PackRow(std::span<const std::string_view> cells, ByteRoom& room) {
  char* const begin = room.Room(LongestPacking(cells));
  return {begin, PackRowAt(cells, begin)};
}

// Sized whole first, so the views made never see the text move.
void UnpackRow(std::string_view packed, std::string& text, std::vector<std::string_view>& cells) {
  text.resize(UnpackedLength(packed));
  UnpackWithin(packed, text.data(), text.size(), cells);
}

// The rows of a grid are much alike: most fit the room the rows before them
// left and are written out in one pass, their headers read once; a row that
// does not fit is sized first.
void UnpackRow(std::string_view packed, ByteRoom& text, std::vector<std::string_view>& cells) {
  if (UnpackWithin(packed, text.Bytes(), text.Capacity(), cells)) return;
  // Never empty room: a row of empty cells still has its cells.
  const std::size_t length = std::max<std::size_t>(UnpackedLength(packed), 1);
  UnpackWithin(packed, text.Room(length), length, cells);
}

std::string_view UnpackCell(std::string_view packed, int col, std::string& text) {
  CellHeader header;
  std::size_t pos = 0;
  for (int c = 0; TakeHeader(packed, pos, header); ++c) {
    if (c == col) {
      text.resize(header.lead + header.chars + header.trail);
      WriteCell(header, packed.data() + pos, text.data());
      return text;
    }
    pos += header.stored;
  }
  return {};
}

}  // namespace ui
