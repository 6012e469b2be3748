#include "browser/format_number.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace browser {

namespace {
constexpr double kMissing = -9;
constexpr std::size_t kCellWidth = 10;
// Zero is a fixed text, not a formatted number: it keeps its point under
// every locale.
constexpr std::string_view kZeroText = "      0.00";
constexpr std::string_view kMissingText = "       N/A";

// Longer than any number to_chars writes with at most three decimals or
// two in the mantissa, the exponent's letter and sign included.
using CText = std::array<char, 32>;

// std::to_chars never consults the process locale, which Qt sets from the
// environment; the user's separator is put in afterwards.
std::string_view Written(CText& buffer, double value, std::chars_format format, int precision) {
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

std::string_view Scientific(CText& buffer, double value) {
  const std::string_view text = Written(buffer, value, std::chars_format::scientific, 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (buffer[i] == 'e') buffer[i] = 'E';
  }
  return text;
}

// The band is chosen on the value as read, before rounding: 9.996 stays in
// the two-decimal band and shows "10.00".
std::string_view CoreText(CText& buffer, double value) {
  if (value >= 1000) return Scientific(buffer, value);
  if (value >= 100) return Written(buffer, value, std::chars_format::fixed, 0);
  if (value >= 10) return Written(buffer, value, std::chars_format::fixed, 1);
  if (value >= 1) return Written(buffer, value, std::chars_format::fixed, 2);
  if (value >= 0.1) return Written(buffer, value, std::chars_format::fixed, 3);
  return Scientific(buffer, value);
}
}  // namespace

// Padding counts characters of the C text, where the point is one
// character, so it is right whatever the separator's length in bytes.
void FormatNumberInto(std::string& out, double value, std::string_view decimal_separator) {
  if (value == kMissing) {
    out.assign(kMissingText);
    return;
  }
  if (value == 0) {
    out.assign(kZeroText);
    return;
  }
  CText buffer{};
  const std::string_view text = CoreText(buffer, value);
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::size_t blanks = kCellWidth - std::min(kCellWidth, text.size());
  const std::size_t after_point = point < text.size() ? text.size() - point - 1 : 0;
  out.resize(blanks + point + (point < text.size() ? decimal_separator.size() : 0) + after_point);
  char* at = out.data();
  at = std::fill_n(at, blanks, ' ');
  at = std::copy_n(text.data(), point, at);
  if (point < text.size()) {
    at = std::copy(decimal_separator.begin(), decimal_separator.end(), at);
    std::copy_n(text.data() + point + 1, after_point, at);
  }
}

std::string FormatNumber(double value, std::string_view decimal_separator) {
  std::string text;
  FormatNumberInto(text, value, decimal_separator);
  return text;
}

}  // namespace browser
