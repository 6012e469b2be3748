// SPDX-License-Identifier: MIT
#include "ui/grid_sort.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "files/codepage.h"
#include "ui/off_thread.h"
#include "ui/padded_text.h"
#include "ui/work_progress.h"

namespace ui {

namespace {
constexpr std::size_t kCancelCheckEvery = 4096;

void CheckCancel(Progress* progress, std::size_t done) {
  if (progress != nullptr && done % kCancelCheckEvery == 0) progress->ThrowIfCancelled();
}

// The texts of a column, end to end.
struct TextList {
  const std::string& bytes;
  const std::vector<std::size_t>& ends;

  std::size_t Size() const { return ends.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(bytes).substr(begin, ends[i] - begin);
  }
};

using Collator = std::unique_ptr<UCollator, decltype(&ucol_close)>;

// The collator QCollator uses for `locale`, with its default settings; one
// for each thread. Its keys are read as bytes: a key compares without a
// call to the collator.
Collator OpenCollator(const QLocale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(locale.name().toUtf8().constData(), &status), &ucol_close);
  if (U_FAILURE(status)) throw std::runtime_error("There is no collation for the user's locale.");
  return collator;
}

// A text's collation key, whose bytes compare as the texts collate. Its
// first 16 bytes stand in the entry: most texts differ there, so a sort
// mostly compares integers.
struct CollatedText {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::uint32_t offset = 0;  // of the whole key in the keys' bytes
  std::uint32_t size = 0;
  std::uint32_t row = 0;
};
constexpr std::size_t kPrefixBytes = 16;

// Bytes written through a pointer into room grown ahead, never cleared
// first: a million keys are written into it.
class KeyBytes {
 public:
  std::uint8_t* Room(std::size_t size) {
    if (used_ + size > capacity_) {
      const std::size_t capacity = std::max(capacity_ * 2, used_ + size);
      std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[capacity]);
      if (used_ > 0) std::memcpy(bytes.get(), bytes_.get(), used_);
      bytes_ = std::move(bytes);
      capacity_ = capacity;
    }
    return bytes_.get() + used_;
  }
  void Used(std::size_t size) { used_ += size; }
  std::size_t Size() const { return used_; }
  const std::uint8_t* Data() const { return bytes_.get(); }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// The collator's order of texts of ASCII alone, made without it: where
// the locale tailors no ASCII letter and the collator has its default
// settings, each such character has one weight per level, so a key of its
// primary weights, a 0 and its tertiary weights orders texts as the
// collator's key does, at a hundredth of the cost.
class AsciiCollation {
 public:
  static std::optional<AsciiCollation> Of(const UCollator& collator);
  // Writes the key of `text` (ASCII) to `out`, room for 2 * size + 1.
  std::size_t Key(std::string_view text, std::uint8_t* out) const {
    std::uint8_t* at = out;
    for (const char c : text) {
      const std::uint8_t primary = primary_[static_cast<unsigned char>(c)];
      if (primary != 0) *at++ = primary;
    }
    *at++ = 0;
    for (const char c : text) {
      if (primary_[static_cast<unsigned char>(c)] != 0) {
        *at++ = tertiary_[static_cast<unsigned char>(c)];
      }
    }
    return static_cast<std::size_t>(at - out);
  }

 private:
  std::array<std::uint8_t, 128> primary_{};   // 0: ignored at every level
  std::array<std::uint8_t, 128> tertiary_{};  // among characters of one primary
};

// The entry of a key written at `offset` of the keys' bytes.
CollatedText KeyAt(const std::uint8_t* key, std::size_t size, std::size_t offset,
                   std::uint32_t row) {
  CollatedText entry;
  for (std::size_t b = 0; b < kPrefixBytes; ++b) {
    const unsigned byte = b < size ? key[b] : 0U;
    (b < 8 ? entry.high : entry.low) = (b < 8 ? entry.high : entry.low) << 8 | byte;
  }
  entry.offset = static_cast<std::uint32_t>(offset);
  entry.size = static_cast<std::uint32_t>(size);
  entry.row = row;
  return entry;
}

std::string SortKeyOf(const UCollator& collator, const UChar* text, int32_t length) {
  std::string key(64, '\0');
  const int32_t size =
      ucol_getSortKey(&collator, text, length, reinterpret_cast<uint8_t*>(key.data()), 64);
  key.resize(static_cast<std::size_t>(std::min(size, 64)));
  return key;
}

std::optional<AsciiCollation> AsciiCollation::Of(const UCollator& collator) {
  UErrorCode status = U_ZERO_ERROR;
  const auto setting = [&](UColAttribute attribute) {
    return ucol_getAttribute(&collator, attribute, &status);
  };
  if (setting(UCOL_STRENGTH) != UCOL_TERTIARY ||
      setting(UCOL_ALTERNATE_HANDLING) != UCOL_NON_IGNORABLE ||
      setting(UCOL_CASE_LEVEL) != UCOL_OFF || setting(UCOL_NUMERIC_COLLATION) != UCOL_OFF ||
      U_FAILURE(status)) {
    return std::nullopt;
  }
  const std::unique_ptr<USet, decltype(&uset_close)> tailored(
      ucol_getTailoredSet(&collator, &status), &uset_close);
  if (U_FAILURE(status)) return std::nullopt;
  for (int32_t item = 0; item < uset_getItemCount(tailored.get()); ++item) {
    UChar32 start = 0;
    UChar32 end = 0;
    UChar string[8];
    const int32_t length = uset_getItem(tailored.get(), item, &start, &end, string, 8, &status);
    if (length == 0 ? start < 0x80 : string[0] < 0x80) return std::nullopt;
  }
  // Each character's key, and the part before its first level separator.
  struct Weights {
    std::string primary;
    std::string whole;
    int c;
  };
  std::vector<Weights> weights;
  const std::string ignored = SortKeyOf(collator, nullptr, 0);
  AsciiCollation ascii;
  for (int c = 0; c < 128; ++c) {
    const auto text = static_cast<UChar>(c);
    std::string whole = SortKeyOf(collator, &text, 1);
    std::string primary = whole.substr(0, whole.find('\x01'));
    if (primary.empty()) {
      // Only what no level sees can be left out of the key.
      if (whole != ignored) return std::nullopt;
      continue;
    }
    weights.push_back({std::move(primary), std::move(whole), c});
  }
  std::sort(weights.begin(), weights.end(), [](const Weights& a, const Weights& b) {
    return a.primary != b.primary ? a.primary < b.primary : a.whole < b.whole;
  });
  std::uint8_t primary = 0;
  std::uint8_t tertiary = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (i == 0 || weights[i].primary != weights[i - 1].primary) {
      ++primary;
      tertiary = 0;
    }
    if (i == 0 || weights[i].whole != weights[i - 1].whole) ++tertiary;
    ascii.primary_[static_cast<std::size_t>(weights[i].c)] = primary;
    ascii.tertiary_[static_cast<std::size_t>(weights[i].c)] = tertiary;
  }
  return ascii;
}

std::vector<CollatedText> CollationKeys(const TextList& texts,
                                        const std::vector<std::uint32_t>& rows, std::size_t first,
                                        std::size_t last, const QLocale& locale,
                                        const AsciiCollation* ascii, KeyBytes& bytes,
                                        Progress* progress) {
  const Collator collator = OpenCollator(locale);
  std::vector<CollatedText> keys;
  keys.reserve(last - first);
  std::vector<UChar> utf16;
  for (std::size_t i = first; i < last; ++i) {
    CheckCancel(progress, i);
    const std::string_view text = texts[i];
    if (ascii != nullptr) {
      std::uint8_t* const room = bytes.Room(text.size() * 2 + 1);
      const std::size_t size = ascii->Key(text, room);
      keys.push_back(KeyAt(room, size, bytes.Size(), rows[i]));
      bytes.Used(size);
      continue;
    }
    if (utf16.size() < text.size() + 1) utf16.resize(text.size() * 2 + 16);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    auto room = static_cast<int32_t>(text.size() * 4 + 32);
    int32_t size = ucol_getSortKey(collator.get(), utf16.data(), length,
                                   bytes.Room(static_cast<std::size_t>(room)), room);
    if (size > room) {
      size = ucol_getSortKey(collator.get(), utf16.data(), length,
                             bytes.Room(static_cast<std::size_t>(size)), size);
    }
    keys.push_back(KeyAt(bytes.Room(0), static_cast<std::size_t>(size), bytes.Size(), rows[i]));
    bytes.Used(static_cast<std::size_t>(size));
  }
  return keys;
}

// Compares two keys past their prefixes; 0 when the texts collate alike.
int CompareRest(const std::uint8_t* bytes, const CollatedText& a, const CollatedText& b) {
  const std::size_t common = std::min(a.size, b.size);
  if (common > kPrefixBytes) {
    const int compared = std::memcmp(bytes + a.offset + kPrefixBytes,
                                     bytes + b.offset + kPrefixBytes, common - kPrefixBytes);
    if (compared != 0) return compared;
  }
  return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

int Compare(const std::uint8_t* bytes, const CollatedText& a, const CollatedText& b) {
  if (a.high != b.high) return a.high < b.high ? -1 : 1;
  if (a.low != b.low) return a.low < b.low ? -1 : 1;
  return CompareRest(bytes, a, b);
}

// The rows of the texts in collation order, ties in written order; groups
// of texts that collate alike in reverse when `descending`.
std::vector<std::uint32_t> CollatedRows(const TextList& texts,
                                        const std::vector<std::uint32_t>& rows, bool descending,
                                        const QLocale& locale, Progress* progress) {
  const std::size_t half = texts.Size() / 2;
  // Collating is most of a sort of texts: half of it runs on the other core.
  const std::optional<AsciiCollation> ascii =
      files::IsAscii(texts.bytes) ? AsciiCollation::Of(*OpenCollator(locale)) : std::nullopt;
  const AsciiCollation* const fast = ascii ? &*ascii : nullptr;
  KeyBytes second_bytes;
  OffThread<std::vector<CollatedText>> second;
  second.Start([&] {
    return CollationKeys(texts, rows, half, texts.Size(), locale, fast, second_bytes, progress);
  });
  KeyBytes bytes;
  std::vector<CollatedText> keys;
  std::exception_ptr failed;
  try {
    keys = CollationKeys(texts, rows, 0, half, locale, fast, bytes, progress);
  } catch (...) {
    failed = std::current_exception();
  }
  std::vector<CollatedText> rest = second.Wait();
  if (failed) std::rethrow_exception(failed);
  const auto shift = static_cast<std::uint32_t>(bytes.Size());
  // Texts ranked without the collator leave a half with no key bytes, and
  // an empty buffer has no memory to copy from.
  if (second_bytes.Size() != 0) {
    std::memcpy(bytes.Room(second_bytes.Size()), second_bytes.Data(), second_bytes.Size());
    bytes.Used(second_bytes.Size());
  }
  for (CollatedText& key : rest) key.offset += shift;
  keys.insert(keys.end(), rest.begin(), rest.end());

  const std::uint8_t* const data = bytes.Data();
  // By the prefixes first, which touches no key bytes; then each run of
  // one prefix by the rest of its keys.
  std::sort(keys.begin(), keys.end(), [](const CollatedText& a, const CollatedText& b) {
    if (a.high != b.high) return a.high < b.high;
    return a.low != b.low ? a.low < b.low : a.row < b.row;
  });
  for (auto run = keys.begin(); run != keys.end();) {
    auto end = run + 1;
    while (end != keys.end() && end->high == run->high && end->low == run->low) ++end;
    if (end - run > 1) {
      std::sort(run, end, [data](const CollatedText& a, const CollatedText& b) {
        const int compared = CompareRest(data, a, b);
        return compared != 0 ? compared < 0 : a.row < b.row;
      });
    }
    run = end;
  }
  if (progress != nullptr) progress->ThrowIfCancelled();
  std::vector<std::uint32_t> sorted;
  sorted.reserve(keys.size());
  if (!descending) {
    for (const CollatedText& key : keys) sorted.push_back(key.row);
    return sorted;
  }
  std::size_t end = keys.size();
  while (end > 0) {
    std::size_t begin = end - 1;
    while (begin > 0 && Compare(data, keys[begin - 1], keys[begin]) == 0) --begin;
    for (std::size_t i = begin; i < end; ++i) sorted.push_back(keys[i].row);
    end = begin;
  }
  return sorted;
}
}  // namespace

void SortKeys::Reserve(std::size_t rows) {
  kinds_.reserve(rows);
  values_.reserve(rows);
}

void SortKeys::AddNumber(double value) {
  if (std::isnan(value)) return AddLast();
  kinds_.push_back(kNumber);
  values_.push_back(value);
}

void SortKeys::AddText(std::string_view utf8) {
  kinds_.push_back(kText);
  values_.push_back(0);
  text_bytes_.append(utf8);
  text_ends_.push_back(text_bytes_.size());
}

void SortKeys::AddLast() {
  kinds_.push_back(kLast);
  values_.push_back(0);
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
        numbers.push_back({keys.values_[row], at});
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
