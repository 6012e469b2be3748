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

// Drives a shown window with keys and sizes and reads back the current line, the focus and the
// geometry. Each test writes its reports, builds a Viewer over them and shows the form. The find
// tests then open the one search bar from a list or the summary and step with Return or F3, with
// Shift for backwards. The bar keeps its text and each list its current line between steps, so
// every step starts where the last one ended.
TEST(ResultsFind, DetailLinesAreFoundRoundTheEndsAndEscapeGivesTheListBack) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"Toluene 1", "water", "TOLUENE 2"}),
                     CrLf({"Summary", "toluene total"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  // Focus belongs to the active window only, so the hasFocus check further down depends on this.
  QApplication::setActiveWindow(&form);
  ui::FindBar& bar = *form.SearchBar;

  form.Details->setFocus();
  QTest::keyClick(form.Details, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar.isVisible());
  QTest::keyClicks(bar.Text, "toluene");
  std::vector<int> rows;
  // The matches are rows 2 and 4, whatever their case. Forward gives 2, then 4, then round the end
  // to 2; the step back from there goes round the start to 4.
  for (const bool forward : {true, true, true, false}) {
    QTest::keyClick(bar.Text, Qt::Key_Return, forward ? Qt::NoModifier : Qt::ShiftModifier);
    rows.push_back(form.Details->currentIndex().row());
  }
  // The two title lines stand first.
  EXPECT_EQ(rows, (std::vector<int>{2, 4, 2, 4}));
  bar.Text->setText("benzene");
  QTest::keyClick(bar.Text, Qt::Key_F3);
  EXPECT_EQ(bar.NotFound->text(), "not found");
  // A search that finds nothing leaves the current line where it was.
  EXPECT_EQ(form.Details->currentIndex().row(), 4);
  QTest::keyClick(bar.Text, Qt::Key_Escape);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(form.Details->hasFocus());

  form.Reports->setCurrentWidget(form.summary_page);
  form.SummaryList->setFocus();
  QTest::keyClick(form.SummaryList, Qt::Key_F, Qt::ControlModifier);
  bar.Text->setText("TOTAL");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  // The summary is a text edit, so a match shows as its selection, in the file's own case and not
  // as typed.
  EXPECT_EQ(form.SummaryList->textCursor().selectedText(), "total");
}

// Where the current line of the page in front is: the page and the row.
struct Place {
  QWidget* page;
  int row;
  bool operator==(const Place&) const = default;
};

// A page without a LineList, such as the summary, gives row -1. So does a list with no current
// line; the page pointer tells the two apart.
Place Front(const resultview::ResultsWindow& form) {
  QWidget* const page = form.Reports->currentWidget();
  const ui::LineList* list = page->findChild<ui::LineList*>();
  return {page, list != nullptr ? list->currentIndex().row() : -1};
}

// A detail file of 70,000 lines fills all three pages; "needle" stands on
// line 6 (page 1, after the two title lines) and line 65,006 (page 3).
TEST(ResultsFind, RunsOverEveryDetailPageInFileOrderAndRound) {
  ResultsFolder folder;
  std::string detail = resultview_test::NumberedLines("line ", 70000);
  for (const std::string_view number : {"line 65006\r\n", "line 6\r\n"}) {
    const std::size_t at = detail.find(number);
    ASSERT_NE(at, std::string::npos);
    // The last 2 bytes of the match are the CR LF, so the word goes in just before them and the
    // line count stays the same.
    detail.insert(at + number.size() - 2, " needle");
  }
  folder.WriteTmpRes(CrLf({"T1", "T2"}), detail, CrLf({"Summary", "needle in the summary"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  QApplication::setActiveWindow(&form);
  ui::FindBar& bar = *form.SearchBar;
  form.Details->setFocus();
  // Starts above every match, so that the first step forward must land on page 1.
  form.Details->setCurrentIndex(form.Details->model()->index(0, 0));
  QTest::keyClick(form.Details, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar.isVisible());
  QTest::keyClicks(bar.Text, "NEEDLE");

  const Place on_page1{form.Detailed, 7};
  const Place on_page3{form.DetailedTab3, 65005 - 64000};
  struct Step {
    const char* what;
    bool forward;
    Place found;
  };
  const Step steps[] = {
      {"page 1 first", true, on_page1},
      {"then page 3, brought to the front", true, on_page3},
      {"round to page 1", true, on_page1},
      {"backwards round to page 3", false, on_page3},
      {"backwards to page 1", false, on_page1},
  };
  for (const Step& step : steps) {
    QTest::keyClick(bar.Text, Qt::Key_Return, step.forward ? Qt::NoModifier : Qt::ShiftModifier);
    EXPECT_EQ(Front(form), step.found) << step.what;
    // Going round an end is not a failure, so the bar must stay silent.
    EXPECT_TRUE(bar.NotFound->text().isEmpty()) << step.what;
  }

  // Standing on page 2, whose lines hold none, the next match is on page 3
  // and the previous one on page 1.
  form.Reports->setCurrentWidget(form.DetailedTab2);
  form.Details2->setCurrentIndex(form.Details2->model()->index(100, 0));
  QTest::keyClick(bar.Text, Qt::Key_F3);
  EXPECT_EQ(Front(form), on_page3);
  // The step before brought page 3 to the front, so page 2 is put back to search from it again.
  form.Reports->setCurrentWidget(form.DetailedTab2);
  QTest::keyClick(bar.Text, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Front(form), on_page1);

  // "not found" only when no page holds it; the page in front stays.
  bar.Text->setText("line 69999 x");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(bar.NotFound->text(), "not found");
  EXPECT_EQ(Front(form), on_page1);
  bar.Text->setText("line 69999");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(Front(form), (Place{form.DetailedTab3, 69998 - 64000}));
  QTest::keyClick(bar.Text, Qt::Key_Escape);
  // Escape gives the focus to the list in front now, not to the one from which the bar was opened.
  EXPECT_TRUE(form.Details3->hasFocus());
}

// With the summary in front its lines follow the detail pages'; with a
// detail page in front the summary is not searched.
TEST(ResultsFind, TheSummaryIsSearchedAfterTheDetailsWhileItIsInFront) {
  ResultsFolder folder;
  // The word is in both reports, and "only here" in the summary alone, so each result tells which
  // of them was searched.
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"a needle", "b"}),
                     CrLf({"Summary", "needle total", "only here"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  QApplication::setActiveWindow(&form);
  ui::FindBar& bar = *form.SearchBar;
  form.Reports->setCurrentWidget(form.summary_page);
  form.SummaryList->setFocus();
  QTest::keyClick(form.SummaryList, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar.isVisible());

  bar.Text->setText("needle");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(form.Reports->currentWidget(), form.summary_page);
  EXPECT_EQ(form.SummaryList->textCursor().selectedText(), "needle");
  // The summary has no second match, so the search goes round to the first detail page, where the
  // line is row 2 after the two titles.
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(Front(form), (Place{form.Detailed, 2}));

  bar.Text->setText("only here");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  // The step before brought the detail page to the front, which takes the summary out of the
  // search although it holds this text.
  EXPECT_EQ(bar.NotFound->text(), "not found");
  EXPECT_EQ(Front(form), (Place{form.Detailed, 2}));
}

TEST(ResultsWindowSize, ListsTakeTheRoomAndTheButtonsKeepToTheBottom) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  resultview::ResultsWindow& form = *viewer.form;
  form.show();
  // The designed 461 and the status line below.
  EXPECT_EQ(form.size(), QSize(784, 483));
  struct Control {
    QWidget* widget;
    QRect designed;
  };
  // Each rectangle is x, y, width and height within the widget's own parent.
  const Control grow[] = {{form.Reports, {2, 46, 771, 367}},
                          {form.Details, {2, 30, 761, 259}},
                          {form.Details2, {4, 10, 703, 275}},
                          {form.SummaryList, {4, 8, 711, 281}}};
  const QPushButton* buttons[] = {form.SaveDetailButton, form.PrintDetailedButton,
                                  form.SaveSummaryButton, form.PrintSummaryButton};
  for (const Control& control : grow) EXPECT_EQ(control.widget->geometry(), control.designed);
  for (const QPushButton* button : buttons) EXPECT_EQ(button->y(), 304);

  form.resize(784 + 400, 483 + 300);
  // Lets pending resize and layout events run before the geometry is read.
  QApplication::processEvents();
  for (const Control& control : grow) {
    // Only the right and bottom edges move: the top left corner stays and the whole 400 by 300
    // goes into the size. This holds as well for the lists on pages that are not in front.
    EXPECT_EQ(control.widget->geometry(), control.designed.adjusted(0, 0, 400, 300));
  }
  // The buttons keep their distance from the bottom, so y goes from 304 to 604.
  for (const QPushButton* button : buttons) EXPECT_EQ(button->y(), 304 + 300);

  // At the smallest allowed size the lists and buttons must still fit inside their pages.
  form.resize(form.minimumSize());
  QApplication::processEvents();
  EXPECT_TRUE(form.rect().contains(form.Reports->geometry()));
  EXPECT_TRUE(form.Detailed->rect().contains(form.Details->geometry()));
  // bottom() is the last pixel row inside the list, so being less than the button's y means that
  // they share no row.
  EXPECT_LT(form.Details->geometry().bottom(), form.SaveDetailButton->y());
  EXPECT_TRUE(form.Detailed->rect().contains(form.PrintDetailedButton->geometry()));
}

}  // namespace
