// SPDX-License-Identifier: MIT
// Control+plus, minus and 0 scale the text, rows and columns of every grid
// and list of a window together, and 0 gives back the designed look.
#include "ui/view_zoom.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "ui/fonts.h"
#include "ui/line_list.h"
#include "ui/string_grid.h"
#include "work_folder.h"

namespace {

// Checks that one ViewZoom scales a grid, a list and a plain text view together, whichever of them
// gets the key. SetUp gives the views their designed look, adds them to the zoom and records each
// reported level. The tests then compare snapshots of the sizes taken by Now() at different
// levels. Sizes change by a tenth of the design per level and are rounded to whole pixels.
class ViewZoomTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::EnsureApplication(); }

  void SetUp() override {
    grid->setFont(ui::FixedPitchFont(11));
    grid->SetColCount(3);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetColWidth(0, 100);
    // Width 0 hides the column, and no level may bring it back.
    grid->SetColWidth(1, 0);
    grid->SetColWidth(2, 64);
    grid->SetRow(0, {"A", "B", "C"});
    grid->SetRowCount(2);
    list->setFont(ui::FixedPitchFont(13));
    list->SetItemHeight(16);
    list->AddLine("line");
    memo->setFont(ui::FixedPitchFont(13));
    // The views are added once their fonts and sizes are set, so level 0 stands for that look.
    zoom.Add(*grid);
    zoom.Add(*list);
    zoom.Add(*memo);
    zoom.on_changed = [this](int level) { levels.push_back(level); };
    window.show();
  }

  struct Look {
    int grid_pixels, row_height, col0, col1, col2, list_pixels, item_height, memo_pixels;
    // Lets a whole look be compared in one check, so the values in the expected lists must follow
    // the order of the fields above.
    bool operator==(const Look&) const = default;
  };
  Look Now() const {
    return {grid->font().pixelSize(), grid->DefaultRowHeight(), grid->ColWidth(0),
            grid->ColWidth(1),        grid->ColWidth(2),        list->font().pixelSize(),
            list->ItemHeight(),       memo->font().pixelSize()};
  }

  // Owns the three views as their parent. Being declared first it is destroyed last, so the views
  // outlive the zoom that refers to them.
  QWidget window;
  ui::StringGrid* grid = new ui::StringGrid(&window);
  ui::LineList* list = new ui::LineList(&window);
  QPlainTextEdit* memo = new QPlainTextEdit(&window);
  ui::ViewZoom zoom;
  std::vector<int> levels;
};

TEST_F(ViewZoomTest, KeysInAnyViewScaleAllOfThemAndZeroGivesTheDesignBack) {
  const Look designed = Now();
  EXPECT_EQ(designed, (Look{11, 24, 100, 0, 64, 13, 16, 13}));
  std::vector<int> keys;
  grid->on_key_down = [&](int key) { keys.push_back(key); };

  // On many keyboards plus needs Shift, and the same key without it gives an equals sign. Both
  // must enlarge.
  QTest::keyClick(grid, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(list, Qt::Key_Equal, Qt::ControlModifier);
  // Level 2: a fifth larger; the hidden column stays hidden.
  EXPECT_EQ(Now(), (Look{13, 29, 120, 0, 77, 16, 19, 16}));
  // Three steps down from level 2 end at -1, nine tenths of the design: the 24 pixel row becomes
  // 21.6, rounded to 22.
  QTest::keyClick(memo, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(Now(), (Look{10, 22, 90, 0, 58, 12, 14, 12}));
  QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(Now(), designed);
  // One report for each key: two up, three down through 0 to -1, then the reset.
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 1, 0, -1, 0}));
  // The grid saw its keys, as it sees every key.
  EXPECT_NE(std::find(keys.begin(), keys.end(), ui::VirtualKeyFromQt(Qt::Key_0)), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), ui::VirtualKeyFromQt(Qt::Key_Plus)), keys.end());
  // A 0 or a minus without Control is no zoom.
  QTest::keyClick(grid, Qt::Key_Minus);
  EXPECT_EQ(zoom.Level(), 0);
}

TEST_F(ViewZoomTest, AColumnTheUserSizedKeepsItsSizeInProportion) {
  zoom.SetLevel(5);
  EXPECT_EQ(grid->ColWidth(0), 150);
  // At level 5 the scale is 1.5, so a width of 300 set here stands for 200 at level 0. The
  // untouched column 2 returns to its designed 64.
  grid->SetColWidth(0, 300);
  zoom.SetLevel(0);
  EXPECT_EQ(grid->ColWidth(0), 200);
  EXPECT_EQ(grid->ColWidth(2), 64);
  // Levels beyond either end are held at the limit instead of being refused.
  zoom.SetLevel(ui::ViewZoom::kLargest + 5);
  EXPECT_EQ(zoom.Level(), ui::ViewZoom::kLargest);
  zoom.SetLevel(ui::ViewZoom::kSmallest - 5);
  EXPECT_EQ(zoom.Level(), ui::ViewZoom::kSmallest);
}

}  // namespace
