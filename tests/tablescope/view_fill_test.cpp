// SPDX-License-Identifier: MIT
// Each view on a small table: its two heading rows, a record with every
// field filled, and a record whose fields are blank wherever blank is
// allowed. Dates are shown in pinned US English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_fixture.h"
#include "dbf/dbf_table.h"
#include "tablescope/environment_view.h"
#include "tablescope/fill_grid.h"
#include "ui/string_grid.h"

namespace tablescope_test {
namespace {

using Cells = std::vector<std::string>;
using dbf_writer::FieldSpec;
using host_tables::NamedValues;

// Fills each of the seven views from a small table and compares the whole grid, headings included,
// with the text expected in every cell. A ViewCase holds the mode word, file, records and expected
// rows of one view; the parameterised tests write that table, activate a Browser and read the grid
// back. The helpers append the same audit fields to records and the matching audit cells to
// expected rows, so the two must be changed together. The last test calls FillGrid without a
// window, to look at the row buffer the fill leaves behind.
NamedValues WithFullAudit(NamedValues values) {
  values.insert(values.end(), {{"ADD_NAME", "JSMITH"},
                               {"ADD_DATE", "19970314"},
                               {"ADD_TIME", "09:42:10"},
                               {"MOD_NAME", "RLEE"},
                               {"MOD_DATE", "19980102"},
                               {"MOD_TIME", "14:05:33"}});
  return values;
}
// What the audit fields of WithFullAudit look like on screen: 19970314 becomes 3/14/1997, without
// leading zeros as in US English, while names and times appear as stored.
const Cells kFullAuditCells = {"JSMITH", "3/14/1997", "09:42:10", "RLEE", "1/2/1998", "14:05:33"};

// The creation date is the one audit field a record must carry.
NamedValues WithAddDateOnly(NamedValues values) {
  values.push_back({"ADD_DATE", "20240131"});
  return values;
}
// The matching cells for WithAddDateOnly: 20240131 becomes 1/31/2024 and the other five stay
// blank, including the modification date.
const Cells kAddDateOnlyCells = {"", "1/31/2024", "", "", "", ""};

// A view's own cells followed by the six audit cells.
Cells Row(Cells cells, const Cells& audit) {
  cells.insert(cells.end(), audit.begin(), audit.end());
  return cells;
}
// Upper and lower halves of the six audit headings, in the order of the audit cells: name, date
// and time of the addition, then of the modification.
const Cells kAuditTop = {"Add", "Add", "Add", "Mod", "Mod", "Mod"};
const Cells kAuditBottom = {"Name", "Date", "Time", "Name", "Date", "Time"};

// One view's input and expected output. The number of expected rows must be two more than the
// number of records, because both headings are listed first.
struct ViewCase {
  const char* name;
  const char* mode;
  const char* file;
  std::vector<FieldSpec> (*fields)();
  // Names the grid within any window, so one test body can serve all the views. The pointed-to
  // member is itself a const pointer, so a window keeps the same grid object for its whole life.
  ui::StringGrid* const tablescope::BrowseWindow::*grid;
  std::vector<NamedValues> records;
  // Both heading rows, then one row per record.
  std::vector<Cells> rows;
};

// Gives each case a readable suffix in the test's name. GoogleTest requires these to be unique and
// made of letters, digits and underscores, which is why the names have no blanks.
std::string NameOf(const testing::TestParamInfo<ViewCase>& info) {
  return info.param.name;
}

const ViewCase kViews[] = {
    {"Chemical",
     "chemical",
     "CHEMICAL.DBF",
     &host_tables::ChemicalFields,
     &tablescope::BrowseWindow::ChemGrid,
     {WithFullAudit({{"CAS_NUM", "50-00-0"},
                     {"CHEM_NAME", "Formaldehyde"},
                     {"MOLEC_WGT", "30.026"},
                     {"MOLEC_REF", "CRC-84"},
                     {"VAPOR_PRSS", "3890.0000"},
                     {"VAPOR_REF", "CRC-83"},
                     {"REACT_RATE", "0.000120"},
                     {"ACUTE_RATE", "8.5000"},
                     {"CHRON_RATE", "125.0000"},
                     {"COMBI_RATE", "-9.0000"},
                     {"VOL_FRC1", "0.2500"},
                     {"VOL_FRC2", "0.5000"},
                     {"VOL_FRC3", "0.1500"},
                     {"VOL_FRC4", "0.1000"},
                     {"VOL_FRC5", "1.0000"},
                     {"VOL_FRC6", "-0.5000"},
                     {"CASE2_CHM", "T"}}),
      WithAddDateOnly({{"CASE2_CHM", "F"}})},
     {Row({"CAS", "Chemical", "Molecular", "Molecular", "Vapor", "Vapor Press.", "Reactivity",
           "Acute", "Chronic", "Combined", "Volume", "Volume", "Volume", "Volume", "Volume",
           "Volume", "Case 2"},
          kAuditTop),
      Row({"Number", "Name", "Weight", "Reference", "Pressure", "Reference", "Rate", "Rate", "Rate",
           "Rate", "Fraction 1", "Fraction 2", "Fraction 3", "Fraction 4", "Fraction 5",
           "Fraction 6", "Chem"},
          kAuditBottom),
      Row({"50-00-0", "Formaldehyde", "      30.0", "CRC-84", "  3.89E+03", "CRC-83", "  1.20E-04",
           "      8.50", "       125", "       N/A", "     0.250", "     0.500", "     0.150",
           "     0.100", "      1.00", " -5.00E-01", "TRUE"},
          kFullAuditCells),
      Row({"", "", "       N/A", "", "       N/A", "", "       N/A", "       N/A", "       N/A",
           "       N/A", "       N/A", "       N/A", "       N/A", "       N/A", "       N/A",
           "       N/A", "FALSE"},
          kAddDateOnlyCells)}},
    {"Environment",
     "environment",
     "ENVIRNMT.DBF",
     &host_tables::EnvironmentFields,
     &tablescope::BrowseWindow::EnvGrid,
     {WithFullAudit({{"ENVIRMT_ID", "OFF01"},
                     {"ENVI_NAME", "Office building"},
                     {"INDR_VOLM", "1500.0"},
                     {"AIR_X_RATE", "0.50"},
                     {"REPL_FACTR", "-9.00"}}),
      WithAddDateOnly({}), WithFullAudit({{"ENVIRMT_ID", "SCH01"}, {"INDR_VOLM", "250.0"}})},
     {Row({"Environment", "Environment", "Indoor", "Air Exchange", "Replication"}, kAuditTop),
      Row({"ID", "Name", "Volume", "Rate", "Factor"}, kAuditBottom),
      Row({"OFF01", "Office building", "  1.50E+03", "     0.500", "       N/A"}, kFullAuditCells),
      Row({"", "", "      0.00", "      0.00", "      0.00"}, kAddDateOnlyCells),
      Row({"SCH01", "", "       250", "      0.00", "      0.00"}, kFullAuditCells)}},
    {"Material",
     "material",
     "MAT_EVT.DBF",
     &host_tables::MaterialFields,
     &tablescope::BrowseWindow::MatGrid,
     {WithFullAudit({{"ENVIRMT_ID", "RES01"},
                     {"PRODUCT_ID", "CARPET01"},
                     {"AMT_PRES_A", "120.000"},
                     {"AMT_PRES_U", "180.600"},
                     {"UNITS", "m2"},
                     {"DRT_INST_A", "30.0"},
                     {"DRT_INST_P", "3.5"},
                     {"FCTN_BDG_A", "0.650"},
                     {"FCTN_BDG_P", "0.050"}}),
      WithAddDateOnly({})},
     {Row({"Environment", "Product", "Amt Present", "Amt Present", "", "Duration", "Duration",
           "Fraction of", "Fraction of"},
          kAuditTop),
      Row({"ID", "ID", "(Average)", "(Upper)", "Units", "Since Inst(ave)", "Since Inst(peak)",
           "Buildings (ave)", "Buildings (peak)"},
          kAuditBottom),
      Row({"RES01", "CARPET01", "       120", "       181", "m2", "      30.0", "      3.50",
           "     0.650", "  5.00E-02"},
          kFullAuditCells),
      Row({"", "", "      0.00", "      0.00", "", "      0.00", "      0.00", "      0.00",
           "      0.00"},
          kAddDateOnlyCells)}},
    {"People",
     "people",
     "PEOP_EVT.DBF",
     &host_tables::PeopleFields,
     &tablescope::BrowseWindow::PeopleGrid,
     {WithFullAudit({{"ENVIRMT_ID", "RES01"},
                     {"POP_ID", "ADULT"},
                     {"POP_DESC", "Adults 18-64"},
                     {"SIZE_POPN", "2"},
                     {"FACTN_TIME", "0.650"},
                     {"BREATH_RT", "15.200"}}),
      WithAddDateOnly({})},
     {Row({"Environment", "Population", "Population", "Population", "Fraction", "Breathing"},
          kAuditTop),
      Row({"ID", "ID", "Desc", "Size", "Time", "Rate"}, kAuditBottom),
      Row({"RES01", "ADULT", "Adults 18-64", "      2.00", "     0.650", "      15.2"},
          kFullAuditCells),
      Row({"", "", "", "      0.00", "      0.00", "      0.00"}, kAddDateOnlyCells)}},
    {"ProductChemical",
     "prod_chm",
     "PROD_CHM.DBF",
     &host_tables::ProdChmFields,
     &tablescope::BrowseWindow::ProdChmGrid,
     {WithFullAudit({{"PRODUCT_ID", "LATEXPNT01"},
                     {"CAS_NUM", "111-76-2"},
                     {"FORMULATN", "F1"},
                     {"WGT_FRCTN", "0.0200"},
                     {"INIT_EM_RT", "12.500"},
                     {"RATE_DECLI", "0.1500"},
                     {"DEPSTN_RAT", "0.0100"}}),
      WithAddDateOnly({})},
     {Row({"Product", "CAS", "", "Weight", "Initial", "Rate Constant", "Deposition"}, kAuditTop),
      Row({"ID", "Number", "Formulation", "Fraction", "Emmission Rate", "for Decline", "Rate"},
          kAuditBottom),
      Row({"LATEXPNT01", "111-76-2", "F1", "  2.00E-02", "      12.5", "     0.150", "  1.00E-02"},
          kFullAuditCells),
      Row({"", "", "", "      0.00", "      0.00", "      0.00", "      0.00"},
          kAddDateOnlyCells)}},
    {"ProductEnvironment",
     "product_evt",
     "PROD_EVT.DBF",
     &host_tables::ProdEvtFields,
     &tablescope::BrowseWindow::ProdEvtGrid,
     {WithFullAudit({{"ENVIRMT_ID", "RES01"},
                     {"PRODUCT_ID", "LATEXPNT01"},
                     {"QTY_USED_A", "3800.00"},
                     {"QTY_USED_U", "11000.00"},
                     {"QTY_USED_R", "EFH-97"},
                     {"DRTN_USE_A", "2.50"},
                     {"DRTN_USE_U", "8.25"},
                     {"DRTN_USE_R", "EFH-98"},
                     {"FREQ_USE_A", "0.50"},
                     {"FREQ_USE_U", "52.00"},
                     {"FREQ_USE_R", "CONSEXPO"},
                     {"FACTN_BLDG", "0.250"}}),
      WithAddDateOnly({})},
     {Row({"Environmental", "Product", "Quantity", "Quantity", "Quantity", "Duration", "Duration",
           "Duration", "Frequency", "Frequency", "Frequency", "Fraction"},
          kAuditTop),
      Row({"ID", "ID", "Used (ave)", "Used (upper)", "Reference", "Use (ave)", "Use (upper)",
           "Reference", "Use (ave)", "Use (upper)", "Reference", "of buildings"},
          kAuditBottom),
      Row({"RES01", "LATEXPNT01", "  3.80E+03", "  1.10E+04", "EFH-97", "      2.50", "      8.25",
           "EFH-98", "     0.500", "      52.0", "CONSEXPO", "     0.250"},
          kFullAuditCells),
      Row({"", "", "      0.00", "      0.00", "", "      0.00", "      0.00", "", "      0.00",
           "      0.00", "", "      0.00"},
          kAddDateOnlyCells)}},
    {"ProductFormulation",
     "product_for",
     "PROD_FOR.DBF",
     &host_tables::ProdForFields,
     &tablescope::BrowseWindow::ProdForGrid,
     {WithFullAudit({{"PRODUCT_ID", "LATEXPNT01"},
                     {"FORMULATN", "F1"},
                     {"DESC", "Latex wall paint"},
                     {"ENVI1", "1"},
                     {"ENVI2", "0"},
                     {"ENVI3", "1"},
                     {"ENVI4", "1"},
                     {"ENVI5", "0"},
                     {"ENVI6", "0"},
                     {"ENVI7", "1"},
                     {"ENVI8", "0"},
                     {"ENVI9", "1"},
                     {"MAT_PROD", "P"},
                     {"CASE", "A"},
                     {"SUBCASE", "1"}}),
      WithAddDateOnly({})},
     {Row({"Product", "Formulation", "Description", "Environment", "Environment", "Environment",
           "Environment", "Environment", "Environment", "Environment", "Environment", "Environment",
           "Material/", "Case", "Sub Case"},
          kAuditTop),
      Row({"ID", "  ", "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Product", "", ""},
          kAuditBottom),
      Row({"LATEXPNT01", "F1", "Latex wall paint", "True", "False", "True", "True", "False",
           "False", "True", "False", "True", "Product", "A", "1"},
          kFullAuditCells),
      Row({"", "", "", "False", "False", "False", "False", "False", "False", "False", "False",
           "False", "Material", "", ""},
          kAddDateOnlyCells)}},
};

// Needs no members of its own: each test takes its case from GetParam() and builds a fresh folder
// and window.
class ViewFill : public testing::TestWithParam<ViewCase> {};

TEST_P(ViewFill, ShowsHeadingsAndOneRowPerRecord) {
  const ViewCase& view = GetParam();
  HostFolder folder;
  // Pinned before the fill because the date cells are compared as text.
  PinnedLocale locale;
  folder.WriteTable(view.file, TableOf(view.fields(), view.records));
  Browser browser({view.mode});

  browser.Activate();

  EXPECT_TRUE(browser.dialogs.errors.empty());
  // unique_ptr has no ->* operator, so the raw pointer is taken first to reach the grid the case
  // names.
  const ui::StringGrid& grid = *(browser.form.get()->*view.grid);
  // Stops the test on a wrong count, since a grid with more rows than expected would make the loop
  // index past the end of view.rows.
  ASSERT_EQ(grid.RowCount(), static_cast<int>(view.rows.size()));
  for (int row = 0; row < grid.RowCount(); ++row) {
    // Rows 0 and 1 in a failure message are the headings; row 2 is the first record.
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_EQ(RowOf(grid, row), view.rows[row]);
  }
}

// Activates the window twice over the same file. The second fill must replace the rows rather than
// add to them: the environment view has 5 rows for its 3 records, and adding would make it 8.
TEST_P(ViewFill, RepeatedFillOfAnUnchangedTableGivesTheSameGrid) {
  const ViewCase& view = GetParam();
  HostFolder folder;
  PinnedLocale locale;
  folder.WriteTable(view.file, TableOf(view.fields(), view.records));
  Browser browser({view.mode});
  // Can be bound before the first fill, as later fills work on this same grid object.
  const ui::StringGrid& grid = *(browser.form.get()->*view.grid);

  browser.Activate();
  // Holds copies of the cells, because the second fill writes into the grid that the reference
  // above points to.
  std::vector<Cells> first;
  for (int row = 0; row < grid.RowCount(); ++row) first.push_back(RowOf(grid, row));
  browser.Activate();

  // Checked before the loop so that first is not indexed beyond the rows that were saved.
  ASSERT_EQ(grid.RowCount(), static_cast<int>(first.size()));
  for (int row = 0; row < grid.RowCount(); ++row) EXPECT_EQ(RowOf(grid, row), first[row]);
}

// A table with fields but no records is valid input and must not leave a blank row or rows of the
// unfilled grid behind. No locale is pinned, as no date is shown.
TEST_P(ViewFill, EmptyTableShowsOnlyTheHeadingRows) {
  const ViewCase& view = GetParam();
  HostFolder folder;
  folder.WriteTable(view.file, TableOf(view.fields(), {}));
  Browser browser({view.mode});

  browser.Activate();

  const ui::StringGrid& grid = *(browser.form.get()->*view.grid);
  // The count of 2 rules out a placeholder record row; the lower heading must still stand at row
  // 1.
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(RowOf(grid, 1), view.rows[1]);
}

// Runs the three tests above once for each of the seven views, 21 tests in all. An entry added to
// kViews is picked up without any change here.
INSTANTIATE_TEST_SUITE_P(AllViews, ViewFill, testing::ValuesIn(kViews), NameOf);

// The row buffer holds the last record read once a fill ends, wherever that
// record fell among the batches the fill hands on.
TEST(RowBuffer, HoldsTheLastRecordAfterAFill) {
  // 4097 is one more than 4096 and 8192 is twice it, so the last record falls once just past a
  // multiple of 4096 and once exactly on one; 1 and 3 cover very short tables.
  for (const int records : {1, 3, 4097, 8192}) {
    HostFolder folder;
    PinnedLocale locale;
    // Starts with the field list and no records; the loop below appends them one at a time.
    dbf_writer::TableSpec table{host_tables::EnvironmentFields(), {}};
    std::vector<std::string> ids;
    // All the IDs are made before any record uses one, so the vector no longer grows while records
    // are being built from its strings.
    for (int r = 1; r <= records; ++r) ids.push_back("ENV" + std::to_string(r));
    // Records count from 1 and the vector from 0: record 1 uses ids[0], "ENV1". Only the last
    // record gets the volume 42.5, which sets it apart from all the earlier ones with 1.0.
    for (int r = 1; r <= records; ++r) {
      table.records.push_back(host_tables::RecordOf(
          table.fields, WithFullAudit({{"ENVIRMT_ID", ids[static_cast<std::size_t>(r - 1)]},
                                       {"INDR_VOLM", r == records ? "42.5" : "1.0"}})));
    }
    folder.WriteTable("ENVIRNMT.DBF", table);
    // The grid below is a widget, and Qt needs an application object before any widget is created.
    // No Browser is built in this test, so it is asked for directly.
    test_support::EnsureApplication();
    // Opened by its bare name, so the table must have been written to the current folder by now.
    dbf::Table dbf("ENVIRNMT.DBF");
    ui::StringGrid grid;
    tablescope::env_record row;

    // Reads through the caller's row, which is why its contents can be examined after the call.
    tablescope::FillGrid(dbf, grid, row, tablescope::kEnvironmentView);

    // For 4097 records this must be "ENV4097"; an ID from an earlier record would mean the buffer
    // was left at another position.
    EXPECT_EQ(row.envirmt_id, ids.back()) << records << " records";
    // Exact comparison is sound here because 42.5 has an exact binary representation.
    EXPECT_EQ(row.indr_volm, 42.5) << records << " records";
    // Every record has the same modifier name, so this shows that the nested audit part is filled
    // too, not which record it came from.
    EXPECT_EQ(row.audit.mod_name, "RLEE") << records << " records";
  }
}

}  // namespace
}  // namespace tablescope_test
