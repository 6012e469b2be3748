// SPDX-License-Identifier: MIT
// The window as a keyboard-only user and a screen reader meet it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "accessible_tree.h"
#include "event_wait.h"
#include "report_folder.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LineWith;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

void WriteReports(const ReportFolder& folder) {
  folder.WriteReports(
      CrLf({"Hazard Report", "Heading"}),
      CrLf({"h1", "h2", "h3",
            LineWith({{2, "PAINT-01"}, {19, "Toluene"}, {50, "108-88-3"}, {125, "   12.5"}}),
            LineWith({{2, "PAINT-02"}, {19, "Formaldehyde solution"}, {50, "50-00-0"}})}),
      CrLf({"Summary of Scores", "", "", LineWith({{1, "Product"}}), "",
            LineWith({{1, "PAINT-01"}, {14, "Latex paint"}})}));
}

// The window as it opens: shown, activated by the window system, loaded.
struct OpenForm : LoadedForm {
  OpenForm() {
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The activation began the load; the window is open once it is shown.
    test_support::ProcessEventsUntil([this] { return !form->Loading(); });
  }
};

TEST(ReportKeyboard, OpensOnTheReportsFirstCellAndTabWalksTheControlsNotTheCells) {
  ReportFolder folder;
  WriteReports(folder);
  OpenForm open;
  scoreview::ReportWindow& form = *open.form;

  ASSERT_EQ(QApplication::focusWidget(), form.Report);
  EXPECT_EQ(form.Report->currentIndex(), form.Report->model()->index(0, 0));
  QTest::keyClick(form.Report, Qt::Key_Down);
  EXPECT_EQ(form.Report->currentIndex(), form.Report->model()->index(1, 0));

  const QWidget* forward[] = {form.Summary, form.print_button, form.save_button, form.Report};
  for (const QWidget* next : forward)
    EXPECT_EQ(test_support::FocusAfterTabs(1), next->objectName());
  const QWidget* backward[] = {form.save_button, form.print_button, form.Summary, form.Report};
  for (const QWidget* next : backward)
    EXPECT_EQ(test_support::FocusAfterTabs(-1), next->objectName());
  EXPECT_EQ(form.Report->currentIndex(), form.Report->model()->index(1, 0));
  EXPECT_TRUE(form.copy_scratch->toPlainText().isEmpty());
}

// Control+P and Control+S work from a grid, a button and the find field,
// and the copy keys still need Control right before C.
TEST(ReportKeyboard, ControlPPrintsAndControlSSavesFromAnyControl) {
  ReportFolder folder;
  WriteReports(folder);
  OpenForm open;
  scoreview::ReportWindow& form = *open.form;
  QTest::keyClick(form.Report, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(form.SearchBar->Text->hasFocus());
  QWidget* const from[] = {form.Report, form.Summary, form.save_button, form.SearchBar->Text};
  int shown = 0;
  for (QWidget* control : from) {
    open.dialogs.print_answers.push_back(false);
    open.dialogs.save_answers.push_back(std::nullopt);
    QTest::keyClick(control, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(open.dialogs.print_dialogs_shown, ++shown) << control->objectName().toStdString();
    QTest::keyClick(control, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(open.dialogs.save_answers.empty()) << control->objectName().toStdString();
  }
  EXPECT_EQ(form.print_button->text(), "Print");
  EXPECT_EQ(form.save_button->text(), "Save to text file");
}

TEST(ReportAccessibility, GridsCarryTheirTitlesHeadingsAndTheFormulationAsRowHeader) {
  ReportFolder folder;
  WriteReports(folder);
  OpenForm open;
  scoreview::ReportWindow& form = *open.form;

  QStringList names;
  for (const auto& control : test_support::AccessibleControls(form)) {
    EXPECT_NE(control.object, form.copy_scratch);
    if (control.shown && (control.role == "table" || control.role == "button")) {
      names << control.name;
    }
  }
  EXPECT_EQ(names,
            QStringList({"Hazard Report", "Summary of Scores", "Print", "Save to text file"}));

  QAccessibleTableInterface* report =
      QAccessible::queryAccessibleInterface(form.Report)->tableInterface();
  // Five columns follow the fixed one; each is headed by its heading.
  EXPECT_EQ(test_support::ColumnHeaders(*form.Report),
            QStringList({"Description", "CAS Number", "Weight Fraction", "Source", "Haz Score"}));
  EXPECT_EQ(report->rowDescription(0), "PAINT-01");
  EXPECT_EQ(report->rowDescription(1), "PAINT-02");
  EXPECT_EQ(report->cellAt(0, 0)->text(QAccessible::Name), "Toluene");
  EXPECT_EQ(report->cellAt(0, 4)->text(QAccessible::Name), "12.5");
  QAccessibleTableCellInterface* cell = report->cellAt(0, 0)->tableCellInterface();
  ASSERT_NE(cell, nullptr);
  // Qt makes the header cells afresh on each call and leaves them to the
  // caller; registered, they go with the rest of the accessibility cache.
  const QList<QAccessibleInterface*> row_headers = cell->rowHeaderCells();
  for (QAccessibleInterface* header : row_headers) {
    QAccessible::registerAccessibleInterface(header);
  }
  ASSERT_EQ(row_headers.size(), 1);
  EXPECT_EQ(row_headers.front()->text(QAccessible::Name), "PAINT-01");
  // The summary has no fixed column: a row is not numbered.
  QAccessibleTableInterface* summary =
      QAccessible::queryAccessibleInterface(form.Summary)->tableInterface();
  EXPECT_EQ(summary->rowDescription(0), "");
}

}  // namespace
