// SPDX-License-Identifier: MIT
#include "tablescope/format_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace tablescope {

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

// Exact as doubles, so a value scaled by one of them is rounded once.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// std::to_chars never consults the process locale, which Qt sets from the
// environment; the user's separator is put in afterwards. It is the
// reference for every text, and the fallback of the quick forms below.
std::string_view Written(CText& buffer, double value, std::chars_format format, int precision) {
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

// `value` times 10^scale, rounded once.
bool Scaled(double value, int scale, double& product) {
  if (scale > kLargestExactPower || scale < -kLargestExactPower) return false;
  product = scale >= 0 ? value * kPowersOfTen[scale] : value / kPowersOfTen[-scale];
  return true;
}

// The nearest whole number. False for a product within a hair of a half,
// where the exact decimal value might round the other way: a product rounded
// once is off the exact one by far less than the margin kept here, so every
// other product rounds as to_chars rounds the exact value.
bool Rounded(double product, std::uint32_t& rounded) {
  const double whole = std::floor(product);
  const double fraction = product - whole;
  if (std::abs(fraction - 0.5) < 1e-6) return false;
  rounded = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

char* PutDigits(char* out, std::uint32_t number, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
  return out + count;
}

// `value`, at least 10^(2 - decimals), with that many decimals: what
// to_chars writes, without its general digit generation.
std::string_view Fixed(CText& buffer, double value, int decimals) {
  double product = 0;
  std::uint32_t rounded = 0;
  if (!Scaled(value, decimals, product) || !Rounded(product, rounded)) {
    return Written(buffer, value, std::chars_format::fixed, decimals);
  }
  const auto unit = static_cast<std::uint32_t>(kPowersOfTen[decimals]);
  const std::uint32_t whole = rounded / unit;
  char* at = PutDigits(buffer.data(), whole,
                       whole >= 1000  ? 4
                       : whole >= 100 ? 3
                       : whole >= 10  ? 2
                                      : 1);
  if (decimals > 0) {
    *at++ = '.';
    at = PutDigits(at, rounded % unit, decimals);
  }
  return std::string_view(buffer.data(), static_cast<std::size_t>(at - buffer.data()));
}

// Three significant digits and the exponent, the letter written as 'E'.
std::string_view Scientific(CText& buffer, double value) {
  const double magnitude = std::abs(value);
  // The power of ten is floor(log10), which is this estimate or one more.
  int exponent = std::isnormal(value)
                     ? static_cast<int>(std::floor(std::ilogb(magnitude) * 0.30102999566398120))
                     : 0;
  double product = 0;
  std::uint32_t mantissa = 0;
  bool quick = std::isnormal(value) && Scaled(magnitude, 2 - exponent, product);
  if (quick && product >= 1000) quick = Scaled(magnitude, 2 - ++exponent, product);
  quick = quick && Rounded(product, mantissa) && mantissa >= 100 && mantissa <= 1000;
  // Rounded up to the next power of ten.
  if (mantissa == 1000) {
    mantissa = 100;
    ++exponent;
  }
  if (!quick) {
    const std::string_view text = Written(buffer, value, std::chars_format::scientific, 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (buffer[i] == 'e') buffer[i] = 'E';
    }
    return text;
  }
  char* at = buffer.data();
  if (value < 0) *at++ = '-';
  *at++ = static_cast<char>('0' + mantissa / 100);
  *at++ = '.';
  at = PutDigits(at, mantissa % 100, 2);
  *at++ = 'E';
  *at++ = exponent < 0 ? '-' : '+';
  const auto power = static_cast<std::uint32_t>(std::abs(exponent));
  at = PutDigits(at, power, power >= 100 ? 3 : 2);
  return std::string_view(buffer.data(), static_cast<std::size_t>(at - buffer.data()));
}

// The band is chosen on the value as read, before rounding: 9.996 stays in
// the two-decimal band and shows "10.00".
std::string_view CoreText(CText& buffer, double value) {
  if (value >= 1000) return Scientific(buffer, value);
  if (value >= 100) return Fixed(buffer, value, 0);
  if (value >= 10) return Fixed(buffer, value, 1);
  if (value >= 1) return Fixed(buffer, value, 2);
  if (value >= 0.1) return Fixed(buffer, value, 3);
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
  CText buffer;
  const std::string_view text = CoreText(buffer, value);
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::size_t blanks = kCellWidth - std::min(kCellWidth, text.size());
  if (decimal_separator.size() == 1) {
    // The usual separator takes the point's place: one copy into `out`.
    std::array<char, kCellWidth + std::tuple_size_v<CText>> padded;
    const std::size_t length = std::min(text.size(), std::tuple_size_v<CText>);
    std::fill_n(padded.data(), blanks, ' ');
    std::copy_n(text.data(), length, padded.data() + blanks);
    if (point < length) padded[blanks + point] = decimal_separator.front();
    out.assign(padded.data(), blanks + length);
    return;
  }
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

}  // namespace tablescope
