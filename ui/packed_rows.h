// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Widens `chars` to the length in characters of each cell of a row.
void WidenColumnChars(std::vector<std::size_t>& chars, std::span<const std::string_view> cells);
// Widens `chars` to the widest cells counted elsewhere, column by column.
void WidenColumnChars(std::vector<std::size_t>& chars, std::span<const std::size_t> widest);

// Rows packed as a grid stores them (PackRow), end to end, with the widest
// cell of each column among them: a fill packs a batch of rows away from the
// grid, on another thread, and hands the batch over whole.
class PackedRows {
 public:
  void Clear();
  void Add(std::span<const std::string_view> cells);

  std::size_t Size() const { return ends_.size(); }
  std::string_view Row(std::size_t index) const;
  const std::vector<std::size_t>& ColumnChars() const { return column_chars_; }

 private:
  // Rows are packed straight into these bytes, which grow as a string's
  // would but are not filled first.
  std::unique_ptr<char[]> bytes_;
  std::size_t capacity_ = 0;
  std::vector<std::size_t> ends_;
  std::vector<std::size_t> column_chars_;
};

}  // namespace ui
