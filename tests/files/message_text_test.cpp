// SPDX-License-Identifier: MIT
#include "files/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The NUL case gives std::string its length, since a bare literal would end at the zero byte.
// Backslashes and UTF-8 letters already in the text come back unchanged.
TEST(MessageText, ControlBytesAreWrittenOut) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain text", "plain text"}, {std::string("a\0b", 3), "a\\0b"},
      {"end\x1A", "end\\x1A"},      {"tab\there\r\n", "tab\\there\\r\\n"},
      {"\x7F\x1B", "\\x7F\\x1B"},   {"Caf\xC3\xA9 C:\\dir", "Caf\xC3\xA9 C:\\dir"},
  };
  for (const Case& c : cases) EXPECT_EQ(files::Printable(c.text), c.shown);
}

TEST(MessageText, SizesAreGroupedAndGivenInBinaryUnits) {
  EXPECT_EQ(files::SizeText(1), "1 byte");
  EXPECT_EQ(files::SizeText(999), "999 bytes");
  EXPECT_EQ(files::SizeText(1000), "1,000 bytes");
  EXPECT_EQ(files::SizeText(3u << 20), "3,145,728 bytes (3.0 MiB)");
  // The 64-bit type is needed: 8 shifted by 30 is 2^33, which a 32-bit unsigned cannot hold.
  EXPECT_EQ(files::SizeText(std::uint64_t{8} << 30), "8,589,934,592 bytes (8.0 GiB)");
}

}  // namespace
