// SPDX-License-Identifier: MIT
// Control+F in a grid, list or memo opens the window's find bar; Enter and
// F3 go forward, Shift the other way, round at the ends.
#include "ui/find_bar.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "ui/line_list.h"
#include "ui/string_grid.h"

namespace {

// Static because QApplication refers to them until it is destroyed.
int argc = 1;
char arg0[] = "platform_tests";
char* argv[] = {arg0, nullptr};

using ui::GridRect;

// One window holds a grid, a list and a memo that share a single find bar, each attached through
// its own kind of target.
class FindBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A process can have only one QApplication, so one made by an earlier test is used again.
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }

  void SetUp() override {
    window.resize(600, 400);
    grid->setGeometry(0, 0, 600, 150);
    grid->SetColCount(4);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetRow(0, {"Toluene heading", "Note", "Hidden", "Code"});
    grid->SetRow(1, {"Toluene", "solvent", "toluene, hidden", "T1"});
    grid->SetRow(2, {"Water", "", "x", "W2"});
    grid->SetRow(3, {"Benzene", "toluene-free", "", "B3"});
    grid->SetRow(4, {"Caf\xC3\xA9", "", "", ""});
    grid->SetRowCount(5);
    // Hides the column that holds "toluene, hidden", a match the search must pass over.
    grid->SetColWidth(2, 0);
    list->setGeometry(0, 160, 300, 100);
    for (const char* line : {"one", "two", "three", "TWO and more"}) list->AddLine(line);
    memo->setGeometry(300, 160, 300, 100);
    memo->setPlainText("alpha\nBeta gamma\nbeta\n");
    bar.Attach(ui::GridFindTarget(*grid));
    bar.Attach(ui::ListFindTarget(*list));
    bar.Attach(ui::MemoFindTarget(*memo));
    window.show();
    // A widget has the keyboard focus only in the active window, and the tests check hasFocus.
    QApplication::setActiveWindow(&window);
  }

  // Opens the bar as a user would, with the view focused, then sets the text directly. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void OpenOn(QWidget* view, const QString& text) {
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar.isVisible());
    bar.Text->setText(text);
  }

  GridRect Found() const { return grid->Selection(); }

  QWidget window;
  ui::StringGrid* grid = new ui::StringGrid(&window);
  ui::LineList* list = new ui::LineList(&window);
  QPlainTextEdit* memo = new QPlainTextEdit(&window);
  // Declared after the window it is given, so it is built later and destroyed first.
  ui::FindBar bar{window};
};

TEST_F(FindBarTest, GridCellsAreFoundForwardAndBackRoundTheEndsSkippingHeadingsAndHiddenColumns) {
  // With no current cell the search begins at the top, which makes the first hit predictable.
  grid->setCurrentIndex({});
  OpenOn(grid, "TOLUENE");
  EXPECT_TRUE(bar.Text->hasFocus());
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    GridRect found;
  };
  // Rectangles name the column before the row: {0, 1, 0, 1} is "Toluene" and {1, 3, 1, 3} is
  // "toluene-free". These are the only two hits, so each step goes from one to the other in either
  // direction.
  const Step steps[] = {
      {Qt::Key_Return, Qt::NoModifier, {0, 1, 0, 1}},    {Qt::Key_F3, Qt::NoModifier, {1, 3, 1, 3}},
      {Qt::Key_Enter, Qt::NoModifier, {0, 1, 0, 1}},  // round the end
      {Qt::Key_F3, Qt::ShiftModifier, {1, 3, 1, 3}},  // round the start
      {Qt::Key_Return, Qt::ShiftModifier, {0, 1, 0, 1}},
  };
  for (const Step& step : steps) {
    QTest::keyClick(bar.Text, step.key, step.modifiers);
    EXPECT_EQ(Found(), step.found) << step.key;
    EXPECT_TRUE(bar.NotFound->text().isEmpty());
  }
  bar.Text->setText(QString::fromUtf8("CAF\xC3\x89"));
  bar.FindNext();
  EXPECT_EQ(Found(), (GridRect{0, 4, 0, 4})) << "letters with accents match without case";
}

TEST_F(FindBarTest, TextFoundNowhereSaysSoAndLeavesTheSelection) {
  // Selects "W2". The word searched for stands only in a heading and in the hidden column, so
  // nothing is found and this cell must stay selected.
  grid->SetSelection({3, 2, 3, 2});
  OpenOn(grid, "hidden");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(bar.NotFound->text(), "not found");
  EXPECT_EQ(Found(), (GridRect{3, 2, 3, 2}));
  QTest::keyClicks(bar.Text, "x");
  EXPECT_TRUE(bar.NotFound->text().isEmpty()) << "typing clears the note";
}

TEST_F(FindBarTest, EscapeClosesTheBarAndGivesTheFocusBack) {
  // The casts give both pointers one type, which the braced list needs.
  for (QWidget* view : {static_cast<QWidget*>(grid), static_cast<QWidget*>(memo)}) {
    OpenOn(view, "t");
    QTest::keyClick(bar.Text, Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(view->hasFocus());
  }
}

TEST_F(FindBarTest, ListLinesAreFoundRoundTheEnds) {
  OpenOn(list, "two");
  std::vector<int> rows;
  for (bool forward : {true, true, true, false}) {
    forward ? bar.FindNext() : bar.FindPrevious();
    rows.push_back(list->currentIndex().row());
  }
  EXPECT_EQ(rows, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(FindBarTest, MemoLinesAreFoundWithTheTextSelected) {
  OpenOn(memo, "beta");
  std::vector<int> lines;
  for (int i = 0; i < 3; ++i) {
    bar.FindNext();
    lines.push_back(memo->textCursor().blockNumber());
  }
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(memo->textCursor().selectedText(), "Beta");
}

// The bar stands at the bottom left of the window at every size.
TEST_F(FindBarTest, StaysAtTheBottomOfTheWindow) {
  OpenOn(grid, "x");
  window.resize(900, 700);
  // QRect's bottom is the last row of pixels inside it, so a margin of 8 in a window 700 high
  // gives 691.
  EXPECT_EQ(bar.geometry().bottom(), 700 - 1 - 8);
  EXPECT_EQ(bar.x(), 8);
}

}  // namespace
