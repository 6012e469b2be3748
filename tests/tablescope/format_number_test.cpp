// SPDX-License-Identifier: MIT
#include "tablescope/format_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
  double value;
  const char* separator;
  const char* expected;
};

// Bands are chosen on the value before rounding; every text is right-aligned
// in ten characters and never cut.
const FormatCase kCases[] = {
    {-9, ".", "       N/A"},
    {-9, ",", "       N/A"},
    {-9.0000001, ".", " -9.00E+00"},
    {0, ".", "      0.00"},
    {-0.0, ".", "      0.00"},
    {0, ",", "      0.00"},
    {1234.5, ".", "  1.23E+03"},
    {1000, ".", "  1.00E+03"},
    {999.9, ".", "      1000"},
    {123.4, ".", "       123"},
    {100, ".", "       100"},
    {12.34, ".", "      12.3"},
    {10, ".", "      10.0"},
    {9.996, ".", "     10.00"},
    {1.234, ".", "      1.23"},
    {1, ".", "      1.00"},
    {0.9996, ".", "     1.000"},
    {0.1234, ".", "     0.123"},
    {0.1, ".", "     0.100"},
    {0.0999, ".", "  9.99E-02"},
    {0.01234, ".", "  1.23E-02"},
    {1e-7, ".", "  1.00E-07"},
    {-2.5, ".", " -2.50E+00"},
    {-150, ".", " -1.50E+02"},
    {-0.5, ".", " -5.00E-01"},
    {1.5e100, ".", " 1.50E+100"},
    {-1.5e100, ".", "-1.50E+100"},
    {2.5e-120, ".", " 2.50E-120"},
    {1.234, ",", "      1,23"},
    {1234.5, ",", "  1,23E+03"},
    {250, ",", "       250"},
    {0.5, ",", "     0,500"},
    // An exact half rounds to even; a rounding that carries reaches the next
    // power of ten, in fixed point and in the exponent alike.
    {1.125, ".", "      1.12"},
    {999.5, ".", "      1000"},
    {99.95, ".", "     100.0"},
    {0.0099996, ".", "  1.00E-02"},
    {0.09995, ".", "  9.99E-02"},
    {9.995e10, ".", "  1.00E+11"},
    {-9.995e-5, ".", " -1.00E-04"},
    // A value read from a file as a decimal half is a double just above or
    // below it, and rounds the way that double lies.
    {0.1235, ".", "     0.123"},
    {0.1255, ".", "     0.126"},
    {1.015, ".", "      1.01"},
    {12.25, ".", "      12.2"},
    {0.01255, ".", "  1.26E-02"},
    {0.01265, ".", "  1.26E-02"},
    {0.001245, ".", "  1.25E-03"},
    {0.001235, ",", "  1,23E-03"},
    // A separator of more than one byte still pads to ten characters.
    {1.234, "\u066B", "      1\u066B23"},
};

TEST(FormatNumber, GivesThreeSignificantDigitsInTenCharacters) {
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.value) + " with '" + c.separator + "'");
    EXPECT_EQ(tablescope::FormatNumber(c.value, c.separator), c.expected);
  }
}

}  // namespace
