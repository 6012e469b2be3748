// SPDX-License-Identifier: MIT
#include "resultview/results_form.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "results_folder.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::NumberedLines;
using resultview_test::ResultsFolder;
using resultview_test::Viewer;

TEST(ResultsForm, OpensOnTheDetailedPageWithTheSummaryLast) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  const auto& form = *viewer.form;
  EXPECT_EQ(form.windowTitle(), "Printing/Viewing Screen");
  // count() takes in hidden tabs: with a single detail line pages 2 and 3 are not shown and still
  // make up the four. The assertion also keeps the loop below from asking for a tab that is not
  // there.
  ASSERT_EQ(form.Reports->count(), 4);
  const QStringList captions = {"Detailed Results", "Detailed Results Page 2",
                                "Detailed Results Page 3", "Summary Results"};
  const QWidget* pages[] = {form.Detailed, form.DetailedTab2, form.DetailedTab3, form.summary_page};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(form.Reports->tabText(i), captions[i]);
    EXPECT_EQ(form.Reports->widget(i), pages[i]);
  }
  EXPECT_EQ(form.Reports->currentWidget(), form.Detailed);
}

// The summary is the host's text: the user reads and scrolls it, never edits.
TEST(ResultsForm, TheSummaryIsAReadOnlyMemoWithoutWrapping) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  const QPlainTextEdit& memo = *viewer.form->SummaryList;
  EXPECT_TRUE(memo.isReadOnly());
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(memo.toolTip(), "Summary Report - Press 'Print Summary' button for hard copy");
  // isVisible() would say nothing here, as the window is not shown and its children are therefore
  // not visible either.
  EXPECT_TRUE(viewer.form->copy_scratch->isHidden());
}

// Gives the list or text box on the current page, so that a key is sent where a user of that page
// would press it. Any page not named here falls through to the first list.
QWidget* ShownView(const resultview::ResultsWindow& form) {
  const QWidget* page = form.Reports->currentWidget();
  if (page == form.DetailedTab2) return form.Details2;
  if (page == form.DetailedTab3) return form.Details3;
  if (page == form.summary_page) return form.SummaryList;
  return form.Details;
}

// Keys that turn the pages go round the tabs that are shown, from whichever
// widget has the focus.
TEST(ResultsForm, PageKeysPassOverHiddenTabs) {
  ResultsFolder folder;
  // Tabs shown: two pages (Page 2 shown, Page 3 hidden) and one page.
  folder.WriteTmpRes(CrLf({"T1", "T2"}), NumberedLines("L", 40000), CrLf({"s"}));
  Viewer two_pages(Mode::kTmpRes);
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer one_page(Mode::kTmpRes);

  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
  };
  // Qt delivers Shift+Tab as Key_Backtab, so the backward key is not Key_Tab with Shift added.
  const Key keys[] = {{Qt::Key_Tab, Qt::ControlModifier, true},
                      {Qt::Key_PageDown, Qt::ControlModifier, true},
                      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
                      {Qt::Key_PageUp, Qt::ControlModifier, false}};
  for (Viewer* viewer : {&two_pages, &one_page}) {
    auto& form = *viewer->form;
    // The shown tabs in tab order, beginning with the page the window opens on.
    const std::vector<QWidget*> round =
        viewer == &two_pages
            ? std::vector<QWidget*>{form.Detailed, form.DetailedTab2, form.summary_page}
            : std::vector<QWidget*>{form.Detailed, form.summary_page};
    for (const Key& key : keys) {
      for (const bool from_tab_bar : {false, true}) {
        SCOPED_TRACE(::testing::Message() << round.size() << " tabs, key " << key.key
                                          << (from_tab_bar ? " on the tab bar" : " in a view"));
        // As many steps as there are tabs make a full round that ends on the first page, so the
        // next key starts there again without a reset.
        for (std::size_t step = 1; step <= round.size(); ++step) {
          // The view is looked up anew at each step, since the step before turned the page.
          QTest::keyClick(from_tab_bar ? form.Reports->tabBar() : ShownView(form), key.key,
                          key.modifiers);
          // With three tabs, forward steps 1, 2, 3 expect indexes 1, 2, 0 and backward steps
          // expect 2, 1, 0. Subtracting the step from the size keeps the unsigned value from
          // dropping below zero.
          const std::size_t expected =
              key.forward ? step % round.size() : (round.size() - step) % round.size();
          EXPECT_EQ(form.Reports->currentWidget(), round[expected]) << "step " << step;
        }
      }
    }
  }
}

}  // namespace
