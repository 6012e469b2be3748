// SPDX-License-Identifier: MIT
#include "dbf/dbf_value.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace dbf {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Digits and decimals within these bounds are exact as doubles, so their
// quotient is the correctly rounded value, the one from_chars gives.
constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

constexpr std::size_t kWord = sizeof(std::uint64_t);

// The eight bytes at `bytes` with every blank turned to zero.
std::uint64_t NonBlankBits(const char* bytes) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020u;
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word ^ kBlanks;
}

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// How many of the eight bytes at `bytes` are blanks before the first other
// byte, and after the last.
std::size_t BlanksAtStart(const char* bytes) {
  const std::uint64_t bits = NonBlankBits(bytes);
  if (bits == 0) return kWord;
  return static_cast<std::size_t>(kLittleEndian ? std::countr_zero(bits) : std::countl_zero(bits)) /
         CHAR_BIT;
}
std::size_t BlanksAtEnd(const char* bytes) {
  const std::uint64_t bits = NonBlankBits(bytes);
  if (bits == 0) return kWord;
  return static_cast<std::size_t>(kLittleEndian ? std::countl_zero(bits) : std::countr_zero(bits)) /
         CHAR_BIT;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// Eight bytes at a time where there are eight, counting the blanks at the
// word's end in a few instructions, then byte by byte: find_first_not_of
// looks each byte up in a set, which shows in a walk that trims every field
// of a million records, and names and numbers stand in runs of blanks.
std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end >= kWord) {
    const std::size_t blanks = BlanksAtEnd(text.data() + end - kWord);
    end -= blanks;
    if (blanks < kWord) return text.substr(0, end);
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string_view TrimBlanks(std::string_view text) {
  text = TrimTrailingBlanks(text);
  std::size_t first = 0;
  while (first + kWord <= text.size()) {
    const std::size_t blanks = BlanksAtStart(text.data() + first);
    first += blanks;
    if (blanks < kWord) return text.substr(first);
  }
  while (first < text.size() && text[first] == ' ') ++first;
  return text.substr(first);
}

bool IsBlank(std::string_view raw) {
  return TrimTrailingBlanks(raw).empty();
}

// One pass checks the grammar by hand (from_chars also takes "inf", "nan"
// and hexadecimal forms that no dBASE writer produces) and gathers the
// digits. With at most 15 digits and 22 decimals, digits / 10^decimals is
// exactly what from_chars gives, as both operands are exact doubles and the
// division rounds once; only longer numbers and exponents take from_chars.
DbfParse ParseDbfNumber(std::string_view raw, double& value) {
  std::string_view text = TrimBlanks(raw);
  if (text.empty()) return DbfParse::kNull;
  const bool negative = text.front() == '-';
  std::size_t at = negative || text.front() == '+' ? 1 : 0;
  // Past 15 digits the sum wraps, but it is used only up to 15.
  std::uint64_t digits = 0;
  const auto take_digits = [&] {
    const std::size_t first = at;
    for (; at < text.size(); ++at) {
      const auto digit = static_cast<unsigned>(text[at] - '0');
      if (digit > 9) break;
      digits = digits * 10 + digit;
    }
    return static_cast<int>(at - first);
  };
  int digit_count = take_digits();
  int decimals = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    decimals = take_digits();
    digit_count += decimals;
  }
  if (digit_count == 0) return DbfParse::kInvalid;
  bool exponent = false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    exponent = true;
    if (++at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent_end = SkipDigits(text, at);
    if (exponent_end == at) return DbfParse::kInvalid;
    at = exponent_end;
  }
  if (at != text.size()) return DbfParse::kInvalid;

  if (!exponent && digit_count <= kExactDigits && decimals < std::ssize(kPowersOfTen)) {
    value = static_cast<double>(digits) / kPowersOfTen[decimals];
    if (negative) value = -value;
    return DbfParse::kValue;
  }
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? DbfParse::kValue
                                                                  : DbfParse::kInvalid;
}

DbfParse ParseDbfDate(std::string_view raw, DbfDate& date) {
  if (IsBlank(raw) || raw == "00000000") return DbfParse::kNull;
  if (raw.size() != 8 || SkipDigits(raw, 0) != 8) return DbfParse::kInvalid;
  const int year = DigitsValue(raw.substr(0, 4));
  const int month = DigitsValue(raw.substr(4, 2));
  const int day = DigitsValue(raw.substr(6, 2));
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return DbfParse::kInvalid;
  }
  date = {year, month, day};
  return DbfParse::kValue;
}

DbfParse ParseDbfLogical(std::string_view raw, bool& value) {
  const std::string_view text = TrimBlanks(raw);
  if (text.empty() || text == "?") return DbfParse::kNull;
  if (text.size() != 1) return DbfParse::kInvalid;
  switch (text.front()) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
      value = true;
      return DbfParse::kValue;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      value = false;
      return DbfParse::kValue;
    default:
      return DbfParse::kInvalid;
  }
}

std::string DbfTypeDescription(char type) {
  switch (type) {
    case 'C':
      return "a character field";
    case 'N':
      return "a numeric field";
    case 'F':
      return "a float field";
    case 'D':
      return "a date field";
    case 'L':
      return "a logical field";
    case 'M':
      return "a memo field";
    case 'B':
      return "a binary field";
    case 'G':
      return "a general (OLE) field";
    default:
      return std::string("a field of type '") + type + "'";
  }
}

std::string HexByte(std::uint8_t byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace dbf
