// SPDX-License-Identifier: MIT
#include "ui/grid_sort.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

#include "ui/grid_sort_collation.h"
#include "ui/grid_sort_keyed.h"
#include "ui/grid_sort_memory.h"
#include "ui/off_thread.h"
#include "ui/padded_text.h"
#include "ui/work_progress.h"

namespace ui {

namespace {
// Room for a text column's bytes taken ahead: more than most names need.
constexpr std::size_t kTextBytesGuess = 32;
// Runs `first` here and `second` on the other core, and waits for both.
// Should `first` throw, the other's end is still waited for.
template <typename First, typename Second>
void InTwo(First first, Second second) {
  OffThread<void> other;
  other.Start(std::move(second));
  first();
  other.Wait();
}

// The rows of the texts in collation order, ties in written order; groups
// of texts that collate alike in reverse when `descending`. Both cores
// make half of the keys' first chunks each, then each sorts the keys on
// one side of a split.
std::vector<std::uint32_t> CollatedRows(const TextList& texts,
                                        const std::vector<std::uint32_t>& rows, bool descending,
                                        const QLocale& locale, Progress* progress) {
  if (texts.Size() == 0) return {};
  TextKeys keys(locale, texts, 2);
  std::vector<KeyChunk> items;
  items.reserve(texts.Size());
  PreferLargePages(items.data(), texts.Size() * sizeof(KeyChunk));
  items.resize(texts.Size());
  const std::span<KeyChunk> all(items);
  const std::size_t half = keys.PartBegin(1);
  InTwo([&] { keys.Make(0, all.first(half), progress); },
        [&] { keys.Make(1, all.subspan(half), progress); });
  const std::size_t split = SplitInTwo(all, descending);
  InTwo([&] { SortByKeys(all.first(split), keys, descending, progress); },
        [&] { SortByKeys(all.subspan(split), keys, descending, progress); });
  if (progress != nullptr) progress->ThrowIfCancelled();
  std::vector<std::uint32_t> sorted;
  sorted.reserve(items.size());
  for (const KeyChunk& item : items) sorted.push_back(rows[item.id]);
  return sorted;
}
}  // namespace

void SortKeys::Reserve(std::size_t rows) {
  kinds_.reserve(rows);
  // Room only: no memory is written before a key is added.
  numbers_.reserve(rows);
  text_ends_.reserve(rows);
  text_bytes_.reserve(rows * kTextBytesGuess);
  PreferLargePages(numbers_.data(), numbers_.capacity() * sizeof(double));
  PreferLargePages(text_ends_.data(), text_ends_.capacity() * sizeof(std::uint32_t));
  PreferLargePages(text_bytes_.data(), text_bytes_.capacity());
}

void SortKeys::AddNumber(double value) {
  if (std::isnan(value)) return AddLast();
  kinds_.push_back(kNumber);
  numbers_.push_back(value);
}

void SortKeys::AddText(std::string_view utf8) {
  if (text_bytes_.size() + utf8.size() > UINT32_MAX) {
    throw std::length_error("The column holds too much text to sort.");
  }
  kinds_.push_back(kText);
  text_bytes_.append(utf8);
  text_ends_.push_back(static_cast<std::uint32_t>(text_bytes_.size()));
}

void SortKeys::AddLast() {
  kinds_.push_back(kLast);
}

void SortKeys::AddCell(std::string_view text) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty() || trimmed == "N/A") return AddLast();
  double value = 0;
  const char* const end = trimmed.data() + trimmed.size();
  // from_chars takes no plus sign; a number written with one is still one.
  const char* const start = trimmed.front() == '+' ? trimmed.data() + 1 : trimmed.data();
  const auto [stop, error] = std::from_chars(start, end, value);
  if (error == std::errc() && stop == end) return AddNumber(value);
  AddText(text);
}

std::vector<std::uint32_t> SortOrder(const SortKeys& keys, bool descending, const QLocale& locale,
                                     Progress* progress) {
  struct Number {
    double value;
    std::uint32_t row;
  };
  std::vector<Number> numbers;
  std::vector<std::uint32_t> text_rows;
  std::vector<std::uint32_t> last_rows;
  for (std::size_t row = 0; row < keys.Size(); ++row) {
    const auto at = static_cast<std::uint32_t>(row);
    switch (keys.kinds_[row]) {
      case SortKeys::kNumber:
        numbers.push_back({keys.numbers_[numbers.size()], at});
        break;
      case SortKeys::kText:
        text_rows.push_back(at);
        break;
      case SortKeys::kLast:
        last_rows.push_back(at);
        break;
    }
  }
  // Every entry differs in its row, so the sort keeps ties in written order
  // without being a stable one.
  std::sort(numbers.begin(), numbers.end(), [descending](const Number& a, const Number& b) {
    if (a.value != b.value) return descending ? a.value > b.value : a.value < b.value;
    return a.row < b.row;
  });
  const std::vector<std::uint32_t> texts = CollatedRows(TextList{keys.text_bytes_, keys.text_ends_},
                                                        text_rows, descending, locale, progress);
  std::vector<std::uint32_t> order;
  order.reserve(keys.Size());
  const auto add_numbers = [&] {
    for (const Number& number : numbers) order.push_back(number.row);
  };
  // Numbers before texts, as a spreadsheet sorts; the last either way last.
  if (!descending) add_numbers();
  order.insert(order.end(), texts.begin(), texts.end());
  if (descending) add_numbers();
  order.insert(order.end(), last_rows.begin(), last_rows.end());
  return order;
}

}  // namespace ui
