// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tablescope {

// The cell text of every numeric column: three significant digits, fixed
// point from 0.1 up to 1000 and scientific outside, right-aligned in ten
// characters so the fixed-pitch grid lines the numbers up. -9 marks a
// missing value and shows as "N/A".
std::string FormatNumber(double value, std::string_view decimal_separator);
// The same text written over `out`, whose room is kept from call to call:
// a grid fill formats millions of numbers.
void FormatNumberInto(std::string& out, double value, std::string_view decimal_separator);

}  // namespace tablescope
