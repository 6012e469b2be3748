// SPDX-License-Identifier: MIT
// The mode word picks the one table that is read and the one tab left.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <string>
#include <vector>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

// Checks how the command-line words pick the table that is filled, the tab that stays and, for the
// chemical table, the columns that show. One index ties the data together: a mode's table number
// selects both an entry of kTables and the tab title at the same place in kAllTabs, so the two
// lists must keep the same order. The main test writes just the selected table, activates the
// window and compares every grid's row count; the rate tests then compare the two chemical modes.
const std::vector<std::string> kAllTabs = {
    "Chemical File",           "Environment File",      "Material Environment File",
    "People Environment File", "Product Chemical File", "Product Environment File",
    "Product Formulation File"};

// One table file with the grid that shows it. An entry that leaves out the record gets the default
// one, which carries only the creation date.
struct Table {
  const char* file;
  std::vector<dbf_writer::FieldSpec> (*fields)();
  ui::StringGrid* const tablescope::BrowseWindow::*grid;
  // Row count the grid keeps when its table is not selected: 5 for the chemical grid, 9 for the
  // others.
  int design_rows;
  // The least one record must hold.
  host_tables::NamedValues record = {{"ADD_DATE", "19970314"}};
};

const Table kTables[] = {
    {"CHEMICAL.DBF",
     &host_tables::ChemicalFields,
     &tablescope::BrowseWindow::ChemGrid,
     5,
     {{"CASE2_CHM", "T"}, {"ADD_DATE", "19970314"}}},
    {"ENVIRNMT.DBF", &host_tables::EnvironmentFields, &tablescope::BrowseWindow::EnvGrid, 9},
    {"MAT_EVT.DBF", &host_tables::MaterialFields, &tablescope::BrowseWindow::MatGrid, 9},
    {"PEOP_EVT.DBF", &host_tables::PeopleFields, &tablescope::BrowseWindow::PeopleGrid, 9},
    {"PROD_CHM.DBF", &host_tables::ProdChmFields, &tablescope::BrowseWindow::ProdChmGrid, 9},
    {"PROD_EVT.DBF", &host_tables::ProdEvtFields, &tablescope::BrowseWindow::ProdEvtGrid, 9},
    {"PROD_FOR.DBF", &host_tables::ProdForFields, &tablescope::BrowseWindow::ProdForGrid, 9},
};

// Only the selected table is in the folder, so opening any other one would
// show an error.
struct ModeCase {
  std::vector<std::string> arguments;
  int table;  // index into kTables, or -1 when nothing is selected
};

// Only the first word counts, and it must match exactly: another letter case or a trailing blank
// selects nothing, {"extra", "chemical"} selects nothing, and {"prod_chm", "chemical"} selects
// table 4.
const ModeCase kModes[] = {
    {{}, -1},
    {{"unknown"}, -1},
    {{"CHEMICAL"}, -1},
    {{"Prod_chm"}, -1},
    {{"chemical "}, -1},
    {{""}, -1},
    {{"extra", "chemical"}, -1},
    {{"chemical"}, 0},
    {{"chemical_no_h"}, 0},
    {{"environment"}, 1},
    {{"material"}, 2},
    {{"people"}, 3},
    {{"prod_chm"}, 4},
    {{"product_evt"}, 5},
    {{"product_for"}, 6},
    {{"prod_chm", "chemical"}, 4},
};

// Quotes each word so that a trailing blank can be seen in a failure message: {"chemical "} gives
// "arguments: 'chemical '".
std::string Joined(const std::vector<std::string>& words) {
  std::string text = "arguments:";
  for (const std::string& word : words) text += " '" + word + "'";
  return text;
}

TEST(PageSelection, FillsTheTableOfTheFirstArgumentAndShowsOnlyItsTab) {
  for (const ModeCase& mode : kModes) {
    SCOPED_TRACE(Joined(mode.arguments));
    HostFolder folder;
    // Null stands for no selection. No file is written then, so an attempt to open any table would
    // surface in the error list.
    const Table* selected = mode.table < 0 ? nullptr : &kTables[mode.table];
    if (selected != nullptr) {
      folder.WriteTable(selected->file, TableOf(selected->fields(), {selected->record}));
    }
    Browser browser(mode.arguments);

    browser.Activate();

    EXPECT_TRUE(browser.dialogs.errors.empty());
    // With nothing selected all seven tabs stay and the first is in front.
    const std::string front = kAllTabs[selected == nullptr ? 0 : mode.table];
    EXPECT_EQ(CurrentTab(*browser.form), front);
    EXPECT_EQ(VisibleTabs(*browser.form),
              selected == nullptr ? kAllTabs : std::vector<std::string>{front});
    for (const Table& table : kTables) {
      const ui::StringGrid& grid = *(browser.form.get()->*table.grid);
      // The selected grid holds two heading rows and one record, hence 3. Selection is tested by
      // address, so the loop must bind by reference; a copied entry would never equal the pointer.
      EXPECT_EQ(grid.RowCount(), &table == selected ? 3 : table.design_rows) << table.file;
    }
  }
}

// Columns of the acute, chronic and combined rates, counted from 0.
constexpr int kRateColumns[] = {7, 8, 9};

TEST(RateColumns, AreHiddenButFilledInChemicalNoHMode) {
  HostFolder folder;
  folder.WriteTable("CHEMICAL.DBF",
                    TableOf(host_tables::ChemicalFields(), {{{"ACUTE_RATE", "1.0000"},
                                                             {"CHRON_RATE", "2.0000"},
                                                             {"COMBI_RATE", "3.0000"},
                                                             {"CASE2_CHM", "T"},
                                                             {"ADD_DATE", "19970314"}}}));
  Browser browser({"chemical_no_h"});

  browser.form->show();
  browser.Activate();

  const ui::StringGrid& grid = *browser.form->ChemGrid;
  for (int col : kRateColumns) {
    // Hiding means zero width, not removal, so the later columns keep their indexes and the cells
    // keep their heading (row 1) and value (row 2).
    EXPECT_EQ(grid.ColWidth(col), 0) << col;
    EXPECT_FALSE(grid.Cell(col, 1).empty()) << col;
    EXPECT_FALSE(grid.Cell(col, 2).empty()) << col;
  }
  // The neighbours on both sides, 6 and 10, must stay visible, which pins the hidden range to
  // exactly 7 through 9.
  EXPECT_GT(grid.ColWidth(6), 0);
  EXPECT_GT(grid.ColWidth(10), 0);
}

TEST(RateColumns, StayVisibleInChemicalMode) {
  HostFolder folder;
  folder.WriteTable("CHEMICAL.DBF", TableOf(host_tables::ChemicalFields(),
                                            {{{"CASE2_CHM", "T"}, {"ADD_DATE", "19970314"}}}));
  Browser browser({"chemical"});

  browser.form->show();
  browser.Activate();

  for (int col : kRateColumns) EXPECT_GT(browser.form->ChemGrid->ColWidth(col), 0) << col;
}

}  // namespace
}  // namespace tablescope_test
