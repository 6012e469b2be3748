// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic behind the benchmarks' generated tables: a fixed seed and
// our own use of the generator's raw output, not the library's
// distributions, so the same count gives the same bytes on every run.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace bench {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // In [0, 1).
  double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Uniform() < p; }
  int Between(int low, int high) { return low + static_cast<int>(Uniform() * (high - low + 1)); }
  // Spread evenly over the decades from 10^low to 10^high.
  double Decades(double low, double high) { return std::pow(10.0, low + Uniform() * (high - low)); }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(Uniform() * N)];
  }

 private:
  std::mt19937_64 engine_;
};

inline std::string Fixed(double value, int decimals) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::fixed, decimals)
                       .ptr;
  return std::string(text.data(), end);
}

inline std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - std::min<std::size_t>(width, text.size()),
                     '0') +
         text;
}

// A date of the host's years, as dBASE stores it (YYYYMMDD).
inline std::string Date(Dice& dice) {
  return std::to_string(dice.Between(1995, 2005)) + Padded(dice.Between(1, 12), 2) +
         Padded(dice.Between(1, 28), 2);
}

// A time of the working day, as the host writes it (HH:MM:SS).
inline std::string Time(Dice& dice) {
  return Padded(dice.Between(7, 18), 2) + ":" + Padded(dice.Between(0, 59), 2) + ":" +
         Padded(dice.Between(0, 59), 2);
}

}  // namespace bench
