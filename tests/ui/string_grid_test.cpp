// SPDX-License-Identifier: MIT
#include "ui/string_grid.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <string>

namespace {

int argc = 1;
char arg0[] = "platform_tests";
char* argv[] = {arg0, nullptr};

class StringGridTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
  void SetUp() override {
    grid.SetColCount(4);
    grid.SetFixedRows(2);
    grid.SetFixedCols(0);
    grid.SetRowCount(5);
  }
  ui::StringGrid grid;
};

TEST_F(StringGridTest, KeepsCellTextExactlyIncludingBlanks) {
  grid.SetCell(1, 2, "  two leading");
  grid.SetCell(3, 4, "caf\xC3\xA9");
  grid.SetCell(0, 2, "");
  EXPECT_EQ(grid.Cell(1, 2), "  two leading");
  EXPECT_EQ(grid.Cell(3, 4), "caf\xC3\xA9");
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_EQ(grid.Cell(2, 3), "");
  grid.SetRow(3, {"a", std::string(300, 'b'), "c", "d"});
  EXPECT_EQ(grid.Cell(1, 3), std::string(300, 'b'));
  EXPECT_EQ(grid.Cell(3, 3), "d");
  grid.SetCell(2, 3, "C");
  EXPECT_EQ(grid.Cell(1, 3), std::string(300, 'b'));
  EXPECT_EQ(grid.Cell(2, 3), "C");
}

// The longest text of each column, kept up as rows are written, must match
// a count over the rows within the row count after every kind of change.
TEST_F(StringGridTest, ColumnCharsFollowTheCountedRows) {
  const auto longest = [&](int col) {
    std::size_t chars = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
      chars = std::max(
          chars, static_cast<std::size_t>(QString::fromStdString(grid.Cell(col, row)).size()));
    }
    return chars;
  };
  const auto check = [&](const char* when) {
    for (int col = 0; col < 5; ++col) EXPECT_EQ(grid.ColumnChars(col), longest(col)) << when;
  };
  check("empty");
  grid.SetRow(0, {"Head", "x", "caf\xC3\xA9s"});
  grid.SetRow(1, {"a", "      12.5"});
  check("rows written");
  grid.SetRow(7, {"written past the count, not counted"});
  EXPECT_EQ(grid.ColumnChars(0), 4u);
  check("a row past the count");
  grid.SetRowCount(8);
  check("the count covers it");
  grid.SetRow(7, {"short"});
  check("the longest rewritten shorter");
  grid.SetCell(1, 3, "a longer cell");
  check("one cell set");
  grid.SetRowCount(2);
  check("rows dropped");
  grid.SetRow(2, {"", "", "", "", "column four"});
  grid.SetRowCount(3);
  check("a fifth column");
}

TEST_F(StringGridTest, CellsPastRowCountShowOnceCountCoversThem) {
  grid.SetCell(0, 8, "later");
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.model()->rowCount(), 3);
  grid.SetRowCount(9);
  EXPECT_EQ(grid.model()->rowCount(), 7);
  EXPECT_EQ(grid.model()->index(6, 0).data().toString(), "later");
  grid.SetRowCount(2);
  EXPECT_EQ(grid.model()->rowCount(), 0);
  grid.SetRowCount(9);
  EXPECT_EQ(grid.Cell(0, 8), "");
}

TEST_F(StringGridTest, ZeroWidthHidesColumnButKeepsText) {
  grid.SetCell(2, 2, "hidden");
  grid.SetColWidth(2, 0);
  EXPECT_EQ(grid.ColWidth(2), 0);
  EXPECT_TRUE(grid.horizontalHeader()->isSectionHidden(2));
  EXPECT_EQ(grid.Cell(2, 2), "hidden");
  grid.SetColWidth(2, 80);
  EXPECT_FALSE(grid.horizontalHeader()->isSectionHidden(2));
  EXPECT_EQ(grid.horizontalHeader()->sectionSize(2), 80);
}

TEST_F(StringGridTest, FixedColumnsAreNotPartOfTheModel) {
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetCell(0, 1, "row head");
  grid.SetCell(1, 1, "body");
  EXPECT_EQ(grid.model()->columnCount(), 3);
  EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "body");
  grid.SetSelection({1, 1, 1, 1});
  EXPECT_EQ(grid.Selection(), (ui::GridRect{1, 1, 1, 1}));
}

TEST_F(StringGridTest, SelectsBlocksWithShiftAndArrows) {
  grid.show();
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(0, 0));
  EXPECT_EQ(grid.Selection(), (ui::GridRect{0, 2, 0, 2}));
  QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid.Selection(), (ui::GridRect{0, 2, 1, 3}));
}

// As in a spreadsheet: Control+Shift+End and Home extend the block from
// where it started to the last and the first cell; Control+A takes all.
TEST_F(StringGridTest, ControlShiftEndAndHomeExtendTheBlockAndControlATakesAll) {
  grid.SetRowCount(12);
  grid.show();
  grid.setFocus();
  const ui::GridRect all{0, 2, 3, 11};
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    ui::GridRect block;
  };
  const Qt::KeyboardModifiers extend = Qt::ControlModifier | Qt::ShiftModifier;
  const Step steps[] = {
      {Qt::Key_End, extend, {1, 3, 3, 11}},                // from the current cell to the last
      {Qt::Key_Home, extend, {0, 2, 1, 3}},                // from the same start to the first
      {Qt::Key_End, Qt::ControlModifier, {3, 11, 3, 11}},  // moves alone
      {Qt::Key_A, Qt::ControlModifier, all},
  };
  grid.setCurrentIndex(grid.model()->index(1, 1));
  for (const Step& step : steps) {
    QTest::keyClick(&grid, static_cast<Qt::Key>(step.key), step.modifiers);
    EXPECT_EQ(grid.Selection(), step.block) << step.key;
  }
}

// Scrolled right, the grid still shows its first column at its left edge,
// row for row, with its headings; at rest nothing is drawn over it.
TEST_F(StringGridTest, AFrozenFirstColumnStaysInViewWhenTheGridScrollsRight) {
  grid.SetColCount(12);
  grid.SetRowCount(40);
  for (int col = 0; col < 12; ++col) grid.SetColWidth(col, 90);
  for (int row = 0; row < 40; ++row) grid.SetCell(0, row, "key " + std::to_string(row));
  grid.resize(400, 300);
  grid.FreezeFirstColumn();
  grid.show();
  QApplication::processEvents();
  QTableView* frozen = grid.FrozenColumn();
  ASSERT_NE(frozen, nullptr);
  EXPECT_FALSE(frozen->isVisible()) << "at rest the grid looks as it always did";

  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  grid.verticalScrollBar()->setValue(10);
  QApplication::processEvents();
  ASSERT_TRUE(frozen->isVisible());
  EXPECT_EQ(frozen->geometry().left(), grid.viewport()->geometry().left());
  EXPECT_EQ(frozen->width(), grid.ColWidth(0));
  EXPECT_GE(frozen->geometry().bottom(), grid.viewport()->geometry().bottom());
  const int y = grid.viewport()->height() / 2;
  const QModelIndex shown = frozen->indexAt(QPoint(5, y));
  EXPECT_EQ(shown.column(), 0);
  EXPECT_EQ(shown.row(), grid.rowAt(y));
  EXPECT_EQ(shown.data().toString().toStdString(), "key " + std::to_string(shown.row() + 2));

  // A click on it is a click on that cell of the grid.
  QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, QPoint(5, y));
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(shown.row(), 0));

  grid.horizontalScrollBar()->setValue(0);
  QApplication::processEvents();
  EXPECT_FALSE(frozen->isVisible());
}

TEST_F(StringGridTest, ReportsKeysAsVirtualKeyCodes) {
  std::vector<int> keys;
  grid.on_key_down = [&](int key) { keys.push_back(key); };
  QTest::keyPress(&grid, Qt::Key_Control);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&grid, Qt::Key_Shift);
  QTest::keyClick(&grid, Qt::Key_Down);
  // QTest presses the modifier again before a key clicked with it held.
  EXPECT_EQ(keys, (std::vector<int>{17, 17, 67, 16, 40}));
}

// The tip over a cell, as the widget under the pointer answers the help
// event, in the text it shows (the tip is escaped markup); empty when none
// shows.
QString TipAt(QWidget* viewport, QPoint pos) {
  QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
  QApplication::sendEvent(viewport, &help);
  if (QToolTip::text().isEmpty()) return {};
  QTextDocument shown;
  shown.setHtml(QToolTip::text());
  return shown.toPlainText().remove(QChar(0x200B));
}

// A cell its column cuts shows its whole text as a tip, in the body and in
// the fixed cells alike: a fixed column cannot be widened by the user, so
// the tip is the only way to read it there. Cells shown whole, or cut only
// in their trailing blanks, have none.
TEST_F(StringGridTest, ACutCellShowsItsWholeTextAsATip) {
  enum Where { kBody, kFixedColumn, kHeading };
  struct Case {
    Where where;
    int col;
    int row;
    std::string text;
    std::string tip;
  };
  // Cases without a tip come first: a tip shown stays a moment after it is
  // hidden.
  const Case cases[] = {
      {kBody, 2, 2, "short", ""},
      {kBody, 3, 2, "pad" + std::string(60, ' '), ""},
      {kFixedColumn, 0, 3, "ok", ""},
      {kBody, 1, 2, "Ethylene glycol monobutyl ether", "Ethylene glycol monobutyl ether"},
      {kBody, 2, 3, "     13.847 and a long tail", "13.847 and a long tail"},
      {kFixedColumn, 0, 2, "DEGREASER-0002 with more", "DEGREASER-0002 with more"},
      {kHeading, 1, 1, "Vapor Press. Reference", "Vapor Press. Reference"},
  };
  grid.SetFixedCols(1);
  for (int col = 0; col < grid.ColCount(); ++col) grid.SetColWidth(col, 40);
  for (const Case& c : cases) grid.SetCell(c.col, c.row, c.text);
  grid.resize(400, 300);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  const int height = grid.DefaultRowHeight();
  for (const Case& c : cases) {
    QWidget* viewport = grid.viewport();
    QPoint pos;
    switch (c.where) {
      case kBody:
        pos = grid.visualRect(grid.model()->index(c.row - 2, c.col - 1)).center();
        break;
      case kFixedColumn:
        viewport = grid.verticalHeader()->viewport();
        pos = {20, grid.verticalHeader()->sectionViewportPosition(c.row - 2) + height / 2};
        break;
      case kHeading:
        viewport = grid.horizontalHeader()->viewport();
        pos = {grid.horizontalHeader()->sectionViewportPosition(c.col - 1) + 20,
               c.row * height + height / 2};
        break;
    }
    EXPECT_EQ(TipAt(viewport, pos).toStdString(), c.tip) << c.text;
  }
}

// A screen reader reads the painted heading rows as one header per column
// and the fixed columns as the row's header, never the view's own numbers,
// and reads a cell without its padding.
TEST_F(StringGridTest, HeadingsAreTheHeadersAndCellsAreReadTrimmed) {
  grid.SetFixedCols(1);
  grid.SetRow(0, {"Form", "Chemical", "", "Haz"});
  grid.SetRow(1, {"", "  Name ", "", "Score"});
  grid.SetRow(2, {" PAINT-01 ", "Toluene", "", "       106"});
  grid.SetRowCount(3);
  grid.show();
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->columnDescription(0), "Chemical Name");
  EXPECT_EQ(table->columnDescription(1), "");
  EXPECT_EQ(table->columnDescription(2), "Haz Score");
  EXPECT_EQ(table->rowDescription(0), "PAINT-01");
  EXPECT_EQ(table->cellAt(0, 2)->text(QAccessible::Name), "106");
  EXPECT_EQ(grid.model()->index(0, 2).data().toString(), "       106") << "shown as it stands";

  grid.SetFixedCols(0);
  EXPECT_EQ(table->rowDescription(0), "");
}

// The fixture's grid, as a control of `window`.
ui::StringGrid& FiveByFive(QWidget& window) {
  auto* grid = new ui::StringGrid(&window);
  grid->SetColCount(4);
  grid->SetFixedRows(2);
  grid->SetFixedCols(0);
  grid->SetRowCount(5);
  return *grid;
}

// Tab and Shift+Tab go on to the window's other controls; the arrows move
// the current cell.
TEST_F(StringGridTest, TabLeavesTheGridAndArrowsMoveInIt) {
  QWidget window;
  auto* before = new QLineEdit(&window);
  ui::StringGrid& grid = FiveByFive(window);
  auto* after = new QLineEdit(&window);
  QWidget::setTabOrder(before, &grid);
  QWidget::setTabOrder(&grid, after);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(0, 0));
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 1));
}

// The current cell of the focused grid is framed whatever the style shows,
// and only while the grid has the focus.
TEST_F(StringGridTest, TheFocusedGridFramesItsCurrentCell) {
  QWidget window;
  ui::StringGrid& grid = FiveByFive(window);
  grid.setGeometry(0, 0, 300, 200);
  auto* other = new QLineEdit(&window);
  other->setGeometry(0, 210, 100, 25);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  grid.ShowFirstCell();
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(0, 0));
  EXPECT_EQ(grid.Selection(), (ui::GridRect{0, 2, 0, 2}));
  const QRect cell = grid.visualRect(grid.currentIndex());
  other->setFocus();
  const QImage unfocused = grid.viewport()->grab().toImage();
  grid.setFocus();
  const QImage focused = grid.viewport()->grab().toImage();
  const QColor text = grid.palette().color(QPalette::Text);
  int framed = 0;
  for (int x = cell.left(); x <= cell.right(); ++x) {
    if (focused.pixelColor(x, cell.top() + 1) == text &&
        unfocused.pixelColor(x, cell.top() + 1) != text) {
      ++framed;
    }
  }
  EXPECT_GT(framed, cell.width() / 2);
  // A current cell is kept; an empty grid has none to show.
  grid.setCurrentIndex(grid.model()->index(1, 1));
  grid.ShowFirstCell();
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(1, 1));
  ui::StringGrid empty;
  empty.SetRowCount(2);
  empty.SetFixedRows(2);
  empty.ShowFirstCell();
  EXPECT_FALSE(empty.currentIndex().isValid());
}

TEST_F(StringGridTest, ModelPassesQtConsistencyChecks) {
  QAbstractItemModelTester tester(grid.model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.SetRowCount(50);
  grid.SetColCount(6);
  grid.SetRowCount(3);
}

}  // namespace
