// SPDX-License-Identifier: MIT
// Started from the menu or a file manager rather than by the host, tablescope
// opens the table it is given, or lets the user choose one, and never writes.
#include "tablescope/start.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

namespace fs = std::filesystem;
using host_tables::NamedValues;
using tablescope::StartRequest;

// Checks how the command line and the current folder decide between the host's window, a single
// table shown unchanged and the chooser. ReadStartRequest is tested alone for that decision;
// OpenBrowseWindow is then run with scripted dialogs, which supply the chooser's answers and
// record what was shown to the user. Windows are filled by sending them an activation event and
// waiting. The fixture's folders are shared by all the tests, and comparing the table's bytes
// before and after tells the unchanged view from the host's, which rewrites the file.
constexpr int kMolecularWeightColumn = 2;
// Columns count from 0 in display order; the molecular reference lies between the two, in column
// 3.
constexpr int kVapourPressureColumn = 4;

// The first record has zeros in both numeric columns, the values the two ways of opening treat
// differently. The second has a real weight and a blank vapour pressure.
dbf_writer::TableSpec ChemicalsWithZeros() {
  return TableOf(host_tables::ChemicalFields(), {{{"CAS_NUM", "zero-both"},
                                                  {"CASE2_CHM", "F"},
                                                  {"MOLEC_WGT", "0.000"},
                                                  {"VAPOR_PRSS", "0.0000"},
                                                  {"ADD_DATE", "19970314"}},
                                                 {{"CAS_NUM", "50-00-0"},
                                                  {"CASE2_CHM", "T"},
                                                  {"MOLEC_WGT", "30.026"},
                                                  {"ADD_DATE", "19970314"}}});
}

// A folder of the host's next to the current one, which holds no table.
class StartTest : public testing::Test {
 protected:
  // Builds one start folder with every kind of target the cases name: a folder with tables, an
  // empty folder and a file that is no table. One table name is in lower case and the other in
  // upper case, so both spellings are exercised.
  StartTest() {
    test_support::EnsureApplication();
    fs::create_directory(tables_);
    dbf_writer::WriteTable(tables_ / "chemical.dbf", ChemicalsWithZeros());
    dbf_writer::WriteTable(
        tables_ / "PROD_EVT.DBF",
        TableOf(host_tables::ProdEvtFields(), {{{"ENVIRMT_ID", "E-1"}, {"ADD_DATE", "19970314"}}}));
    fs::create_directory(home_.Path() / "empty");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any test looks at it.
    std::ofstream(home_.Path() / "notes.txt") << "not a table";
  }

  std::string TableBytes() const {
    // Binary mode keeps the bytes as they are on disk, with no newline translation, so that the
    // before and after comparison is exact.
    std::ifstream in(tables_ / "chemical.dbf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  HostFolder home_;
  PinnedLocale locale_;
  // Initialised from home_, so it must stay declared after it.
  const fs::path tables_ = home_.Path() / "host data";
};

TEST_F(StartTest, TheCommandLineAndTheFolderChooseWhatOpens) {
  struct Case {
    std::vector<std::string> arguments;
    StartRequest::Kind kind;
    // Relative to the current folder.
    std::string folder;
    // Index of the table in tab order, 0 for CHEMICAL.DBF and 5 for PROD_EVT.DBF; compared only
    // when the kind is kUnchangedTable.
    int table;
    bool problem;
  };
  // Neither "unknown" nor "gone.dbf" exists here, yet the first is still taken as a host word,
  // while the second counts as a path that failed and leads to the chooser with a problem text.
  const Case cases[] = {
      // The host's words keep the host's window, whatever lies around.
      {{"chemical"}, StartRequest::kHostMode, "", 0, false},
      {{"product_for"}, StartRequest::kHostMode, "", 0, false},
      {{"unknown"}, StartRequest::kHostMode, "", 0, false},
      // Paths: a table in any letter case, relative or absolute.
      {{"host data/chemical.dbf"}, StartRequest::kUnchangedTable, "host data", 0, false},
      {{"host data/PROD_EVT.DBF"}, StartRequest::kUnchangedTable, "host data", 5, false},
      {{"host data"}, StartRequest::kChooser, "host data", 0, false},
      {{"empty"}, StartRequest::kChooser, "empty", 0, false},
      {{"notes.txt"}, StartRequest::kChooser, "", 0, true},
      {{"gone/CHEMICAL.DBF"}, StartRequest::kChooser, "", 0, true},
      {{"gone.dbf"}, StartRequest::kChooser, "", 0, true},
      // No word where no table is: the menu's case.
      {{}, StartRequest::kChooser, "", 0, false},
  };
  for (const Case& c : cases) {
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    SCOPED_TRACE(shown);
    const StartRequest request = tablescope::ReadStartRequest(c.arguments, home_.Path());
    EXPECT_EQ(request.kind, c.kind);
    // For a host word only the kind is checked; the remaining columns of such a case are fillers.
    if (c.kind == StartRequest::kHostMode) continue;
    // Both sides are resolved first, so that links or a trailing separator cannot make equal
    // folders differ. A blank folder in a case means the start folder itself.
    EXPECT_EQ(fs::weakly_canonical(request.folder), fs::weakly_canonical(home_.Path() / c.folder));
    if (c.kind == StartRequest::kUnchangedTable) {
      EXPECT_EQ(request.table, c.table);
    }
    EXPECT_EQ(request.problem.empty(), !c.problem) << request.problem;
    // The problem text must quote the argument, so the user can tell which word failed.
    if (c.problem) {
      EXPECT_NE(request.problem.find(c.arguments.front()), std::string::npos) << request.problem;
    }
  }
  // An absolute path is found whatever the current folder is, here the root.
  EXPECT_EQ(tablescope::ReadStartRequest({(tables_ / "chemical.dbf").string()}, "/").kind,
            StartRequest::kUnchangedTable);
  // The same empty command line that led to the chooser above means the host's window when the
  // current folder holds tables.
  EXPECT_EQ(tablescope::ReadStartRequest({}, tables_).kind, StartRequest::kHostMode);
}

TEST_F(StartTest, AChemicalTableOpenedByItsPathIsShownWithItsZerosAndLeftByteForByte) {
  const std::string before = TableBytes();
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<tablescope::BrowseWindow> form =
      tablescope::OpenBrowseWindow({(tables_ / "chemical.dbf").string()}, dialogs);
  ASSERT_NE(form, nullptr);
  // Two activations, because a window can be activated again at any time and the second one must
  // leave the file alone as well.
  for (int activation = 0; activation < 2; ++activation) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    WaitForFill(*form);
  }

  // The streamed text is evaluated only when the check fails, that is when the list has an entry,
  // so front() is not called on an empty list.
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
  EXPECT_TRUE(dialogs.table_choosers_offered.empty());
  EXPECT_EQ(VisibleTabs(*form), std::vector<std::string>{"Chemical File"});
  const ui::StringGrid& grid = *form->ChemGrid;
  // Two heading rows and two records; grid row 2 is the record with zeros and row 3 the one
  // weighing 30.026, shown as 30.0.
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(kMolecularWeightColumn, 2), "      0.00");
  EXPECT_EQ(grid.Cell(kVapourPressureColumn, 2), "      0.00");
  EXPECT_EQ(grid.Cell(kMolecularWeightColumn, 3), "      30.0");
  EXPECT_EQ(TableBytes(), before);
  // Opening a table by its path also makes that table's folder the current one.
  EXPECT_EQ(fs::weakly_canonical(fs::current_path()), fs::weakly_canonical(tables_));
  EXPECT_TRUE(form->windowTitle().contains("shown without changes"))
      << form->windowTitle().toStdString();
  ASSERT_NE(form->unchanged_note, nullptr);
  EXPECT_TRUE(form->unchanged_note->text().contains("shown without changes"));
  EXPECT_TRUE(form->unchanged_note->text().contains("chemical.dbf"));
}

TEST_F(StartTest, TheChoosersChoiceOpensThatViewInThatFolder) {
  ui::ScriptedDialogs dialogs;
  // Queues the chooser's answer before the window is opened: table 5, PROD_EVT.DBF, in the host's
  // folder.
  dialogs.table_answers.push_back(ui::TableChoice{tables_, 5});
  std::unique_ptr<tablescope::BrowseWindow> form = tablescope::OpenBrowseWindow({}, dialogs);
  ASSERT_NE(form, nullptr);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form.get(), &activate);
  WaitForFill(*form);

  // The chooser starts from the current folder, not from the folder finally chosen.
  EXPECT_EQ(dialogs.table_choosers_offered, std::vector<fs::path>{home_.Path()});
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().toStdString();
  EXPECT_EQ(VisibleTabs(*form), std::vector<std::string>{"Product Environment File"});
  ASSERT_EQ(form->ProdEvtGrid->RowCount(), 3);
  // Comparing three characters leaves out whatever follows the ID in the cell, such as padding.
  EXPECT_EQ(form->ProdEvtGrid->Cell(0, 2).substr(0, 3), "E-1");
  EXPECT_TRUE(form->windowTitle().contains("PROD_EVT.DBF")) << form->windowTitle().toStdString();
}

TEST_F(StartTest, AFileThatIsNoTableIsNamedBeforeTheChooserAndCancellingOpensNothing) {
  ui::ScriptedDialogs dialogs;
  EXPECT_EQ(tablescope::OpenBrowseWindow({"notes.txt"}, dialogs), nullptr);
  // Has to stop the test on a wrong count, since the next lines index the first entry.
  ASSERT_EQ(dialogs.errors.size(), 1U);
  EXPECT_TRUE(dialogs.errors[0].contains("notes.txt")) << dialogs.errors[0].toStdString();
  EXPECT_TRUE(dialogs.errors[0].contains("CHEMICAL.DBF")) << dialogs.errors[0].toStdString();
  // No answer was queued, so the chooser is offered once, comes back without a choice and no
  // window is made.
  EXPECT_EQ(dialogs.table_choosers_offered.size(), 1U);
}

TEST_F(StartTest, TheHostsModeWordStillEmptiesTheZeros) {
  // A host word carries no path, so the table must lie in the current folder.
  fs::current_path(tables_);
  const std::string before = TableBytes();
  ui::ScriptedDialogs dialogs;
  std::unique_ptr<tablescope::BrowseWindow> form =
      tablescope::OpenBrowseWindow({"chemical"}, dialogs);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(form.get(), &activate);
  WaitForFill(*form);

  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form->windowTitle(), "Browse Screen");
  EXPECT_EQ(form->unchanged_note, nullptr);
  // The fill in this mode changes the file itself, in contrast to the same table opened by its
  // path.
  EXPECT_NE(TableBytes(), before);
}

}  // namespace
}  // namespace tablescope_test
