// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Progress;

// One column's sort keys, one per row, in the order the rows were written:
// numbers (dates among them, as day counts), texts, and what sorts last in
// either direction (an empty cell, "N/A").
class SortKeys {
 public:
  void Reserve(std::size_t rows);
  void AddNumber(double value);
  void AddText(std::string_view utf8);
  void AddLast();
  // A cell's shown text: a number when the whole text (blanks aside) reads
  // as one in the C locale, last when blank or "N/A", else text.
  void AddCell(std::string_view text);

  std::size_t Size() const { return kinds_.size(); }

 private:
  friend std::vector<std::uint32_t> SortOrder(const SortKeys&, bool, const QLocale&, Progress*);
  enum Kind : std::uint8_t { kNumber, kText, kLast };
  std::vector<Kind> kinds_;
  std::vector<double> numbers_;  // in the order they were added
  // The texts, end to end, in the order they were added.
  std::string text_bytes_;
  std::vector<std::uint32_t> text_ends_;
};

// The rows' order sorted by `keys`: numbers before texts, texts in the
// collation of `locale` (an "Ä" with the "A"s), ties in the written order,
// and the last keys last whichever the direction. Each entry is a row's
// place in the written order. `progress` (may be null) counts the texts
// collated and may cancel.
std::vector<std::uint32_t> SortOrder(const SortKeys& keys, bool descending, const QLocale& locale,
                                     Progress* progress = nullptr);

}  // namespace ui
