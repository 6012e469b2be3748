// SPDX-License-Identifier: MIT
// The window as a keyboard-only user and a screen reader meet it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "accessible_tree.h"
#include "results_folder.h"
#include "resultview/results_form.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::ResultsFolder;
using resultview_test::Viewer;

// The window as it opens: shown and activated by the window system.
struct OpenViewer : Viewer {
  // The base constructor has loaded the files before the window is shown. Focus is given only in
  // an active window, so the tests cannot ask for the focus widget until activation has come
  // through. ASSERT_TRUE would not compile here, because it returns from the function and this is
  // a constructor.
  OpenViewer() : Viewer(Mode::kTmpRes) {
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

// "detail two" and "summary two" each occur in one report only, which is how the tests tell what
// was printed or saved. The second summary line also gives the caret somewhere to move.
void WriteResults(const ResultsFolder& folder) {
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"detail one", "detail two"}),
                     CrLf({"summary one", "summary two"}));
}

TEST(ResultsKeyboard, OpensInTheDetailListAndTabWalksEachPagesControlsInReadingOrder) {
  ResultsFolder folder;
  WriteResults(folder);
  OpenViewer viewer;
  resultview::ResultsWindow& form = *viewer.form;

  ASSERT_EQ(QApplication::focusWidget(), form.Details);
  // Where each Tab lands, starting from the list: the two buttons, the tab bar, then the list
  // again, so four steps close the ring.
  const QWidget* detailed[] = {form.SaveDetailButton, form.PrintDetailedButton,
                               form.Reports->tabBar(), form.Details};
  for (const QWidget* next : detailed)
    EXPECT_EQ(test_support::FocusAfterTabs(1), next->objectName());
  // Going one step back leaves the focus on the tab bar, which gets the next key.
  EXPECT_EQ(test_support::FocusAfterTabs(-1), form.Reports->tabBar()->objectName());

  // With two detail lines pages 2 and 3 are hidden, so one step to the right goes from the first
  // page straight to the summary.
  QTest::keyClick(form.Reports->tabBar(), Qt::Key_Right);
  ASSERT_EQ(form.Reports->currentWidget(), form.summary_page);
  // This ring starts from the tab bar, so the tab bar comes last.
  const QWidget* summary[] = {form.SummaryList, form.SaveSummaryButton, form.PrintSummaryButton,
                              form.Reports->tabBar()};
  for (const QWidget* next : summary)
    EXPECT_EQ(test_support::FocusAfterTabs(1), next->objectName());
  // The summary shows a caret the arrows move; it is still not edited.
  EXPECT_EQ(test_support::FocusAfterTabs(1), form.SummaryList->objectName());
  QTest::keyClick(form.SummaryList, Qt::Key_Down);
  // Blocks count from 0, so 1 is the second line.
  EXPECT_EQ(form.SummaryList->textCursor().blockNumber(), 1);
  const QString shown = form.SummaryList->toPlainText();
  QTest::keyClicks(form.SummaryList, "x");
  EXPECT_EQ(form.SummaryList->toPlainText(), shown);
}

// Control+P and Control+S press the shown page's Print and Save buttons.
TEST(ResultsKeyboard, ControlPPrintsAndControlSSavesThePageShown) {
  ResultsFolder folder;
  WriteResults(folder);
  OpenViewer viewer;
  resultview::ResultsWindow& form = *viewer.form;
  // One confirmation for each of the two print jobs below.
  viewer.dialogs.print_answers = {true, true};

  QTest::keyClick(form.Details, Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(viewer.printer.JobsEnded(), 1);
  // The printer goes on collecting pages over both jobs, so this number marks where the second
  // job's pages begin.
  const auto detailed_pages = viewer.printer.Pages().size();
  const auto saved = folder.Path() / "saved.txt";
  viewer.dialogs.save_answers.push_back(saved);
  // Pressed on a button this time, to show that the shortcut does not depend on the list having
  // the focus.
  QTest::keyClick(form.PrintDetailedButton, Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(folder.Read("saved.txt").find("detail two"), std::string::npos);

  form.Reports->setCurrentWidget(form.summary_page);
  form.SummaryList->setFocus();
  QTest::keyClick(form.SummaryList, Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(viewer.printer.JobsEnded(), 2);
  bool summary_printed = false;
  // Looks only at pages added by the second job; the text may stand on any of them.
  for (auto page = detailed_pages; page < viewer.printer.Pages().size(); ++page) {
    for (const auto& text : viewer.printer.Pages()[page]) {
      summary_printed |= text.text.find("summary two") != std::string::npos;
    }
  }
  EXPECT_TRUE(summary_printed);
  // The same file is chosen again. The detail text must be gone from it afterwards, so the second
  // save has to replace the file and not add to it.
  viewer.dialogs.save_answers.push_back(saved);
  QTest::keyClick(form.SummaryList, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(folder.Read("saved.txt").find("detail two"), std::string::npos);
  EXPECT_NE(folder.Read("saved.txt").find("summary two"), std::string::npos);
}

TEST(ResultsAccessibility, ListsAreNamedByTheirPagesAndTheFakeMemoIsNotThere) {
  ResultsFolder folder;
  WriteResults(folder);
  OpenViewer viewer;
  resultview::ResultsWindow& form = *viewer.form;

  QStringList views;
  QStringList buttons;
  for (const auto& control : test_support::AccessibleControls(form)) {
    // The scratch text box is hidden from the user, so a screen reader must not come across it
    // either.
    EXPECT_NE(control.object, form.copy_scratch);
    // Pages 2 and 3 are hidden with so few lines, yet their lists are expected in the tree under
    // their own names. The order matters too, since the names are compared as one list.
    if (control.object == form.Details || control.object == form.Details2 ||
        control.object == form.Details3 || control.object == form.SummaryList) {
      views << control.name;
    }
    if (control.role == "button") buttons << control.name;
  }
  EXPECT_EQ(views, QStringList({"Detailed Results", "Detailed Results Page 2",
                                "Detailed Results Page 3", "Summary Results"}));
  // Only the presence of these names is checked, so other buttons may be added without changing
  // the test.
  EXPECT_TRUE(buttons.contains("Print Detailed Report"));
  EXPECT_TRUE(buttons.contains("Save Summary to a file"));
  EXPECT_TRUE(buttons.contains("Next"));
}

}  // namespace
