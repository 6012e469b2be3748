// SPDX-License-Identifier: MIT
// The window as a keyboard-only user and a screen reader meet it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "accessible_tree.h"
#include "browser_fixture.h"

namespace tablescope_test {
namespace {

// Checks that the browse window can be worked by keyboard alone and describes itself properly to a
// screen reader. Each test writes a two-record CHEMICAL.DBF, builds a Browser in "chemical" mode
// and passes it to Open, which shows and activates the window and waits for the fill. The checks
// then read the live focus, the current cell or the accessibility tree. The table must be on disk
// before the window is filled, and the window must be active before focus means anything.
void WriteChemicals(const HostFolder& folder) {
  folder.WriteTable("CHEMICAL.DBF",
                    TableOf(host_tables::ChemicalFields(), {{{"CAS_NUM", "50-00-0"},
                                                             {"CHEM_NAME", "FORMALDEHYDE"},
                                                             {"MOLEC_WGT", "30.03"},
                                                             {"CASE2_CHM", "T"},
                                                             {"ADD_DATE", "19970314"}},
                                                            {{"CAS_NUM", "64-17-5"},
                                                             {"CHEM_NAME", "ETHANOL"},
                                                             {"MOLEC_WGT", "46.07"},
                                                             {"CASE2_CHM", "T"},
                                                             {"ADD_DATE", "19970314"}}}));
}

// The window as it opens: shown, activated by the window system, filled.
void Open(Browser& browser) {
  browser.form->show();
  QApplication::setActiveWindow(browser.form.get());
  // A failed ASSERT in a helper returns from the helper alone: the wait for the fill is skipped,
  // but the calling test runs on with the failure recorded.
  ASSERT_TRUE(QTest::qWaitForWindowActive(browser.form.get()));
  WaitForFill(*browser.form);
}

TEST(KeyboardAccess, TheWindowOpensOnTheFirstCellOfTheShownGridAndTabLeavesIt) {
  HostFolder folder;
  WriteChemicals(folder);
  Browser browser({"chemical"});
  Open(browser);
  tablescope::BrowseWindow& form = *browser.form;
  ASSERT_TRUE(browser.dialogs.errors.empty());

  ASSERT_EQ(QApplication::focusWidget(), form.ChemGrid);
  // Model row 0 is the first record, not a heading: the model counts records only, while the
  // grid's own Cell() counts the two heading rows too.
  EXPECT_EQ(form.ChemGrid->currentIndex(), form.ChemGrid->model()->index(0, 0));
  // Typed keys go to the grid, never to the copy's scratch editor.
  QTest::keyClicks(QApplication::focusWidget(), "hello");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(form.ChemGrid->currentIndex(), form.ChemGrid->model()->index(1, 0));
  EXPECT_TRUE(form.copy_scratch->toPlainText().isEmpty());
  EXPECT_FALSE(form.copy_scratch->isVisible());

  // These four steps share one focus, each starting where the last one ended. They pass only if
  // the window has exactly two stops, grid and tab bar: two Tabs forward return to the grid, and
  // so do two backward.
  EXPECT_EQ(test_support::FocusAfterTabs(1), form.BrowsePages->tabBar()->objectName());
  EXPECT_EQ(test_support::FocusAfterTabs(1), form.ChemGrid->objectName());
  EXPECT_EQ(test_support::FocusAfterTabs(-1), form.BrowsePages->tabBar()->objectName());
  EXPECT_EQ(test_support::FocusAfterTabs(-1), form.ChemGrid->objectName());
  // The user's place is kept when the window comes back.
  EXPECT_EQ(form.ChemGrid->currentIndex(), form.ChemGrid->model()->index(1, 0));
}

TEST(KeyboardAccess, TheCopysScratchEditorIsNoControlOfTheWindow) {
  HostFolder folder;
  WriteChemicals(folder);
  Browser browser({"chemical"});
  Open(browser);
  tablescope::BrowseWindow& form = *browser.form;

  // Being outside the form's window keeps the editor out of the form's own tree, but a widget
  // without that parent could appear as a top-level object instead. So the form's controls and the
  // application's children are both searched below.
  EXPECT_NE(form.copy_scratch->window(), &form);
  EXPECT_EQ(form.copy_scratch->focusPolicy(), Qt::NoFocus);
  for (const auto& control : test_support::AccessibleControls(form)) {
    EXPECT_NE(control.object, form.copy_scratch) << control.name.toStdString();
  }
  QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
  for (int i = 0; i < application->childCount(); ++i) {
    EXPECT_NE(application->child(i)->object(), form.copy_scratch);
  }
}

TEST(Accessibility, GridsAreNamedByTheirPageAndHeadedByBothHeadingRows) {
  PinnedLocale english;
  HostFolder folder;
  WriteChemicals(folder);
  Browser browser({"chemical"});
  Open(browser);
  tablescope::BrowseWindow& form = *browser.form;

  // All seven grids are expected, in tab order, although "chemical" mode leaves a single tab
  // showing.
  QStringList grid_names;
  for (const auto& control : test_support::AccessibleControls(form)) {
    if (control.role == "table") grid_names << control.name;
  }
  EXPECT_EQ(grid_names,
            QStringList({"Chemical File", "Environment File", "Material Environment File",
                         "People Environment File", "Product Chemical File",
                         "Product Environment File", "Product Formulation File"}));

  // A column's two heading cells are joined with a blank, so "CAS" above "Number" is announced as
  // "CAS Number".
  const QStringList headers = test_support::ColumnHeaders(*form.ChemGrid);
  ASSERT_GE(headers.size(), 3);
  EXPECT_EQ(headers.mid(0, 3), QStringList({"CAS Number", "Chemical Name", "Molecular Weight"}));

  // A cell is read without the blanks that pad it in its column.
  QAccessibleTableInterface* table =
      QAccessible::queryAccessibleInterface(form.ChemGrid)->tableInterface();
  ASSERT_EQ(table->rowCount(), 2);
  int padded = 0;
  for (int col = 0; col < table->columnCount(); ++col) {
    // Cell() takes column then row and cellAt() row then column. Grid row 2 is accessible row 0,
    // because rows 0 and 1 are headings.
    const QString cell = QString::fromStdString(form.ChemGrid->Cell(col, 2));
    EXPECT_EQ(table->cellAt(0, col)->text(QAccessible::Name), cell.trimmed()) << col;
    if (cell != cell.trimmed()) ++padded;
  }
  // Without at least one padded cell, such as a right-aligned weight, the comparison with the
  // trimmed text would hold even if nothing were trimmed.
  EXPECT_GT(padded, 0);
  EXPECT_EQ(table->cellAt(1, 1)->text(QAccessible::Name), "ETHANOL");
}

}  // namespace
}  // namespace tablescope_test
