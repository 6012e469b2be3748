// SPDX-License-Identifier: MIT
#include "ui/line_list.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "work_folder.h"

namespace {

std::vector<std::string> Entries(const ui::LineList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Line(i));
  return entries;
}

class LineListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::EnsureApplication(); }
  ui::LineList list;
};

TEST_F(LineListTest, KeepsEveryLineExactlyAndInOrder) {
  const std::vector<std::string> lines = {
      "first", "", "  two leading blanks  ", " ", "caf\xC3\xA9", std::string(450, 'x')};
  for (const std::string& line : lines) list.AddLine(line);
  EXPECT_EQ(Entries(list), lines);
  const QModelIndex accented = list.model()->index(4, 0);
  EXPECT_EQ(list.model()->data(accented).toString(), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_THROW(list.Line(6), std::out_of_range);
}

// Lines kept as pieces of a host text show decoded from its code page, a
// page break's form feed as a blank, mixed with lines added whole; a list
// takes its host lines from one text until it is cleared.
TEST_F(LineListTest, HostLinesShowTheirPieceOfTheTextDecoded) {
  const auto text = std::make_shared<const std::string>("caf\xE9\n\fpage 2\nrest");
  list.AddLine("title");
  list.AddHostLine(text, 0, 4);
  list.AddHostLine(text, 5, 7, ui::LineList::FirstChar::kBlank);
  list.AddHostLine(text, 13, 4);
  list.AddHostLine(text, 13, 0);
  list.AddLine(" ");
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"title", "caf\xC3\xA9", " page 2", "rest", "", " "}));
  EXPECT_EQ(list.model()->data(list.model()->index(1, 0)).toString(),
            QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_THROW(list.AddHostLine(text, 13, 5), std::out_of_range);

  const auto other = std::make_shared<const std::string>("other");
  EXPECT_THROW(list.AddHostLine(other, 0, 5), std::invalid_argument);
  list.Clear();
  list.AddHostLine(other, 0, 5);
  EXPECT_EQ(Entries(list), std::vector<std::string>{"other"});
}

// Host lines gathered apart from the list (while a file is read) show as
// those added one by one, whether the list held lines before or not.
TEST_F(LineListTest, HostLinesGatheredApartArriveWhole) {
  const auto text = std::make_shared<const std::string>("one\n\ftwo\nthree");
  ui::HostLines first(text);
  first.Add(0, 3, false);
  first.Add(4, 4, true);
  ui::HostLines second(text);
  second.Add(9, 5, false);
  EXPECT_THROW(second.Add(9, 6, false), std::out_of_range);
  EXPECT_THROW(ui::HostLines().Add(0, 0, false), std::invalid_argument);

  list.AddHostLines(std::move(first));
  list.AddHostLines(std::move(second));
  list.AddLine(" ");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"one", " two", "three", " "}));
  EXPECT_EQ(list.model()->rowCount(), 4);
  ui::HostLines other(std::make_shared<const std::string>("x"));
  other.Add(0, 1, false);
  EXPECT_THROW(list.AddHostLines(std::move(other)), std::invalid_argument);
}

TEST_F(LineListTest, ModelStaysConsistentWhileLinesArrive) {
  QAbstractItemModelTester tester(list.model(),
                                  QAbstractItemModelTester::FailureReportingMode::Warning);
  for (int i = 0; i < 100; ++i) list.AddLine("line " + std::to_string(i));
  list.SetItemHeight(16);
  EXPECT_EQ(list.model()->rowCount(), 100);
}

// A batch holds its lines back from the view and shows them in one insertion
// when the last batch ends; the lines themselves are there at once.
TEST_F(LineListTest, ABatchShowsItsLinesWhenItEnds) {
  QAbstractItemModelTester tester(list.model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  int insertions = 0;
  QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&] { ++insertions; });
  list.AddLine("before");
  {
    const ui::LineList::Batch outer(list);
    {
      const ui::LineList::Batch inner(list);
      for (int i = 0; i < 1000; ++i) list.AddLine("line " + std::to_string(i));
    }
    EXPECT_EQ(list.Count(), 1001);
    EXPECT_EQ(list.Line(1000), "line 999");
    EXPECT_EQ(list.model()->rowCount(), 1);
  }
  EXPECT_EQ(list.model()->rowCount(), 1001);
  EXPECT_EQ(list.model()->data(list.model()->index(1000, 0)).toString(), "line 999");
  EXPECT_EQ(insertions, 2);
  list.AddLine("after");
  EXPECT_EQ(list.model()->rowCount(), 1002);
  EXPECT_EQ(insertions, 3);
}

TEST_F(LineListTest, HoldsHundredsOfThousandsOfLines) {
  constexpr int kLines = 300000;
  for (int i = 0; i < kLines; ++i) list.AddLine(std::to_string(i));
  ASSERT_EQ(list.Count(), kLines);
  EXPECT_EQ(list.Line(0), "0");
  EXPECT_EQ(list.Line(123456), "123456");
  EXPECT_EQ(list.Line(kLines - 1), std::to_string(kLines - 1));
}

TEST_F(LineListTest, EveryLineHasTheItemHeight) {
  list.SetItemHeight(14);
  for (int i = 0; i < 20; ++i) list.AddLine("row");
  list.resize(300, 200);
  list.show();
  QApplication::processEvents();
  EXPECT_EQ(list.visualRect(list.model()->index(0, 0)).height(), 14);
  EXPECT_EQ(list.visualRect(list.model()->index(5, 0)).top(), 5 * 14);
}

// The view measures one line for all; a longer line added after it was shown
// must still widen the scroll range so its end can be read.
TEST_F(LineListTest, ScrollsFarEnoughForTheLongestLineAddedLater) {
  QFont fixed_pitch(QStringLiteral("Courier New"));
  fixed_pitch.setStyleHint(QFont::TypeWriter);
  list.setFont(fixed_pitch);
  list.resize(300, 200);
  list.AddLine("short");
  list.show();
  QApplication::processEvents();
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
  list.AddLine(std::string(200, 'w'));
  QApplication::processEvents();
  const int char_width = list.fontMetrics().horizontalAdvance(QLatin1Char('w'));
  EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), 200 * char_width);
}

// Control+C copies the selected run of lines, or the current line alone
// without a line break.
TEST_F(LineListTest, ControlCCopiesTheSelectedLines) {
  for (const char* line : {"one", "  two", "", "caf\xC3\xA9"}) list.AddLine(line);
  list.setCurrentIndex(list.model()->index(1, 0));
  QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "  two");
  QTest::keyClick(&list, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("  two\n\ncaf\xC3\xA9\n"));
  list.selectAll();
  EXPECT_EQ(list.SelectedText(), "one\n  two\n\ncaf\xC3\xA9\n");
}

}  // namespace
