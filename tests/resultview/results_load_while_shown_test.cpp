// SPDX-License-Identifier: MIT
// The result files are read off the window's thread: the window is there at
// once, says how far the reading has got, offers nothing that needs what is
// not read yet, and can be closed before the reading ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <initializer_list>
#include <memory>

#include "results_folder.h"
#include "resultview/results_form.h"
#include "ui/status_line.h"

namespace {

using resultview::Mode;
using resultview_test::CrLf;
using resultview_test::NumberedLines;
using resultview_test::ResultsFolder;

// A window made, but whose load has not been taken back yet: no event has
// been handled since.
struct JustMade {
  ui::ScriptedDialogs dialogs;
  print::RecordingPrinter printer{600, 80 * 99};
  std::unique_ptr<resultview::ResultsWindow> form;

  JustMade() {
    resultview_test::EnsureApplication();
    form = std::make_unique<resultview::ResultsWindow>(Mode::kNameFile, dialogs, printer);
  }
};

class ResultsLoadWhileShownTest : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
  ResultsLoadWhileShownTest() {
    folder.Write("filename", "det.txt sum.txt");
    folder.Write("det.txt", NumberedLines("L", 100000));
    folder.Write("sum.txt", CrLf({"s1", "s2"}));
  }
  ResultsFolder folder;
};

TEST_F(ResultsLoadWhileShownTest, TheStatusLineSaysWhatIsReadThenWhereTheUserIs) {
  JustMade made;
  resultview::ResultsWindow& form = *made.form;
  EXPECT_TRUE(form.Loading());
  EXPECT_TRUE(form.status_line->text().startsWith("Reading det.txt"))
      << form.status_line->text().toStdString();

  resultview_test::WaitForLoad(form);
  EXPECT_EQ(form.Details->Count(), 32000);
  EXPECT_EQ(form.Details3->Line(form.Details3->Count() - 1), " ");
  EXPECT_EQ(form.status_line->text(), "This page holds lines 1 to 32,000");
  EXPECT_TRUE(made.dialogs.errors.empty());
}

// Print, save, find and copy wait for the whole file: before it is shown
// the buttons and their keys do nothing, and the views take no keys, no
// clicks and no menu. Afterwards all answer, the focus in the detail list.
TEST_F(ResultsLoadWhileShownTest, NothingIsOfferedUntilTheFilesAreShown) {
  JustMade made;
  resultview::ResultsWindow& form = *made.form;
  form.show();
  ASSERT_TRUE(form.Loading());
  for (QWidget* widget : std::initializer_list<QWidget*>{
           form.Details, form.Details2, form.Details3, form.SummaryList, form.SaveSummaryButton,
           form.PrintSummaryButton, form.SaveDetailButton, form.PrintDetailedButton}) {
    EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
  }
  made.dialogs.print_answers = {true};
  made.dialogs.save_answers = {folder.Path() / "copy.txt"};
  form.PrintDetailedButton->click();
  for (const Qt::Key key : {Qt::Key_P, Qt::Key_S}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&form, &press);
  }
  EXPECT_EQ(made.dialogs.print_dialogs_shown, 0);
  EXPECT_TRUE(made.dialogs.save_folders_offered.empty());
  EXPECT_EQ(made.printer.JobsEnded(), 0);

  resultview_test::WaitForLoad(form);
  for (QWidget* widget : std::initializer_list<QWidget*>{
           form.Details, form.SummaryList, form.SaveDetailButton, form.PrintDetailedButton}) {
    EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
  }
  EXPECT_TRUE(form.Details->hasFocus() || QApplication::focusWidget() == nullptr);
  form.PrintDetailedButton->click();
  EXPECT_EQ(made.dialogs.print_dialogs_shown, 1);
  EXPECT_EQ(made.printer.JobsEnded(), 1);
}

// Closing stops the reading where it stands: nothing more is read or
// shown, no message comes, and the window goes without waiting for the end.
TEST_F(ResultsLoadWhileShownTest, ClosingStopsTheReading) {
  folder.Write("det.txt", NumberedLines("L", 400000));
  folder.Remove("sum.txt");
  JustMade made;
  resultview::ResultsWindow& form = *made.form;
  form.show();
  ASSERT_TRUE(form.Loading());
  form.close();
  EXPECT_FALSE(form.Loading());

  // What the reading would have posted back arrives, and is dropped.
  QApplication::processEvents();
  EXPECT_EQ(form.Details->Count(), 0);
  EXPECT_EQ(form.SummaryList->toPlainText(), "");
  EXPECT_TRUE(made.dialogs.errors.empty());
  EXPECT_TRUE(made.dialogs.folder_dialogs_offered.empty());
  made.form.reset();
}

// A window destroyed while it reads (the program ending) waits for the
// reading to stop, and nothing reaches the views that are gone.
TEST_F(ResultsLoadWhileShownTest, DestroyedWhileReadingLeavesNothingBehind) {
  folder.Write("det.txt", NumberedLines("L", 400000));
  for (int round = 0; round < 3; ++round) {
    JustMade made;
    ASSERT_TRUE(made.form->Loading());
    made.form.reset();
    QApplication::processEvents();
    EXPECT_TRUE(made.dialogs.errors.empty());
  }
}

}  // namespace
