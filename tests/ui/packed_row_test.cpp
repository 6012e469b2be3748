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
  };
  for (const auto& cells : rows) EXPECT_EQ(RoundTrip(cells), cells);
}

TEST(PackedRow, KeepsLeadingBlanksAsACount) {
  const std::string_view cells[] = {"      0.00", "       N/A"};
  std::string packed;
  ui::PackRow(cells, packed);
  // A header, the count and the rest, for each of the two cells.
  EXPECT_EQ(packed.size(), 2 + 4 + 2 + 3);
}

TEST(PackedRow, ReadsOneCellAndNothingPastTheLast) {
  const std::string_view cells[] = {"a", "   right", "", "last"};
  std::string packed;
  ui::PackRow(cells, packed);
  std::string text;
  EXPECT_EQ(ui::UnpackCell(packed, 0, text), "a");
  EXPECT_EQ(ui::UnpackCell(packed, 1, text), "   right");
  EXPECT_EQ(ui::UnpackCell(packed, 2, text), "");
  EXPECT_EQ(ui::UnpackCell(packed, 3, text), "last");
  EXPECT_EQ(ui::UnpackCell(packed, 4, text), "");
  EXPECT_EQ(ui::UnpackCell({}, 0, text), "");
}

}  // namespace
