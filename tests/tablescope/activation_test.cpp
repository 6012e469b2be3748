// SPDX-License-Identifier: MIT
// Every activation selects the page again, but the activation that follows
// an error box never starts another attempt by itself.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

dbf_writer::TableSpec Formulations(std::vector<const char*> ids) {
  std::vector<host_tables::NamedValues> records;
  for (const char* id : ids) records.push_back({{"PRODUCT_ID", id}, {"ADD_DATE", "19970314"}});
  return TableOf(host_tables::ProdForFields(), records);
}

dbf_writer::TableSpec NumberedFormulations(int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back("F" + std::to_string(1000 + i));
  std::vector<const char*> views;
  for (const std::string& id : ids) views.push_back(id.c_str());
  return Formulations(views);
}

using tablescope::BrowseWindow;

// A window as the user sees it, on the table, with a block selected far
// down and the grid scrolled there.
struct PlacedBrowser : Browser {
  PlacedBrowser(const char* mode, ui::StringGrid* const BrowseWindow::*grid_member,
                const ui::GridRect& block, int scroll)
      : Browser({mode}), grid(*(form.get()->*grid_member)) {
    form->show();
    Activate();
    grid.SetSelection(block);
    grid.verticalScrollBar()->setValue(scroll);
  }
  ui::StringGrid& grid;
};

struct FileState {
  std::string bytes;
  std::filesystem::file_time_type modified;
  bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), {}),
          std::filesystem::last_write_time(file)};
}

// Overwrites `from` with `to` (as long) in the file, and puts the file's
// write time back: only its change time, which cannot be set back, shows it.
void ChangeKeepingSizeAndTime(const std::filesystem::path& file, const std::string& from,
                              const std::string& to) {
  const FileState before = StateOf(file);
  std::string bytes = before.bytes;
  bytes.replace(bytes.find(from), from.size(), to);
  std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << bytes;
  std::filesystem::last_write_time(file, before.modified);
}

// Switching back to the window must cost nothing and keep the user's place.
// The chemical view empties a zero weight in the file on its first fill; the
// next activation reads that change once (and writes nothing), and from
// then on the table is not read again until something changes it, however
// quietly.
TEST(Activation, AnUnchangedTableIsNeitherReadNorWrittenAndTheUserKeepsTheirPlace) {
  HostFolder folder;
  std::vector<host_tables::NamedValues> records;
  std::vector<std::string> cas(200);
  for (int i = 0; i < 200; ++i) {
    cas[i] = "CAS" + std::to_string(10000 + i);
    records.push_back({{"CAS_NUM", cas[i]},
                       {"MOLEC_WGT", i == 0 ? "0" : "30"},
                       {"CASE2_CHM", "T"},
                       {"ADD_DATE", "19970314"}});
  }
  folder.WriteTable("CHEMICAL.DBF", TableOf(host_tables::ChemicalFields(), records));
  PlacedBrowser browser("chemical", &BrowseWindow::ChemGrid, {1, 100, 3, 104}, 90);
  const std::filesystem::path table = folder.Path() / "CHEMICAL.DBF";
  const FileState written = StateOf(table);
  ASSERT_TRUE(browser.dialogs.errors.empty()) << browser.dialogs.errors.front().toStdString();

  browser.Activate();
  browser.grid.SetCell(0, 7, "not read again");
  browser.Activate();

  EXPECT_EQ(StateOf(table), written) << "nothing is written";
  EXPECT_EQ(browser.grid.Cell(0, 7), "not read again");
  EXPECT_EQ(browser.grid.Selection(), (ui::GridRect{1, 100, 3, 104}));
  EXPECT_EQ(browser.grid.verticalScrollBar()->value(), 90);

  ChangeKeepingSizeAndTime(table, "CAS10005", "CAS99999");
  browser.Activate();
  EXPECT_EQ(browser.grid.Cell(0, 7), "CAS99999") << "the table was read again";
}

// The file is looked at before the walk reads it, so records another
// program adds while the table is being read show at the next activation.
TEST(Activation, RecordsAddedDuringAFillShowAtTheNextActivation) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(5000));
  Browser browser({"product_for"});
  bool appended = false;
  // The grid holds a row for every record once the walk has read the last.
  QObject::connect(browser.form->ProdForGrid->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (appended || browser.form->ProdForGrid->RowCount() < 5002) return;
    appended = true;
    folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(5001));
  });
  browser.Activate();
  ASSERT_TRUE(appended);
  EXPECT_EQ(browser.form->ProdForGrid->RowCount(), 5002);

  browser.Activate();
  EXPECT_EQ(browser.form->ProdForGrid->RowCount(), 5003);
  EXPECT_EQ(browser.form->ProdForGrid->Cell(0, 5002), "F6000");
}

TEST(Activation, ARecordAddedShowsAndTheUserKeepsTheirPlace) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(100));
  PlacedBrowser browser("product_for", &BrowseWindow::ProdForGrid, {0, 60, 1, 62}, 50);

  folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(101));
  browser.Activate();

  EXPECT_EQ(browser.grid.RowCount(), 103);
  EXPECT_EQ(browser.grid.Cell(0, 102), "F1100");
  EXPECT_EQ(browser.grid.Selection(), (ui::GridRect{0, 60, 1, 62}));
  EXPECT_EQ(browser.grid.verticalScrollBar()->value(), 50);
}

// A file replaced by another of the same size and time is still another file.
TEST(Activation, ATableReplacedByAnotherFileIsReadAgain) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(10));
  Browser browser({"product_for"});
  browser.Activate();
  const std::filesystem::path table = folder.Path() / "PROD_FOR.DBF";
  const auto modified = std::filesystem::last_write_time(table);
  folder.WriteTable("NEW.DBF", Formulations({"F2000", "F1001", "F1002", "F1003", "F1004", "F1005",
                                             "F1006", "F1007", "F1008", "F1009"}));
  std::filesystem::last_write_time(folder.Path() / "NEW.DBF", modified);
  std::filesystem::rename(folder.Path() / "NEW.DBF", table);

  browser.Activate();

  EXPECT_EQ(browser.form->ProdForGrid->Cell(0, 2), "F2000");
}

TEST(Activation, WhenRecordsGoTheSelectionIsClampedToTheRowsLeft) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(100));
  PlacedBrowser browser("product_for", &BrowseWindow::ProdForGrid, {0, 60, 1, 80}, 50);

  folder.WriteTable("PROD_FOR.DBF", NumberedFormulations(20));
  browser.Activate();

  EXPECT_EQ(browser.grid.RowCount(), 22);
  EXPECT_EQ(browser.grid.Selection(), (ui::GridRect{0, 21, 1, 21}));
  EXPECT_EQ(browser.grid.currentIndex().row(), 19);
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
class ReactivatingDialogs : public ui::ScriptedDialogs {
 public:
  QWidget* window = nullptr;

  void ShowError(const QString& text) override {
    ScriptedDialogs::ShowError(text);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
  }
};

// The fill shows the busy cursor; the error box that ends it must not.
class CursorNotingDialogs : public ui::ScriptedDialogs {
 public:
  void ShowError(const QString& text) override {
    busy_over_error = QApplication::overrideCursor() != nullptr;
    ScriptedDialogs::ShowError(text);
  }
  bool busy_over_error = true;
};

TEST(Activation, AnErrorBoxNeverShowsUnderTheBusyCursor) {
  HostFolder folder;
  Browser started({});  // makes the application object
  CursorNotingDialogs dialogs;
  tablescope::BrowseWindow form({"product_for"}, dialogs);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);
  WaitForFill(form);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_FALSE(dialogs.busy_over_error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Activation, AnActivationWhileTheErrorBoxClosesIsTheOneIgnored) {
  HostFolder folder;
  Browser started({});  // makes the application object
  ReactivatingDialogs dialogs;
  tablescope::BrowseWindow form({"product_for"}, dialogs);
  dialogs.window = &form;
  QEvent activate(QEvent::WindowActivate);

  QApplication::sendEvent(&form, &activate);
  WaitForFill(form);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  folder.WriteTable("PROD_FOR.DBF", Formulations({"A"}));
  QApplication::sendEvent(&form, &activate);
  WaitForFill(form);

  EXPECT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(form.ProdForGrid->RowCount(), 3);
}

TEST(Activation, RereadsTheTableSoAddedAndRemovedRecordsShow) {
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", Formulations({"A", "B"}));
  Browser browser({"product_for"});
  const ui::StringGrid& grid = *browser.form->ProdForGrid;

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
}  // namespace tablescope_test
