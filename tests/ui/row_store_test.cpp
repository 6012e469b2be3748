// SPDX-License-Identifier: MIT
#include "ui/row_store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string RowText(int row, std::size_t length) {
  std::string text = std::to_string(row) + ":";
  text.resize(length, static_cast<char>('a' + row % 26));
  return text;
}

TEST(RowStore, KeepsEachRowAndGrowsToCoverWhatIsSet) {
  ui::RowStore store;
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_EQ(store.Get(3), "");
  store.Set(2, "two");
  EXPECT_EQ(store.Size(), 3u);
  EXPECT_EQ(store.Get(0), "");
  EXPECT_EQ(store.Get(2), "two");
  const std::string big(3 << 20, 'b');  // longer than a block
  store.Set(1, big);
  store.Set(0, "zero");
  EXPECT_EQ(store.Get(1), big);
  EXPECT_EQ(store.Get(0), "zero");
  EXPECT_EQ(store.Get(2), "two");
  store.Resize(1);
  EXPECT_EQ(store.Size(), 1u);
  EXPECT_EQ(store.Get(1), "");
  store.Resize(4);
  EXPECT_EQ(store.Get(3), "");
  EXPECT_EQ(store.Get(0), "zero");
}

// Rows about the size of a block, which a place names differently from
// shorter ones, between short rows, rewritten longer, shorter and empty.
TEST(RowStore, KeepsRowsAroundABlocksSize) {
  constexpr std::size_t kBlock = std::size_t{2} << 20;
  const std::size_t sizes[] = {kBlock - 2, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 5};
  for (const std::size_t size : sizes) {
    ui::RowStore store;
    const std::string big(size, 'b');
    store.Set(0, "before");
    store.Set(1, big);
    store.Set(2, "after");
    EXPECT_EQ(store.Get(1), big) << size;
    EXPECT_EQ(store.Get(0), "before");
    EXPECT_EQ(store.Get(2), "after");
    store.Set(1, "short now");
    store.Set(3, big + "x");
    EXPECT_EQ(store.Get(1), "short now") << size;
    EXPECT_EQ(store.Get(2), "after");
    EXPECT_EQ(store.Get(3), big + "x") << size;
    store.Set(3, "");
    EXPECT_EQ(store.Get(3), "");
    EXPECT_EQ(store.Get(0), "before");
  }
}

TEST(RowStore, RewritesKeepOtherRowsIntact) {
  ui::RowStore store;
  constexpr int kRows = 20000;
  for (int row = 0; row < kRows; ++row) store.Set(row, RowText(row, 40));
  // Shorter in place, longer moved, empty.
  for (int row = 0; row < kRows; row += 3) store.Set(row, RowText(row, 10));
  for (int row = 1; row < kRows; row += 3) store.Set(row, RowText(row, 90));
  for (int row = 2; row < kRows; row += 3) store.Set(row, "");
  for (int row = 0; row < kRows; ++row) {
    const std::string expected = row % 3 == 0   ? RowText(row, 10)
                                 : row % 3 == 1 ? RowText(row, 90)
                                                : std::string();
    ASSERT_EQ(store.Get(row), expected) << row;
  }
}

// A grid filled again and again, with rows that keep growing, stays within
// a small multiple of what its rows hold.
TEST(RowStore, ReclaimsWhatRewritesLeaveBehind) {
  ui::RowStore store;
  // Rows of some megabytes, well past a block's size.
  constexpr int kRows = 40000;
  std::size_t live = 0;
  for (int fill = 1; fill <= 12; ++fill) {
    live = 0;
    for (int row = 0; row < kRows; ++row) {
      store.Set(row, RowText(row, 20 + 10 * fill));
      live += 20 + 10 * fill;
    }
  }
  EXPECT_LE(store.HeldBytes(), 2 * live + (std::size_t{4} << 20));
  for (int row = 0; row < kRows; ++row) ASSERT_EQ(store.Get(row), RowText(row, 140)) << row;
  // Refilling with rows of the same length takes no more room.
  const std::size_t held = store.HeldBytes();
  for (int row = 0; row < kRows; ++row) store.Set(row, RowText(row, 140));
  EXPECT_EQ(store.HeldBytes(), held);
  store.Resize(10);
  store.Set(10, "after the drop");
  EXPECT_LE(store.HeldBytes(), std::size_t{2} << 20);
  EXPECT_EQ(store.Get(9), RowText(9, 140));
  EXPECT_EQ(store.Get(10), "after the drop");
}

}  // namespace
