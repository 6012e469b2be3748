// SPDX-License-Identifier: MIT
// The report files are read off the window's thread, a step at a time: the
// window says how far the reading has got, offers nothing that needs what
// is not read yet, and can be closed before the reading ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <initializer_list>
#include <memory>
#include <string>

#include "event_wait.h"
#include "report_folder.h"
#include "ui/status_line.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LineWith;
using scoreview_test::ReportFolder;

// Many steps' worth of records.
std::string ManyRecords(int count) {
  std::string text = CrLf({"Run 14", "Assessment", ""});
  for (int i = 1; i <= count; ++i) {
    text += LineWith({{2, "FORM-" + std::to_string(i)}, {19, "Toluene"}, {125, "1.5"}}) + "\r\n";
  }
  return text;
}

// The first activation sent, but no event handled since: the reading has
// begun and nothing of it has been taken back.
void BeginLoad(scoreview::ReportWindow& form) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);
}

class ReportLoadWhileShownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    folder.WriteReports(CrLf({"Detailed Hazard Report"}), ManyRecords(30000),
                        CrLf({"Summary", "", "", "Formulation", "-----", "FORM-1"}));
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
  ReportFolder folder;
  scoreview_test::LoadedForm loaded;
};

// Print, save, find and copy wait for the whole report: before it is shown
// the grids and buttons are disabled and Control+P and Control+S do
// nothing; the status line says what is read. Afterwards all answer.
TEST_F(ReportLoadWhileShownTest, NothingIsOfferedUntilTheReportsAreShown) {
  scoreview::ReportWindow& form = *loaded.form;
  form.show();
  BeginLoad(form);
  ASSERT_TRUE(form.Loading());
  EXPECT_TRUE(form.status_line->text().startsWith("Reading test.txt"))
      << form.status_line->text().toStdString();
  for (QWidget* widget : std::initializer_list<QWidget*>{form.Report, form.Summary,
                                                         form.print_button, form.save_button}) {
    EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
  }
  loaded.dialogs.print_answers = {true};
  for (const Qt::Key key : {Qt::Key_P, Qt::Key_S}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&form, &press);
  }
  EXPECT_EQ(loaded.dialogs.print_dialogs_shown, 0);
  EXPECT_TRUE(loaded.dialogs.messages.empty());
  EXPECT_TRUE(loaded.dialogs.save_folders_offered.empty());

  scoreview_test::Activate(form);
  EXPECT_FALSE(form.Loading());
  EXPECT_EQ(form.Report->RowCount(), 30001);
  EXPECT_EQ(form.Report->Cell(0, 30000), "FORM-30000      ");
  EXPECT_EQ(form.Report->Cell(5, 0), "Haz Score");
  EXPECT_EQ(form.Summary->Cell(0, 1), "FORM-1");
  EXPECT_EQ(form.status_line->text(), "Report: record 1 of 30,000 \u00B7 Summary: 1 record");
  for (QWidget* widget : std::initializer_list<QWidget*>{form.Report, form.Summary,
                                                         form.print_button, form.save_button}) {
    EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
  }
  EXPECT_TRUE(loaded.dialogs.errors.empty());
}

// The captions and both grids' headings come with the first rows, not at
// the end of the reading: the first record decides the hazard column.
TEST_F(ReportLoadWhileShownTest, TheHeadingsShowWithTheFirstRows) {
  scoreview::ReportWindow& form = *loaded.form;
  form.show();
  BeginLoad(form);
  ASSERT_TRUE(test_support::ProcessEventsUntil([&] { return form.Report->RowCount() > 1; }));
  ASSERT_TRUE(form.Loading());
  EXPECT_EQ(form.report_caption->text(), "Detailed Hazard Report");
  EXPECT_EQ(form.summary_caption->text(), "Summary");
  EXPECT_EQ(form.Report->Cell(5, 0), "Haz Score");
  EXPECT_EQ(form.Summary->Cell(0, 0).substr(0, 11), "Formulation");
  EXPECT_EQ(form.Report->accessibleName(), "Detailed Hazard Report");
  scoreview_test::Activate(form);
  EXPECT_EQ(form.Report->Cell(5, 0), "Haz Score");
  EXPECT_EQ(form.Summary->Cell(0, 0).substr(0, 11), "Formulation");
}

// Closing stops the reading where it stands: nothing more is read or
// shown, and no message comes, though a file is missing.
TEST_F(ReportLoadWhileShownTest, ClosingStopsTheReading) {
  folder.Remove("summary.txt");
  scoreview::ReportWindow& form = *loaded.form;
  form.show();
  BeginLoad(form);
  ASSERT_TRUE(form.Loading());
  form.close();
  EXPECT_FALSE(form.Loading());
  // What the reading posted back arrives, and is dropped.
  QApplication::processEvents();
  EXPECT_EQ(form.Report->RowCount(), 1);
  EXPECT_TRUE(loaded.dialogs.errors.empty());
  EXPECT_TRUE(loaded.dialogs.folder_dialogs_offered.empty());
}

// A window destroyed while it reads (the program ending) waits for the
// step under way, and nothing reaches the grids that are gone.
TEST_F(ReportLoadWhileShownTest, DestroyedWhileReadingLeavesNothingBehind) {
  for (int round = 0; round < 3; ++round) {
    scoreview_test::LoadedForm made;
    BeginLoad(*made.form);
    ASSERT_TRUE(made.form->Loading());
    made.form.reset();
    QApplication::processEvents();
    EXPECT_TRUE(made.dialogs.errors.empty());
  }
}

}  // namespace
