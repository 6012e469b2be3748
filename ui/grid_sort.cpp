// SPDX-License-Identifier: MIT
#include "ui/grid_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>

#include "ui/grid_sort_collation.h"
#include "ui/grid_sort_keyed.h"
#include "ui/large_pages.h"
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

// A number's row and its place in the order as an integer: the bits of a
// double compare as unsigned once a positive one has its sign bit set and
// a negative one all its bits flipped; flipped again, the greater first.
struct NumberRow {
  std::uint64_t key;
  std::uint32_t row;
};

std::uint64_t OrderOf(double value, bool descending) {
  // -0 and 0 are one number.
  const auto bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
  constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
  const std::uint64_t key = (bits & kSign) != 0 ? ~bits : bits | kSign;
  return descending ? ~key : key;
}

// Orders `numbers` by key, equal keys in the order given: a radix sort, 11
// bits a pass from the lowest, each pass stable; a pass is left out where
// every key has the same digit.
void SortNumbers(std::vector<NumberRow>& numbers, Progress* progress) {
  constexpr int kDigitBits = 11;
  constexpr int kPasses = 6;  // 66 bits
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  const auto digit = [](std::uint64_t key, int pass) {
    return static_cast<std::size_t>(key >> (pass * kDigitBits)) & (kDigits - 1);
  };
  std::vector<std::array<std::size_t, kDigits>> counts(kPasses);
  for (const NumberRow& number : numbers) {
    for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][digit(number.key, pass)];
  }
  std::vector<NumberRow> sorted;
  for (int pass = 0; pass < kPasses; ++pass) {
    std::array<std::size_t, kDigits>& count = counts[pass];
    if (std::find(count.begin(), count.end(), numbers.size()) != count.end()) continue;
    if (progress != nullptr) progress->ThrowIfCancelled();
    if (sorted.empty()) {
      sorted.reserve(numbers.size());
      PreferLargePages(sorted.data(), numbers.size() * sizeof(NumberRow));
      sorted.resize(numbers.size());
    }
    std::size_t place = 0;
    for (std::size_t& at : count) place += std::exchange(at, place);
    for (const NumberRow& number : numbers) sorted[count[digit(number.key, pass)]++] = number;
    numbers.swap(sorted);
  }
}

// Adds to `order` the rows of the texts in collation order, ties in
// written order; groups of texts that collate alike in reverse when
// `descending`. Both cores make half of the keys' first chunks each, then
// each sorts the keys on one side of a split.
void AddCollatedRows(const TextList& texts, const std::vector<std::uint32_t>& rows, bool descending,
                     const QLocale& locale, Progress* progress, std::vector<std::uint32_t>& order) {
  if (texts.Size() == 0) return;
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
  for (const KeyChunk& item : items) order.push_back(rows[item.id]);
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
  std::vector<NumberRow> numbers;
  numbers.reserve(keys.numbers_.size());
  PreferLargePages(numbers.data(), numbers.capacity() * sizeof(NumberRow));
  std::vector<std::uint32_t> text_rows;
  text_rows.reserve(keys.text_ends_.size());
  PreferLargePages(text_rows.data(), text_rows.capacity() * sizeof(std::uint32_t));
  std::vector<std::uint32_t> last_rows;
  for (std::size_t row = 0; row < keys.Size(); ++row) {
    const auto at = static_cast<std::uint32_t>(row);
    switch (keys.kinds_[row]) {
      case SortKeys::kNumber:
        numbers.push_back({OrderOf(keys.numbers_[numbers.size()], descending), at});
        break;
      case SortKeys::kText:
        text_rows.push_back(at);
        break;
      case SortKeys::kLast:
        last_rows.push_back(at);
        break;
    }
  }
  SortNumbers(numbers, progress);
  std::vector<std::uint32_t> order;
  order.reserve(keys.Size());
  PreferLargePages(order.data(), order.capacity() * sizeof(std::uint32_t));
  const auto add_numbers = [&] {
    for (const NumberRow& number : numbers) order.push_back(number.row);
  };
  // Numbers before texts, as a spreadsheet sorts; the last either way last.
  if (!descending) add_numbers();
  AddCollatedRows(TextList{keys.text_bytes_, keys.text_ends_}, text_rows, descending, locale,
                  progress, order);
  if (descending) add_numbers();
  order.insert(order.end(), last_rows.begin(), last_rows.end());
  return order;
}

}  // namespace ui
