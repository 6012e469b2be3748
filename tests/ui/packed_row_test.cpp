// SPDX-License-Identifier: MIT
#include "ui/packed_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> RoundTrip(const std::vector<std::string>& cells) {
  const std::vector<std::string_view> views(cells.begin(), cells.end());
  std::string packed;
  ui::PackRow(views, packed);
  std::string text;
  std::vector<std::string_view> unpacked;
  ui::UnpackRow(packed, text, unpacked);
  return {unpacked.begin(), unpacked.end()};
}

std::string EveryByte() {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

TEST(PackedRow, GivesBackEveryCellExactly) {
  const std::vector<std::vector<std::string>> rows = {
      {},
      {""},
      {"", "", ""},
      {" ", "  ", "      0.00", "       N/A", "  1.23E+03"},
      {"  two leading  ", "trailing   ", "caf\xC3\xA9", " \xC3\xA9"},
      {std::string(127, 'a'), std::string(128, 'b'), std::string(20000, 'c')},
      {std::string(254, ' ') + "x", std::string(255, ' ') + "y", std::string(600, ' ') + "z"},
      {std::string(300, ' '), std::string(2, ' ') + std::string(200, 'w')},
      // Cells of the two alphabets kept two characters a byte: each
      // character of both, odd and even lengths, blanks around them, and
      // lengths past what a header's first byte holds.
      {"0123456789.,-+E:", "0123456789/.-: ,", "7", "12", "123", "-1.5E-05", "  6,90E-03"},
      {"4484-48-1", "08:15:04", "10/15/2000", "15.10.2000", "2000-10-15", "2000. 10. 15."},
      {"  0  ", "1.5 ", "9 9", " 12 3 ", std::string(40, '7'), std::string(1001, '1') + "  "},
      {std::string(300, ' ') + "12" + std::string(300, ' '), std::string(15, '5'),
       std::string(14, '5'), std::string(62, 'q'), std::string(63, 'q'), std::string(64, 'q')},
      // Almost in an alphabet: one character outside it.
      {"1.23e+03", "12/34:5E", "1/2E", "00:00:0a", "1\xC3\xA9", "-\x80", std::string(1, '\0')},
      {EveryByte(), " " + EveryByte() + " ", "E", "EE", "/:", "++", ", "},
  };
  for (const auto& cells : rows) EXPECT_EQ(RoundTrip(cells), cells);
}

TEST(PackedRow, KeepsBlanksAsCountsAndNumbersTwoCharactersAByte) {
  struct Case {
    std::string_view cell;
    std::size_t packed_size;
  };
  const Case cases[] = {
      {"", 1},
      {"      0.00", 1 + 1 + 2},  // header, count, four characters
      {"  1.23E+03", 1 + 1 + 4},
      {"12345-67-8", 1 + 5},
      {"08:15:04", 1 + 4},
      {"10/15/2000", 1 + 5},
      {"       N/A", 1 + 1 + 3},
      {"Name      ", 1 + 1 + 4},
      {"   both   ", 1 + 1 + 1 + 4},
      {"plain", 1 + 5},
      {"7", 1 + 1},
      {std::string_view("123456789012345"), 1 + 1 + 8},  // the count after the header
  };
  for (const Case& c : cases) {
    const std::string_view cells[] = {c.cell};
    std::string packed;
    ui::PackRow(cells, packed);
    EXPECT_EQ(packed.size(), c.packed_size) << '"' << c.cell << '"';
  }
}

TEST(PackedRow, ReadsOneCellAndNothingPastTheLast) {
  const std::string_view cells[] = {"a", "   right", "", "last", "  3.14  ", "10/15/2000"};
  std::string packed;
  ui::PackRow(cells, packed);
  std::string text;
  EXPECT_EQ(ui::UnpackCell(packed, 0, text), "a");
  EXPECT_EQ(ui::UnpackCell(packed, 1, text), "   right");
  EXPECT_EQ(ui::UnpackCell(packed, 2, text), "");
  EXPECT_EQ(ui::UnpackCell(packed, 3, text), "last");
  EXPECT_EQ(ui::UnpackCell(packed, 4, text), "  3.14  ");
  EXPECT_EQ(ui::UnpackCell(packed, 5, text), "10/15/2000");
  EXPECT_EQ(ui::UnpackCell(packed, 6, text), "");
  EXPECT_EQ(ui::UnpackCell({}, 0, text), "");
}

// The packing written into room of the longest size fits it, whatever the
// cells, and reads back the same as PackRow's.
TEST(PackedRow, FitsTheRoomItAsksFor) {
  const std::vector<std::string> cells = {"", std::string(300, ' ') + "1" + std::string(300, ' '),
                                          std::string(70000, '9'), "x", EveryByte()};
  const std::vector<std::string_view> views(cells.begin(), cells.end());
  std::string room(ui::LongestPacking(views), '\0');
  const std::size_t size = ui::PackRowAt(views, room.data());
  EXPECT_LE(size, room.size());
  std::string packed;
  ui::PackRow(views, packed);
  EXPECT_EQ(room.substr(0, size), packed);
}

}  // namespace
