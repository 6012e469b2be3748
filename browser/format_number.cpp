#include "browser/format_number.h"

#include <array>
#include <charconv>

namespace browser {

namespace {
constexpr double kMissing = -9;
constexpr std::size_t kCellWidth = 10;
// Zero is a fixed text, not a formatted number: it keeps its point under
// every locale.
constexpr std::string_view kZeroText = "      0.00";
constexpr std::string_view kMissingText = "N/A";

// std::to_chars never consults the process locale, which Qt sets from the
// environment; the user's separator is put in afterwards.
std::string CText(double value, std::chars_format format, int precision) {
  std::array<char, 32> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  return std::string(buffer.data(), result.ptr);
}

std::string Scientific(double value) {
  std::string text = CText(value, std::chars_format::scientific, 2);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

// The band is chosen on the value as read, before rounding: 9.996 stays in
// the two-decimal band and shows "10.00".
std::string CoreText(double value) {
  if (value >= 1000) return Scientific(value);
  if (value >= 100) return CText(value, std::chars_format::fixed, 0);
  if (value >= 10) return CText(value, std::chars_format::fixed, 1);
  if (value >= 1) return CText(value, std::chars_format::fixed, 2);
  if (value >= 0.1) return CText(value, std::chars_format::fixed, 3);
  return Scientific(value);
}

std::string WithSeparator(const std::string& text, std::string_view separator) {
  const auto point = text.find('.');
  if (point == std::string::npos) return text;
  std::string swapped = text.substr(0, point);
  swapped += separator;
  swapped += text.substr(point + 1);
  return swapped;
}

// Counts characters of the C text, where the point is one character, so
// padding is right whatever the separator's length in bytes.
std::string RightAligned(const std::string& text) {
  if (text.size() >= kCellWidth) return text;
  return std::string(kCellWidth - text.size(), ' ') + text;
}
}  // namespace

std::string FormatNumber(double value, std::string_view decimal_separator) {
  if (value == kMissing) return RightAligned(std::string(kMissingText));
  if (value == 0) return std::string(kZeroText);
  return WithSeparator(RightAligned(CoreText(value)), decimal_separator);
}

}  // namespace browser
