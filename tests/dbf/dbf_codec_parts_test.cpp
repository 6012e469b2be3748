// SPDX-License-Identifier: MIT
// The codec's inner pieces where a fault would hide behind a fast path.
#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

#include "dbf/dbf_field_names.h"
#include "dbf/dbf_value.h"

namespace {

// Short numbers skip from_chars; they must still read as the same double.
TEST(DbfNumberParse, AgreesWithFromCharsToTheLastBit) {
  std::mt19937_64 random(20240131);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 18);
  for (int i = 0; i < 200000; ++i) {
    const int integer_digits = length(random) % 10;
    const int decimals = length(random) % 12;
    std::string text = random() % 2 ? "-" : "";
    for (int d = 0; d < integer_digits; ++d) text += static_cast<char>('0' + digit(random));
    if (decimals > 0 || integer_digits == 0) text += '.';
    for (int d = 0; d < decimals || text.back() == '.'; ++d) {
      text += static_cast<char>('0' + digit(random));
    }
    double parsed = 0;
    ASSERT_EQ(dbf::ParseDbfNumber("  " + text, parsed), dbf::DbfParse::kValue) << text;
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(parsed, expected) << text;
  }
}

// Blanks go eight at a time where there are eight: every run length on
// either side, around text that holds other white space and a NUL.
TEST(DbfTrim, DropsEveryBlankAroundTheTextAndNothingElse) {
  const std::string cores[] = {"", "x", "\tA b\t", std::string("a\0 c", 4), "0123456789abcdef"};
  for (const std::string& core : cores) {
    for (std::size_t before = 0; before <= 20; ++before) {
      for (std::size_t after = 0; after <= 20; ++after) {
        const std::string text = std::string(before, ' ') + core + std::string(after, ' ');
        const std::string trailing_kept = core.empty() ? "" : std::string(before, ' ') + core;
        ASSERT_EQ(dbf::TrimTrailingBlanks(text), trailing_kept) << before << "/" << after;
        ASSERT_EQ(dbf::TrimBlanks(text), core) << before << "/" << after;
        ASSERT_EQ(dbf::IsBlank(text), core.empty()) << before << "/" << after;
      }
    }
  }
}

TEST(DbfFieldNames, MatchesAsciiLettersInAnyCaseAndNothingElse) {
  struct Case {
    std::string stored;
    std::string asked;
    bool found;
  };
  const Case cases[] = {
      {"MOLEC_WGT", "molec_wgt", true},
      {"molec_wgt", "MOLEC_WGT", true},
      {"VOL_FRC1", "vol_frc1", true},
      {"VOL_FRC1", "VOL_FRC2", false},
      {"A@", "a`", false},            // '@' and '`' are 0x20 apart but no letters
      {"A[", "a{", false},            // so are '[' and '{'
      {"CAF\xC9", "caf\xE9", false},  // no case beyond ASCII
      {"A", std::string("A\0", 2), false},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "abcdefghijklmnopqrstuvwxyz01234", true},
  };
  for (const Case& c : cases) {
    dbf::DbfFieldNames names;
    ASSERT_TRUE(names.Add(c.stored, 7));
    EXPECT_EQ(names.Find(c.asked), c.found ? 7 : -1) << c.stored << " / " << c.asked;
  }
}

TEST(DbfFieldNames, HoldsManyFieldsAndRefusesASecondOfOneName) {
  dbf::DbfFieldNames names;
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(names.Add("F" + std::to_string(i), i));
  for (int i = 0; i < 255; ++i) EXPECT_EQ(names.Find("f" + std::to_string(i)), i);
  EXPECT_FALSE(names.Add("f17", 300));
  EXPECT_EQ(names.Find("F17"), 17);
  EXPECT_EQ(names.Find("F255"), -1);
  EXPECT_EQ(names.Find(std::string(40, 'F')), -1);
}

}  // namespace
