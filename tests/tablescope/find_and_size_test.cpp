// SPDX-License-Identifier: MIT
// The window follows its size, and Control+F finds cells in its grids
// without disturbing the grid copy's key order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

#include "browser_fixture.h"
#include "ui/status_line.h"

namespace tablescope_test {
namespace {

TEST(Find, ControlFFindsCellsAndACopyAfterwardsStillNeedsControlThenC) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF",
                    TableOf(host_tables::ProdForFields(),
                            {{{"PRODUCT_ID", "LATEX01"}, {"ADD_DATE", "19970314"}},
                             {{"PRODUCT_ID", "PAINT02"}, {"ADD_DATE", "19970314"}},
                             {{"PRODUCT_ID", "latex03"}, {"ADD_DATE", "19970314"}}}));
  Browser browser({"product_for"});
  browser.form->show();
  QApplication::setActiveWindow(browser.form.get());
  browser.Activate();
  ASSERT_TRUE(browser.dialogs.errors.empty());
  ui::StringGrid& grid = *browser.form->ProdForGrid;
  ui::FindBar& bar = *browser.form->SearchBar;
  grid.setFocus();
  grid.setCurrentIndex({});

  QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar.isVisible());
  QTest::keyClicks(bar.Text, "Latex");
  std::vector<int> rows;
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                       {Qt::Key_F3, Qt::NoModifier},
                                       {Qt::Key_F3, Qt::NoModifier},
                                       {Qt::Key_F3, Qt::ShiftModifier}}) {
    QTest::keyClick(bar.Text, key, modifiers);
    EXPECT_EQ(grid.Selection().left, 0);
    rows.push_back(grid.Selection().top);
  }
  EXPECT_EQ(rows, (std::vector<int>{2, 4, 2, 4}));
  bar.Text->setText("nowhere");
  QTest::keyClick(bar.Text, Qt::Key_Return);
  EXPECT_EQ(bar.NotFound->text(), "not found");

  // Control in the bar is no key-down of a grid: C alone, back in the
  // grid, must not copy.
  QTest::keyClick(bar.Text, Qt::Key_Control);
  QTest::keyClick(bar.Text, Qt::Key_Escape);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(grid.hasFocus());
  QApplication::clipboard()->setText("untouched");
  QTest::keyClick(&grid, Qt::Key_C);
  EXPECT_EQ(QApplication::clipboard()->text(), "untouched");
  QTest::keyClick(&grid, Qt::Key_Control);
  QTest::keyClick(&grid, Qt::Key_C);
  EXPECT_EQ(QApplication::clipboard()->text(), "latex03 \n");
}

// At the designed size every control stands where the design puts it; a
// bigger window gives the grids the room, a smaller one keeps each grid,
// and its scroll bars, inside its page. The copy's scratch editor is no
// control of the window at any size.
TEST(WindowSize, GridsFollowTheWindowAndTheScratchEditorIsNeverInIt) {
  Browser browser({});
  tablescope::BrowseWindow& form = *browser.form;
  form.show();
  ui::StringGrid* const grids[] = {form.ChemGrid, form.EnvGrid, form.PeopleGrid};
  const QRect designed[] = {{20, 17, 653, 346}, {20, 17, 653, 246}, {18, 17, 653, 338}};
  // The status line adds its height below the design.
  const int designed_height = 588 + ui::StatusLine::kHeight;
  EXPECT_EQ(form.size(), QSize(859, designed_height));
  EXPECT_EQ(form.BrowsePages->geometry(), QRect(72, 66, 693, 431));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grids[i]->geometry(), designed[i]) << i;

  form.resize(1400, designed_height + 412);
  QApplication::processEvents();
  EXPECT_EQ(form.BrowsePages->geometry(), QRect(72, 66, 693 + 541, 431 + 412));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(grids[i]->geometry(), designed[i].adjusted(0, 0, 541, 412)) << i;
  }

  form.resize(form.minimumSize());
  QApplication::processEvents();
  ASSERT_EQ(form.BrowsePages->currentWidget(), form.ChemicalPage);
  EXPECT_TRUE(form.ChemicalPage->rect().contains(form.ChemGrid->geometry()));
  for (int i = 0; i < 3; ++i) EXPECT_GE(grids[i]->height(), 50) << i;
  EXPECT_FALSE(form.isAncestorOf(form.copy_scratch));
  EXPECT_FALSE(form.copy_scratch->isVisible());

  form.resize(859, designed_height);
  QApplication::processEvents();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grids[i]->geometry(), designed[i]) << i;
}

// The keyboard walks the tabs, the grids in page order and then the find
// bar, and never reaches the scratch editor.
TEST(WindowOrder, TabFollowsThePagesAndNeverReachesTheScratchEditor) {
  Browser browser({});
  const tablescope::BrowseWindow& form = *browser.form;

  // The window's controls in the order the Tab key reaches them, once
  // round: a stop inside one (the tab bar, the find bar's text) counts as
  // the control.
  const std::vector<const QWidget*> controls = {
      form.copy_scratch, form.BrowsePages, form.ChemGrid,    form.EnvGrid,     form.MatGrid,
      form.PeopleGrid,   form.ProdChmGrid, form.ProdEvtGrid, form.ProdForGrid, form.SearchBar};
  std::vector<std::string> chain;
  const QWidget* widget = form.BrowsePages;
  do {
    const QWidget* control = widget;
    while (control != nullptr &&
           std::find(controls.begin(), controls.end(), control) == controls.end()) {
      control = control->parentWidget();
    }
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && control != nullptr &&
        (chain.empty() || chain.back() != control->objectName().toStdString())) {
      chain.push_back(control->objectName().toStdString());
    }
    widget = widget->nextInFocusChain();
  } while (widget != form.BrowsePages && chain.size() < 100);
  const std::vector<std::string> expected = {"BrowsePages", "ChemGrid",    "EnvGrid",
                                             "MatGrid",     "PeopleGrid",  "ProdChmGrid",
                                             "ProdEvtGrid", "ProdForGrid", "SearchBar"};
  EXPECT_EQ(chain, expected);
}

}  // namespace
}  // namespace tablescope_test
