// SPDX-License-Identifier: MIT
// The window follows its size, finds in its grids with Control+F, and shows
// the busy cursor while it prints, never over a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "report_folder.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LineWith;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

// Runs the report window over a small pair of reports: the find bar through key presses, the
// layout through resizing, and the busy cursor through doubles that note it at the moment they are
// called. The find and cursor tests write the files first and then activate the window, which
// loads them; the size test only shows it. Both records hold "ol" in the second column, in Toluene
// and in solution, so a search has two matches to move between.
void WriteTwoRecords(const ReportFolder& folder) {
  folder.WriteReports(
      CrLf({"Title", "Heading"}),
      CrLf({"h1", "h2", "h3", LineWith({{2, "PAINT-01"}, {19, "Toluene"}, {50, "108-88-3"}}),
            LineWith({{2, "PAINT-02"}, {19, "Formaldehyde solution"}, {50, "50-00-0"}})}),
      CrLf({"Summary", "", "", LineWith({{1, "Product"}}), "",
            LineWith({{1, "PAINT-01"}, {14, "Latex paint"}})}));
}

TEST(ReportFind, CellsOfEitherGridAreFoundButNotTheFixedColumn) {
  ReportFolder folder;
  WriteTwoRecords(folder);
  LoadedForm loaded;
  scoreview::ReportWindow& form = *loaded.form;
  form.show();
  // Keyboard focus needs an active window; without one the focus checks below could not hold.
  QApplication::setActiveWindow(&form);
  loaded.Activate();
  ui::FindBar& bar = *form.SearchBar;

  form.Report->setFocus();
  // With no current cell, the first F3 has to land on the first match in the grid.
  form.Report->setCurrentIndex({});
  QTest::keyClick(form.Report, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(bar.Text, "OL");
  std::vector<ui::GridRect> found;
  // The two matches are in column 1, rows 1 and 2. Three steps forward give row 1, row 2 and,
  // wrapping round, row 1 again; the step back with Shift wraps from row 1 to row 2.
  for (const bool forward : {true, true, true, false}) {
    QTest::keyClick(bar.Text, Qt::Key_F3, forward ? Qt::NoModifier : Qt::ShiftModifier);
    found.push_back(form.Report->Selection());
  }
  const std::vector<ui::GridRect> expected = {
      {1, 1, 1, 1}, {1, 2, 1, 2}, {1, 1, 1, 1}, {1, 2, 1, 2}};
  EXPECT_EQ(found, expected);

  bar.Text->setText("PAINT");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(bar.NotFound->text(), "not found") << "the formulation column is a heading column";
  QTest::keyClick(bar.Text, Qt::Key_Escape);
  EXPECT_FALSE(bar.isVisible());
  // Closing the bar hands the focus back to the grid it was opened from.
  EXPECT_TRUE(form.Report->hasFocus());

  // One bar serves both grids: Control+F pressed in the summary turns the search to that grid. The
  // lower-case "latex" still finds "Latex paint".
  form.Summary->setFocus();
  QTest::keyClick(form.Summary, Qt::Key_F, Qt::ControlModifier);
  bar.Text->setText("latex");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  // The parentheses keep the macro from taking the commas inside the braces as separators of its
  // own arguments.
  EXPECT_EQ(form.Summary->Selection(), (ui::GridRect{1, 1, 1, 1}));
}

TEST(ReportWindowSize, TheReportTakesTheRoomAndTheButtonsKeepToTheBottomRight) {
  ReportFolder folder;
  WriteTwoRecords(folder);
  LoadedForm loaded;
  scoreview::ReportWindow& form = *loaded.form;
  form.show();
  struct Control {
    QWidget* widget;
    QRect designed;
    // The window 1200 x 900: 431 wider, 312 higher than its 566 and the
    // status line's 22.
    QRect grown;
  };
  // The report grid takes all the extra height, 197 + 312 = 509, and the controls below it move
  // down by the same 312. Grids and captions widen by 431, as 739 + 431 = 1170, while the buttons
  // keep their size and move right: 474 + 431 = 905.
  const Control controls[] = {
      {form.report_caption, {30, 6, 701, 33}, {30, 6, 1132, 33}},
      {form.Report, {11, 44, 739, 197}, {11, 44, 1170, 509}},
      {form.summary_caption, {30, 244, 705, 35}, {30, 556, 1136, 35}},
      {form.Summary, {20, 288, 725, 205}, {20, 600, 1156, 205}},
      {form.print_button, {474, 508, 105, 25}, {905, 820, 105, 25}},
      {form.save_button, {596, 508, 105, 25}, {1027, 820, 105, 25}},
  };
  for (const Control& control : controls) EXPECT_EQ(control.widget->geometry(), control.designed);
  form.resize(1200, 900);
  QApplication::processEvents();
  for (const Control& control : controls) EXPECT_EQ(control.widget->geometry(), control.grown);
  form.resize(form.minimumSize());
  QApplication::processEvents();
  // At the smallest size exact places no longer count; the grids must stay inside the window, in
  // order from top to bottom, and the report must keep a usable height.
  EXPECT_TRUE(form.rect().contains(form.Report->geometry()));
  EXPECT_TRUE(form.rect().contains(form.Summary->geometry()));
  EXPECT_GE(form.Report->height(), 50);
  EXPECT_LE(form.Report->geometry().bottom(), form.summary_caption->y());
  EXPECT_LE(form.Summary->geometry().bottom(), form.print_button->y());
}

// Notes the cursor the user sees when the job begins.
class CursorNotingPrinter : public print::RecordingPrinter {
 public:
  CursorNotingPrinter() : RecordingPrinter(600, 4800) {}
  void BeginDoc() override {
    busy_while_printing = QApplication::overrideCursor() != nullptr &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    RecordingPrinter::BeginDoc();
  }
  // Starts as false, so the test also fails if no job ever begins.
  bool busy_while_printing = false;
};

// Notes whether any override cursor, of whatever shape, is set when the print dialog opens.
class CursorNotingDialogs : public ui::ScriptedDialogs {
 public:
  bool ChoosePrinter(print::PrintTarget& printer, int page_count) override {
    busy_over_dialog = QApplication::overrideCursor() != nullptr;
    return ScriptedDialogs::ChoosePrinter(printer, page_count);
  }
  // Starts as true, so a dialog that is never shown fails the test too.
  bool busy_over_dialog = true;
};

TEST(ReportBusyCursor, ShowsWhileThePrintRunsAndNeverOverTheDialog) {
  ReportFolder folder;
  WriteTwoRecords(folder);
  // A widget cannot be made before the application object exists, and this test builds its window
  // directly.
  scoreview_test::EnsureApplication();
  CursorNotingDialogs dialogs;
  CursorNotingPrinter printer;
  scoreview::ReportWindow form(dialogs, printer);
  scoreview_test::Activate(form);
  // Qt stacks override cursors; null means that each one set during the load was restored.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the load is over";
  dialogs.print_answers = {true};

  form.print_button->click();

  EXPECT_FALSE(dialogs.busy_over_dialog);
  EXPECT_TRUE(printer.busy_while_printing);
  EXPECT_EQ(printer.JobsEnded(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
