// SPDX-License-Identifier: MIT
#include "print/print_target.h"

#include <cstdint>
#include <cstdlib>

namespace print {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  // Rounding works on magnitudes and the sign returns afterwards: -7 * 1 / 2 gives (7 + 1) / 2 =
  // 4, so -4.
  const std::int64_t quotient = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -quotient : quotient);
}

}  // namespace print
