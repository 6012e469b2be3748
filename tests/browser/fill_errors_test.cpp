// A fill that fails shows the table layer's message once, keeps what it had
// written, and leaves the row count, the page in front and the tabs alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_fixture.h"

namespace browser_test {
namespace {

using host_tables::NamedValues;

// Drives the form into failing fills and looks at what is left in the error list, the grid and the
// tabs. FillError is table-driven: each ErrorCase supplies a mode, a damaged table and the traces
// expected, and one test body checks them all. Separate tests cover a table that is absent and one
// that is write-protected, where the chemical view fails but the views that only read still fill.
// The failure tests end in ExpectDesignState, which compares the tabs with this list.
const std::vector<std::string> kAllTabs = {
    "Chemical File",           "Environment File",      "Material Environment File",
    "People Environment File", "Product Chemical File", "Product Environment File",
    "Product Formulation File"};

// Takes the list by value, so the caller's fields stay whole. The subtraction needs FieldNamed to
// return a reference into this same vector: the element's address less data() is its index, which
// erase then uses.
std::vector<dbf_writer::FieldSpec> Without(std::vector<dbf_writer::FieldSpec> fields,
                                           std::string_view name) {
  fields.erase(fields.begin() + (&FieldNamed(fields, name) - fields.data()));
  return fields;
}

// A successful product_for fill leaves just its own tab visible, so seeing all seven, with the
// first in front, shows that the failed fill did not get as far as switching pages.
void ExpectDesignState(const browser::TForm1& form) {
  EXPECT_EQ(VisibleTabs(form), kAllTabs);
  EXPECT_EQ(CurrentTab(form), "Chemical File");
}

struct ErrorCase {
  const char* name;
  const char* mode;
  const char* file;
  // A pointer to member, because the cases are built before any form exists; the test applies it
  // to its own form.
  platform::StringGrid* const browser::TForm1::*grid;
  // The grid's row count before any fill. It differs from what a finished fill would set: one
  // record gives 3 rows, two of headings and one of data, against 5 or 9 here.
  int design_rows;
  dbf_writer::TableSpec table;
  // What the message must name.
  std::vector<std::string> named;
  // Column 0 of the records read before the failing one.
  std::vector<std::string> rows_kept;
};

// googletest needs these names to be unique and made of letters, digits or underscores, so a new
// case's name must keep to that.
std::string NameOf(const testing::TestParamInfo<ErrorCase>& info) {
  return info.param.name;
}

// A missing field fails before any record is written, so those cases keep no rows. A bad value
// fails at its own record, counted from 1 in the message: in TextInNumberField record 2 holds
// "abc", so OFF01 stays and the good third record is not reached.
const ErrorCase kCases[] = {
    {"MissingField",
     "chemical",
     "CHEMICAL.DBF",
     &browser::TForm1::ChemGrid,
     5,
     TableOf(Without(host_tables::ChemicalFields(), "VOL_FRC3"),
             {{{"CAS_NUM", "50-00-0"}, {"CASE2_CHM", "T"}, {"ADD_DATE", "19970314"}}}),
     {"CHEMICAL.DBF", "VOL_FRC3"},
     {}},
    {"MissingEnvironmentFlag",
     "product_for",
     "PROD_FOR.DBF",
     &browser::TForm1::ProdForGrid,
     9,
     TableOf(Without(host_tables::ProdForFields(), "ENVI7"),
             {{{"PRODUCT_ID", "A"}, {"ADD_DATE", "19970314"}}}),
     {"PROD_FOR.DBF", "ENVI7"},
     {}},
    {"TextInNumberField",
     "environment",
     "ENVIRNMT.DBF",
     &browser::TForm1::EnvGrid,
     9,
     TableOf(host_tables::EnvironmentFields(),
             {{{"ENVIRMT_ID", "OFF01"}, {"INDR_VOLM", "1500.0"}, {"ADD_DATE", "19970314"}},
              {{"ENVIRMT_ID", "SCH01"}, {"INDR_VOLM", "abc"}, {"ADD_DATE", "19970314"}},
              {{"ENVIRMT_ID", "RES01"}, {"INDR_VOLM", "250.0"}, {"ADD_DATE", "19970314"}}}),
     {"ENVIRNMT.DBF", "Record 2", "INDR_VOLM", "abc"},
     {"OFF01"}},
    {"TextInEnvironmentFlag",
     "product_for",
     "PROD_FOR.DBF",
     &browser::TForm1::ProdForGrid,
     9,
     TableOf(host_tables::ProdForFields(),
             {{{"PRODUCT_ID", "A"}, {"ENVI2", "x"}, {"ADD_DATE", "19970314"}}}),
     {"PROD_FOR.DBF", "Record 1", "ENVI2"},
     {}},
    {"EmptyAddDate",
     "people",
     "PEOP_EVT.DBF",
     &browser::TForm1::PeopleGrid,
     9,
     TableOf(host_tables::PeopleFields(), {{{"ENVIRMT_ID", "RES01"}, {"ADD_DATE", "19970314"}},
                                           {{"ENVIRMT_ID", "RES02"}, {"MOD_DATE", "19970314"}}}),
     {"PEOP_EVT.DBF", "Record 2", "ADD_DATE"},
     {"RES01"}},
    {"EmptyCase2Flag",
     "chemical",
     "CHEMICAL.DBF",
     &browser::TForm1::ChemGrid,
     5,
     TableOf(host_tables::ChemicalFields(),
             {{{"CAS_NUM", "50-00-0"}, {"CASE2_CHM", "T"}, {"ADD_DATE", "19970314"}},
              {{"CAS_NUM", "108-88-3"}, {"ADD_DATE", "19970314"}}}),
     {"CHEMICAL.DBF", "Record 2", "CASE2_CHM"},
     {"50-00-0"}},
};

class FillError : public testing::TestWithParam<ErrorCase> {};

TEST_P(FillError, ShowsOneMessageAndKeepsWhatWasWritten) {
  const ErrorCase& c = GetParam();
  HostFolder folder;
  folder.WriteTable(c.file, c.table);
  Browser browser({c.mode});

  browser.Activate();

  // Fatal on purpose: front() below must not run on an empty list.
  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  const std::string message = browser.dialogs.errors.front().toStdString();
  for (const std::string& name : c.named)
    EXPECT_NE(message.find(name), std::string::npos) << message;
  const platform::StringGrid& grid = *(browser.form.get()->*c.grid);
  EXPECT_EQ(grid.RowCount(), c.design_rows);
  EXPECT_FALSE(grid.Cell(0, 0).empty()) << "the heading rows are written before the records";
  // Rows 0 and 1 hold the headings, so kept record i is at row i + 2.
  for (std::size_t i = 0; i < c.rows_kept.size(); ++i) {
    EXPECT_EQ(grid.Cell(0, static_cast<int>(i) + 2), c.rows_kept[i]);
  }
  // The row after the last kept one must be blank, which shows that the failing record left
  // nothing in column 0. With OFF01 kept this is row 3, where SCH01 would have gone; with nothing
  // kept it is row 2.
  EXPECT_EQ(grid.Cell(0, static_cast<int>(c.rows_kept.size()) + 2), "");
  ExpectDesignState(*browser.form);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillError, testing::ValuesIn(kCases), NameOf);

TEST(MissingTable, IsNamedInOneMessageAndNothingIsWritten) {
  HostFolder folder;
  Browser browser({"environment"});

  browser.Activate();

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_NE(browser.dialogs.errors.front().indexOf("ENVIRNMT.DBF"), -1);
  EXPECT_EQ(browser.form->EnvGrid->RowCount(), 9);
  // Unlike the FillError cases, where the file exists, not even the headings are written here.
  EXPECT_EQ(browser.form->EnvGrid->Cell(0, 0), "");
  ExpectDesignState(*browser.form);
}

// Neither number in the record is zero, so there is nothing for the view to empty, yet the fill
// still fails on the protected file.
TEST(ReadOnlyTable, StopsTheChemicalViewAtItsFirstRecord) {
  HostFolder folder;
  folder.WriteTable("CHEMICAL.DBF",
                    TableOf(host_tables::ChemicalFields(), {{{"CAS_NUM", "108-88-3"},
                                                             {"MOLEC_WGT", "92.141"},
                                                             {"VAPOR_PRSS", "28.4000"},
                                                             {"CASE2_CHM", "F"},
                                                             {"ADD_DATE", "19970314"}}}));
  const std::string before = folder.Read("CHEMICAL.DBF");
  Browser browser({"chemical"});
  {
    // The inner block limits the protection to the activation; the file is read again after it
    // ends.
    WriteProtected read_only(folder.Path() / "CHEMICAL.DBF");
    browser.Activate();
  }

  ASSERT_EQ(browser.dialogs.errors.size(), 1u);
  EXPECT_NE(browser.dialogs.errors.front().indexOf("CHEMICAL.DBF"), -1);
  EXPECT_EQ(browser.form->ChemGrid->RowCount(), 5);
  EXPECT_EQ(browser.form->ChemGrid->Cell(0, 2), "");
  // Compares the whole file, so a rewritten header would show as well as a changed record.
  EXPECT_EQ(folder.Read("CHEMICAL.DBF"), before);
  ExpectDesignState(*browser.form);
}

TEST(ReadOnlyTable, IsStillShownByTheViewsThatOnlyRead) {
  struct ReadingView {
    const char* mode;
    const char* file;
    std::vector<dbf_writer::FieldSpec> (*fields)();
    platform::StringGrid* const browser::TForm1::*grid;
  };
  // The chemical view is left out because it writes to its table; the test above covers it.
  const ReadingView views[] = {
      {"environment", "ENVIRNMT.DBF", &host_tables::EnvironmentFields, &browser::TForm1::EnvGrid},
      {"material", "MAT_EVT.DBF", &host_tables::MaterialFields, &browser::TForm1::MatGrid},
      {"people", "PEOP_EVT.DBF", &host_tables::PeopleFields, &browser::TForm1::PeopleGrid},
      {"prod_chm", "PROD_CHM.DBF", &host_tables::ProdChmFields, &browser::TForm1::ProdChmGrid},
      {"product_evt", "PROD_EVT.DBF", &host_tables::ProdEvtFields, &browser::TForm1::ProdEvtGrid},
      {"product_for", "PROD_FOR.DBF", &host_tables::ProdForFields, &browser::TForm1::ProdForGrid},
  };
  for (const ReadingView& view : views) {
    // Adds the mode to a failure's output, since the same expectations run for each view.
    SCOPED_TRACE(view.mode);
    HostFolder folder;
    // ADD_DATE is filled in because a blank one can itself stop a fill, as the EmptyAddDate case
    // shows; the other fields may stay blank.
    folder.WriteTable(view.file, TableOf(view.fields(), {{{"ADD_DATE", "19970314"}}}));
    Browser browser({view.mode});
    {
      WriteProtected read_only(folder.Path() / view.file);
      browser.Activate();
    }

    EXPECT_TRUE(browser.dialogs.errors.empty());
    EXPECT_EQ((browser.form.get()->*view.grid)->RowCount(), 3);
  }
}

}  // namespace
}  // namespace browser_test
