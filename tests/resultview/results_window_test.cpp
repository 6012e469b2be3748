// SPDX-License-Identifier: MIT
// The window follows its size and finds lines of its lists and its summary
// with Control+F.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "results_folder.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::ResultsFolder;
using resultview_test::Viewer;

TEST(ResultsFind, DetailLinesAreFoundRoundTheEndsAndEscapeGivesTheListBack) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"Toluene 1", "water", "TOLUENE 2"}),
                     CrLf({"Summary", "toluene total"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  QApplication::setActiveWindow(&form);
  ui::FindBar& bar = *form.SearchBar;

  form.Details->setFocus();
  QTest::keyClick(form.Details, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar.isVisible());
  QTest::keyClicks(bar.Text, "toluene");
  std::vector<int> rows;
  for (const bool forward : {true, true, true, false}) {
    QTest::keyClick(bar.Text, Qt::Key_Return, forward ? Qt::NoModifier : Qt::ShiftModifier);
    rows.push_back(form.Details->currentIndex().row());
  }
  // The two title lines stand first.
  EXPECT_EQ(rows, (std::vector<int>{2, 4, 2, 4}));
  bar.Text->setText("benzene");
  QTest::keyClick(bar.Text, Qt::Key_F3);
  EXPECT_EQ(bar.NotFound->text(), "not found");
  EXPECT_EQ(form.Details->currentIndex().row(), 4);
  QTest::keyClick(bar.Text, Qt::Key_Escape);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(form.Details->hasFocus());

  form.Reports->setCurrentWidget(form.summary_page);
  form.SummaryList->setFocus();
  QTest::keyClick(form.SummaryList, Qt::Key_F, Qt::ControlModifier);
  bar.Text->setText("TOTAL");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(form.SummaryList->textCursor().selectedText(), "total");
}

TEST(ResultsWindowSize, ListsTakeTheRoomAndTheButtonsKeepToTheBottom) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  EXPECT_EQ(form.size(), QSize(784, 461));
  struct Control {
    QWidget* widget;
    QRect designed;
  };
  const Control grow[] = {{form.Reports, {2, 46, 771, 367}},
                          {form.Details, {2, 30, 761, 259}},
                          {form.Details2, {4, 10, 703, 275}},
                          {form.SummaryList, {4, 8, 711, 281}}};
  const QPushButton* buttons[] = {form.SaveDetailButton, form.PrintDetailedButton,
                                  form.SaveSummaryButton, form.PrintSummaryButton};
  for (const Control& control : grow) EXPECT_EQ(control.widget->geometry(), control.designed);
  for (const QPushButton* button : buttons) EXPECT_EQ(button->y(), 304);

  form.resize(784 + 400, 461 + 300);
  QApplication::processEvents();
  for (const Control& control : grow) {
    EXPECT_EQ(control.widget->geometry(), control.designed.adjusted(0, 0, 400, 300));
  }
  for (const QPushButton* button : buttons) EXPECT_EQ(button->y(), 304 + 300);

  form.resize(form.minimumSize());
  QApplication::processEvents();
  EXPECT_TRUE(form.rect().contains(form.Reports->geometry()));
  EXPECT_TRUE(form.Detailed->rect().contains(form.Details->geometry()));
  EXPECT_LT(form.Details->geometry().bottom(), form.SaveDetailButton->y());
  EXPECT_TRUE(form.Detailed->rect().contains(form.PrintDetailedButton->geometry()));
}

}  // namespace
