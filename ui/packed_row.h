// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The cells of one grid row in one byte string, each a header and the
// bytes that keep its characters. Numbers stand right-aligned in blanks and
// fields of fixed width are padded with them, so blanks before and after a
// cell's characters are kept as counts in its header. A cell made only of
// digits and the few signs numbers, dates and clock times are written with
// is kept two characters a byte, and a text that recurs names its place
// among the process's shared texts (ui/shared_texts.h).
void PackRow(std::span<const std::string_view> cells, std::string& packed);

// Room for bytes that are written before they are read, kept from call to
// call. Unlike a string's resize it does not fill what it adds first: a fill
// packs, and a copy unpacks, a row for every record.
class ByteRoom {
 public:
  char* Room(std::size_t size);
  // The room as it stands, for bytes that may fit it.
  char* Bytes() const { return bytes_.get(); }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
};

// The most bytes the packing of `cells` takes, and the packing written at
// `out`, which has room for that many; returns the bytes written.
std::size_t LongestPacking(std::span<const std::string_view> cells);
std::size_t PackRowAt(std::span<const std::string_view> cells, char* out);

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
