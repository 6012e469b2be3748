// SPDX-License-Identifier: MIT
#include "ui/packed_rows.h"

#include <algorithm>

#include "files/codepage.h"
#include "ui/packed_row.h"

namespace ui {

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

void PackedRows::Clear() {
  bytes_.clear();
  ends_.clear();
  column_chars_.clear();
}

void PackedRows::Add(std::span<const std::string_view> cells) {
  WidenColumnChars(column_chars_, cells);
  PackRow(cells, packed_);
  bytes_ += packed_;
  ends_.push_back(bytes_.size());
}

std::string_view PackedRows::Row(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}

}  // namespace ui
