// SPDX-License-Identifier: MIT
#include "ui/packed_row.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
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
      {" " + std::string(13, 'r') + " ", " " + std::string(14, 'r'), std::string(14, 'r') + " ",
       std::string(61, 's'), " " + std::string(15, 's')},
      // Almost in an alphabet: one character outside it.
      {"1.23e+03", "12/34:5E", "1/2E", "00:00:0a", "1\xC3\xA9", "-\x80", std::string(1, '\0')},
      {EveryByte(), " " + EveryByte() + " ", "E", "EE", "/:", "++", ", "},
  };
  for (const auto& cells : rows) EXPECT_EQ(RoundTrip(cells), cells);

  // Through one room kept from row to row, as a grid's readers read: rows
  // that fit what the rows before them left, and rows that do not.
  ui::ByteRoom room;
  std::vector<std::string_view> unpacked;
  for (const bool backwards : {false, true}) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::vector<std::string>& cells = rows[backwards ? rows.size() - 1 - i : i];
      const std::vector<std::string_view> views(cells.begin(), cells.end());
      std::string packed;
      ui::PackRow(views, packed);
      ui::UnpackRow(packed, room, unpacked);
      EXPECT_EQ(std::vector<std::string>(unpacked.begin(), unpacked.end()), cells);
    }
  }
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
      // Texts under four characters are never shared.
      {"Nam       ", 1 + 1 + 3},
      {"   bot    ", 1 + 1 + 1 + 3},
      {"abc", 1 + 3},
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

// Texts that recur are kept once for the process and named by place; each
// row still reads back exactly, on any thread, and once the room for shared
// texts is full the rest are kept in the rows.
TEST(PackedRow, KeepsRecurringTextsOnceAndReadsThemBack) {
  const std::vector<std::string> row = {"  Office, open plan   ", "AGARCIA", "Office, open plan",
                                        "AGARCIA   ", std::string(63, 'o')};
  const std::vector<std::string_view> views(row.begin(), row.end());
  std::string first;
  ui::PackRow(views, first);
  std::string later;
  for (int again = 0; again < 3; ++again) ui::PackRow(views, later);
  EXPECT_LT(later.size(), first.size());
  EXPECT_EQ(RoundTrip(row), row);

  // Two threads packing the same texts, many more than there is room for.
  auto pack_all = [](int from, std::vector<std::string>* failures) {
    for (int text = from; text < from + 40000; ++text) {
      const std::vector<std::string> cells = {"text " + std::to_string(text % 50000),
                                              "  padded " + std::to_string(text % 7) + "  "};
      for (int again = 0; again < 2; ++again) {
        if (RoundTrip(cells) != cells) failures->push_back(cells[0]);
      }
    }
  };
  std::vector<std::string> failures_a;
  std::vector<std::string> failures_b;
  std::thread a(pack_all, 0, &failures_a);
  std::thread b(pack_all, 10000, &failures_b);
  a.join();
  b.join();
  EXPECT_TRUE(failures_a.empty()) << failures_a.front();
  EXPECT_TRUE(failures_b.empty()) << failures_b.front();
  EXPECT_EQ(RoundTrip(row), row);
}

}  // namespace
