// SPDX-License-Identifier: MIT
// Every grid's key handler feeds the one copy component, which remembers
// the previous key across all grids of the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

TEST(GridKeys, ControlInOneGridThenCInAnotherCopiesTheSecondGridsSelection) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF",
                    TableOf(host_tables::ProdForFields(),
                            {{{"PRODUCT_ID", "LATEXPNT01"}, {"ADD_DATE", "19970314"}}}));
  Browser browser({"product_for"});
  browser.Activate();
  browser.form->ProdForGrid->SetSelection({0, 2, 0, 2});

  QTest::keyClick(browser.form->ChemGrid, Qt::Key_Control);
  QTest::keyClick(browser.form->ProdForGrid, Qt::Key_C);

  EXPECT_EQ(QApplication::clipboard()->text(), "LATEXPNT01 \n");
}

TEST(GridKeys, BlockAcrossHiddenRateColumnsKeepsTheirTexts) {
  PinnedLocale english;  // the numbers below carry a decimal point
  HostFolder folder;
  folder.WriteTable("CHEMICAL.DBF",
                    TableOf(host_tables::ChemicalFields(), {{{"CAS_NUM", "50-00-0"},
                                                             {"REACT_RATE", "1.5"},
                                                             {"ACUTE_RATE", "2.5"},
                                                             {"CHRON_RATE", "3.5"},
                                                             {"COMBI_RATE", "4.5"},
                                                             {"VOL_FRC1", "0.25"},
                                                             {"CASE2_CHM", "T"},
                                                             {"ADD_DATE", "19970314"}}}));
  Browser browser({"chemical_no_h"});
  browser.form->show();
  browser.Activate();
  ASSERT_EQ(browser.form->ChemGrid->ColWidth(8), 0);
  browser.form->ChemGrid->SetSelection({6, 2, 10, 2});

  QTest::keyClick(browser.form->ChemGrid, Qt::Key_Control);
  QTest::keyClick(browser.form->ChemGrid, Qt::Key_C);

  // Each column is as wide as its longest text ("Reactivity", "Combined",
  // "Fraction 1", ten-character numbers) plus one blank.
  EXPECT_EQ(QApplication::clipboard()->text(),
            "      1.50       2.50       3.50       4.50      0.250 \n");
}

}  // namespace
}  // namespace tablescope_test
