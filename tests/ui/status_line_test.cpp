// SPDX-License-Identifier: MIT
#include "ui/status_line.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>
#include <QWidget>

#include "ui/anchored_layout.h"

namespace {

// Checks where a status line sits in a window laid out by ui::AnchoredLayout, how it shows text,
// and how reading progress is worded. QApplication keeps references to argc and argv, so they live
// as long as the program.
int argc = 1;
char arg0[] = "ui_tests";
char* argv[] = {arg0, nullptr};

TEST(StatusLine, AddsItsHeightBelowTheDesignAndFollowsTheBottomEdge) {
  // Qt allows one application object per process, so one made by an earlier test is used again.
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  QWidget window;
  window.resize(500, 400);
  auto* grid = new QWidget(&window);
  grid->setGeometry(10, 10, 480, 380);
  auto* line = new ui::StatusLine(window);
  auto* layout = new ui::AnchoredLayout(window, QSize(200, 150));
  layout->Add(grid, ui::kGrow);
  layout->Add(line, ui::kGrowWidth | ui::kFollowBottom);

  // The line adds its own height to the window, leaving the grid's designed place untouched.
  EXPECT_EQ(window.size(), QSize(500, 400 + ui::StatusLine::kHeight));
  EXPECT_EQ(grid->geometry(), QRect(10, 10, 480, 380));
  EXPECT_GE(line->geometry().top(), 400);
  EXPECT_LE(line->geometry().bottom(), window.height() - 1);

  const int designed_width = line->width();
  window.show();
  window.resize(700, 600);
  QApplication::processEvents();
  // The grid grows with the window: 480 + 200 wide, and 380 + 600 - (400 + kHeight) = 580 -
  // kHeight high.
  EXPECT_EQ(grid->geometry(), QRect(10, 10, 680, 580 - ui::StatusLine::kHeight));
  EXPECT_LE(line->geometry().bottom(), 599);
  EXPECT_GT(line->geometry().top(), grid->geometry().bottom());
  EXPECT_EQ(line->width(), designed_width + 200);
}

TEST(StatusLine, ShowsTextFromAFileAsWritten) {
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  QWidget window;
  window.resize(300, 200);
  ui::StatusLine line(window);
  line.Show(QStringLiteral("Reading <b>A\tB</b>.DBF"));
  EXPECT_EQ(line.textFormat(), Qt::PlainText);
  // Tags stay literal, and the tab is shown as a backslash and a t.
  EXPECT_EQ(line.text(), QStringLiteral("Reading <b>A\\tB</b>.DBF"));
}

}  // namespace

TEST(StatusLine, SaysHowFarAFileIsRead) {
  // The expected commas depend on the default locale, which is global and is therefore set back at
  // the end.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    std::size_t done;
    std::size_t total;
    QString text;
  };
  // A total of 0 leaves the count out, and a done count past the total is capped: 7 of 5 reads as
  // 5 of 5.
  for (const Case& c :
       {Case{0, 0, "Reading test.txt"}, Case{0, 1000000, "Reading test.txt: 0 of 1,000,000 lines"},
        Case{412000, 1000000, "Reading test.txt: 412,000 of 1,000,000 lines"},
        Case{7, 5, "Reading test.txt: 5 of 5 lines"}}) {
    EXPECT_EQ(
        ui::ReadingStatus(QStringLiteral("test.txt"), c.done, c.total, QStringLiteral("lines")),
        c.text);
  }
  QLocale::setDefault(QLocale::system());
}
