// SPDX-License-Identifier: MIT
#include "ui/packed_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/codepage.h"
#include "ui/packed_row.h"

namespace ui {

// Packs rows end to end into one growing buffer, noting each row's end and each column's widest
// cell in characters; Row cuts between neighbouring ends.
void WidenColumnChars(std::vector<std::size_t>& chars, std::span<const std::string_view> cells) {
  if (cells.size() > chars.size()) chars.resize(cells.size(), 0);
  const bool ascii = files::IsAscii(cells);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    chars[c] = std::max(chars[c], ascii ? cells[c].size() : files::Utf8Length(cells[c]));
  }
}

void WidenColumnChars(std::vector<std::size_t>& chars, std::span<const std::size_t> widest) {
  if (widest.size() > chars.size()) chars.resize(widest.size(), 0);
  for (std::size_t c = 0; c < widest.size(); ++c) chars[c] = std::max(chars[c], widest[c]);
}

// The bytes and their capacity stay, so the next batch overwrites them from offset 0.
void PackedRows::Clear() {
  ends_.clear();
  column_chars_.clear();
}

void PackedRows::Add(std::span<const std::string_view> cells) {
  WidenColumnChars(column_chars_, cells);
  const std::size_t used = ends_.empty() ? 0 : ends_.back();
  const std::size_t room = used + LongestPacking(cells);
  if (room > capacity_) {
    const std::size_t capacity = std::max(room, 2 * capacity_);
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (used > 0) std::memcpy(grown.get(), bytes_.get(), used);
    bytes_ = std::move(grown);
    capacity_ = capacity;
  }
  // LongestPacking is only an upper bound; recording the bytes really written lets the next row
  // start right behind.
  ends_.push_back(used + PackRowAt(cells, bytes_.get() + used));
}

// `index` must be below Size(). With ends 10 and 25, Row(1) is the 15 bytes from 10; the view
// dangles once Add moves the buffer.
std::string_view PackedRows::Row(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return {bytes_.get() + begin, ends_[index] - begin};
}

}  // namespace ui
