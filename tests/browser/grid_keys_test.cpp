// Every grid's key handler feeds the one copy component, which remembers
// the previous key across all grids of the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "browser_fixture.h"

namespace browser_test {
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

}  // namespace
}  // namespace browser_test
