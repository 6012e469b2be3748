// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The cells of one grid row in one byte string. Each cell is a header, the
// number of stored bytes times two plus one when a count of leading blanks
// follows (a varint, 7 bits a byte, high bit set while more follow), that
// count in one byte if present, and the stored bytes. Numbers stand
// right-aligned in blanks, so keeping the blanks as a count saves about a
// third of a grid of a million table rows.
void PackRow(std::span<const std::string_view> cells, std::string& packed);

// Room for bytes that are written before they are read, kept from call to
// call. Unlike a string's resize it does not fill what it adds first: a fill
// packs, and a copy unpacks, a row for every record.
class ByteRoom {
 public:
  char* Room(std::size_t size);

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
};

// The same packing into `room`; the packed bytes view it.
std::string_view PackRow(std::span<const std::string_view> cells, ByteRoom& room);

// Every cell of a packed row, written out whole into `text`, with `cells`
// viewing them there.
void UnpackRow(std::string_view packed, std::string& text, std::vector<std::string_view>& cells);
void UnpackRow(std::string_view packed, ByteRoom& text, std::vector<std::string_view>& cells);

// Cell `col` of a packed row written out into `text`; empty past the row's
// cells.
std::string_view UnpackCell(std::string_view packed, int col, std::string& text);

}  // namespace ui
