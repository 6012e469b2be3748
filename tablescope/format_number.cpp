// SPDX-License-Identifier: MIT
#include "tablescope/format_number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tablescope {

namespace {
constexpr double kMissing = -9;
constexpr std::size_t kCellWidth = 10;
// Zero is a fixed text, not a formatted number: it keeps its point under
// every locale.
constexpr std::string_view kZeroText = "      0.00";
constexpr std::string_view kMissingText = "       N/A";

// Exact as doubles, so a value scaled by one of them is rounded once.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// `value` times 10^scale, rounded once, and which way the rounding went:
// the exact product less the one returned, by its sign. A power of ten up
// to 10^22 is exact, and so is the remainder FMA gives for a product or a
// quotient rounded once.
bool Scaled(double value, int scale, double& product, double& remainder) {
  if (scale > kLargestExactPower || scale < -kLargestExactPower) return false;
  if (scale >= 0) {
    product = value * kPowersOfTen[scale];
    remainder = std::fma(value, kPowersOfTen[scale], -product);
  } else {
    product = value / kPowersOfTen[-scale];
    remainder = std::fma(-product, kPowersOfTen[-scale], value);
  }
  return true;
}

// The whole number nearest to the exact product, a half to the even one, as
// to_chars rounds: `product` is below 2^32 and positive, `remainder` says on
// which side of it the exact product stands. A cast, not std::floor, which
// without SSE 4.1 is a call into the maths library for each of millions of
// cells.
std::uint32_t Rounded(double product, double remainder) {
  const auto whole = static_cast<std::uint32_t>(product);
  const double fraction = product - static_cast<double>(whole);
  if (fraction != 0.5) return whole + (fraction > 0.5 ? 1 : 0);
  if (remainder != 0) return whole + (remainder > 0 ? 1 : 0);
  return whole + (whole % 2);
}

// The largest exponent of ten whose power is at most `value` (positive and
// normal), or one less: log10(2) times the binary exponent, rounded down.
int DecimalExponentEstimate(double value) {
  constexpr int kExponentBias = 1023;
  constexpr int kMantissaBits = 52;
  constexpr std::uint64_t kExponentMask = 0x7FF;
  const int binary =
      static_cast<int>((std::bit_cast<std::uint64_t>(value) >> kMantissaBits) & kExponentMask) -
      kExponentBias;
  const double estimate = binary * 0.30102999566398120;
  const int truncated = static_cast<int>(estimate);
  return truncated > estimate ? truncated - 1 : truncated;
}

char* PutDigits(char* out, std::uint32_t number, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
  return out + count;
}

// A number's text in the C locale and where its point stands in it (the
// text's size when it has none).
struct CText {
  // Longer than any number to_chars writes with at most three decimals or
  // two in the mantissa, the exponent's letter and sign included.
  std::array<char, 32> buffer;
  std::size_t size = 0;
  std::size_t point = 0;

  void Finish(const char* end, std::size_t point_at) {
    size = static_cast<std::size_t>(end - buffer.data());
    point = point_at;
  }
};

// std::to_chars never consults the process locale, which Qt sets from the
// environment; the user's separator is put in afterwards. It is the
// reference for every text, and writes what Scientific cannot scale exactly
// (the far exponents, subnormals, infinities).
void WrittenScientific(CText& text, double value) {
  const auto result = std::to_chars(text.buffer.data(), text.buffer.data() + text.buffer.size(),
                                    value, std::chars_format::scientific, 2);
  const std::string_view written(text.buffer.data(),
                                 static_cast<std::size_t>(result.ptr - text.buffer.data()));
  text.Finish(result.ptr, std::min(written.find('.'), written.size()));
  for (std::size_t i = 0; i < text.size; ++i) {
    if (text.buffer[i] == 'e') text.buffer[i] = 'E';
  }
}

// `value`, at least 10^(2 - kDecimals) and below 1000, with that many
// decimals: what to_chars writes, without its general digit generation.
template <int kDecimals>
void Fixed(CText& text, double value) {
  constexpr auto kUnit = static_cast<std::uint32_t>(kPowersOfTen[kDecimals]);
  double product = 0;
  double remainder = 0;
  Scaled(value, kDecimals, product, remainder);
  const std::uint32_t rounded = Rounded(product, remainder);
  const std::uint32_t whole = rounded / kUnit;
  char* at = PutDigits(text.buffer.data(), whole,
                       whole >= 1000  ? 4
                       : whole >= 100 ? 3
                       : whole >= 10  ? 2
                                      : 1);
  const auto point = static_cast<std::size_t>(at - text.buffer.data());
  if constexpr (kDecimals > 0) {
    *at++ = '.';
    at = PutDigits(at, rounded % kUnit, kDecimals);
  }
  text.Finish(at, point);
}

// Three significant digits and the exponent, the letter written as 'E'.
void Scientific(CText& text, double value) {
  const double magnitude = std::abs(value);
  const bool normal = std::isnormal(value);
  int exponent = normal ? DecimalExponentEstimate(magnitude) : 0;
  double product = 0;
  double remainder = 0;
  bool quick = normal && Scaled(magnitude, 2 - exponent, product, remainder);
  if (quick && product >= 1000) quick = Scaled(magnitude, 2 - ++exponent, product, remainder);
  const std::uint32_t mantissa = quick ? Rounded(product, remainder) : 0;
  quick = quick && mantissa >= 100 && mantissa <= 1000;
  // Rounded up to the next power of ten.
  const bool carried = mantissa == 1000;
  if (carried) ++exponent;
  if (!quick) return WrittenScientific(text, value);
  char* at = text.buffer.data();
  if (value < 0) *at++ = '-';
  *at++ = carried ? '1' : static_cast<char>('0' + mantissa / 100);
  const auto point = static_cast<std::size_t>(at - text.buffer.data());
  *at++ = '.';
  at = PutDigits(at, carried ? 0 : mantissa % 100, 2);
  *at++ = 'E';
  *at++ = exponent < 0 ? '-' : '+';
  const auto power = static_cast<std::uint32_t>(std::abs(exponent));
  at = PutDigits(at, power, power >= 100 ? 3 : 2);
  text.Finish(at, point);
}

// The band is chosen on the value as read, before rounding: 9.996 stays in
// the two-decimal band and shows "10.00".
void CoreText(CText& text, double value) {
  if (value >= 1000) return Scientific(text, value);
  if (value >= 100) return Fixed<0>(text, value);
  if (value >= 10) return Fixed<1>(text, value);
  if (value >= 1) return Fixed<2>(text, value);
  if (value >= 0.1) return Fixed<3>(text, value);
  Scientific(text, value);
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
  CText text;
  CoreText(text, value);
  const std::size_t blanks = kCellWidth - std::min(kCellWidth, text.size);
  const bool has_point = text.point < text.size;
  if (decimal_separator.size() == 1 && blanks > 0) {
    // The usual case, written whole in ten characters with copies of a
    // fixed size, which cost less than the copy of a few bytes.
    // The text is shorter than ten characters, and the bytes copied after
    // it are overwritten or left out.
    std::array<char, 2 * kCellWidth> cell;
    std::memset(cell.data(), ' ', kCellWidth);
    std::memcpy(cell.data() + blanks, text.buffer.data(), kCellWidth);
    if (has_point) cell[blanks + text.point] = decimal_separator.front();
    out.resize(kCellWidth);
    std::memcpy(out.data(), cell.data(), kCellWidth);
    return;
  }
  const std::size_t separator = has_point ? decimal_separator.size() : 0;
  out.resize(blanks + text.size - (has_point ? 1 : 0) + separator);
  char* at = std::fill_n(out.data(), blanks, ' ');
  at = std::copy_n(text.buffer.data(), text.point, at);
  if (!has_point) return;
  at = std::copy(decimal_separator.begin(), decimal_separator.end(), at);
  std::copy_n(text.buffer.data() + text.point + 1, text.size - text.point - 1, at);
}

std::string FormatNumber(double value, std::string_view decimal_separator) {
  std::string text;
  FormatNumberInto(text, value, decimal_separator);
  return text;
}

}  // namespace tablescope
