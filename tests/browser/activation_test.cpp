// Every activation selects the page again, but the activation that follows
// an error box never starts another attempt by itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <string>
#include <vector>

#include "browser_fixture.h"

namespace browser_test {
namespace {

dbf_writer::TableSpec Formulations(std::vector<const char*> ids) {
  std::vector<host_tables::NamedValues> records;
  for (const char* id : ids) records.push_back({{"PRODUCT_ID", id}, {"ADD_DATE", "19970314"}});
  return TableOf(host_tables::ProdForFields(), records);
}

TEST(Activation, AfterAnErrorBoxTheNextActivationIsIgnoredAndALaterOneSelectsAgain) {
  HostFolder folder;
  Browser browser({"product_for"});
  browser.Activate();
  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  folder.WriteTable("PROD_FOR.DBF", Formulations({"A"}));

  browser.Activate();  // the error box closing

  EXPECT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_EQ(browser.form->ProdForGrid->RowCount(), 9);
  EXPECT_EQ(browser.form->ProdForGrid->Cell(0, 2), "");

  browser.Activate();  // the user coming back

  EXPECT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_EQ(browser.form->ProdForGrid->RowCount(), 3);
  EXPECT_EQ(VisibleTabs(*browser.form), std::vector<std::string>{"Product Formulation File"});
}

// Without a window manager the window is not given back when the box
// closes; the user leaving the window and coming back must still count.
TEST(Activation, LeavingTheWindowAfterAnErrorBoxMakesTheNextActivationCount) {
  HostFolder folder;
  Browser browser({"product_for"});
  browser.Activate();
  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  folder.WriteTable("PROD_FOR.DBF", Formulations({"A"}));

  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(browser.form.get(), &deactivate);
  browser.Activate();

  EXPECT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_EQ(browser.form->ProdForGrid->RowCount(), 3);
}

// Some window systems give the window back while the error box is still
// being dismissed, inside the selection that showed it.
class ReactivatingDialogs : public platform::ScriptedDialogs {
 public:
  QWidget* window = nullptr;

  void ShowError(const QString& text) override {
    ScriptedDialogs::ShowError(text);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
  }
};

TEST(Activation, AnActivationWhileTheErrorBoxClosesIsTheOneIgnored) {
  HostFolder folder;
  Browser started({});  // makes the application object
  ReactivatingDialogs dialogs;
  browser::TForm1 form({"product_for"}, dialogs);
  dialogs.window = &form;
  QEvent activate(QEvent::WindowActivate);

  QApplication::sendEvent(&form, &activate);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  folder.WriteTable("PROD_FOR.DBF", Formulations({"A"}));
  QApplication::sendEvent(&form, &activate);

  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(form.ProdForGrid->RowCount(), 3);
}

TEST(Activation, RereadsTheTableSoAddedAndRemovedRecordsShow) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", Formulations({"A", "B"}));
  Browser browser({"product_for"});
  const platform::StringGrid& grid = *browser.form->ProdForGrid;

  browser.Activate();
  EXPECT_EQ(grid.RowCount(), 4);

  folder.WriteTable("PROD_FOR.DBF", Formulations({"A", "B", "C"}));
  browser.Activate();
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Cell(0, 4), "C");

  folder.WriteTable("PROD_FOR.DBF", Formulations({"D"}));
  browser.Activate();
  EXPECT_TRUE(browser.dialogs.errors.empty());
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(0, 2), "D");
  EXPECT_EQ(grid.Cell(0, 3), "");
}

}  // namespace
}  // namespace browser_test
