// SPDX-License-Identifier: MIT
// Values whose cell text is made by the view itself rather than taken as
// read or through the number format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

using host_tables::NamedValues;

// Takes the list by value and appends to the copy, so a caller can pass a braced list and its own
// values stay as they were. A list that already names ADD_DATE would then name it twice.
NamedValues Dated(NamedValues values) {
  values.push_back({"ADD_DATE", "19970314"});
  return values;
}

// Positions in the grid, counted from zero. Cell takes the column first and the row second.
constexpr int kEnvi1Column = 3;
constexpr int kMatProdColumn = 12;

// Only the exact code "P" reads as Product: a small letter, a second letter, a leading space and a
// blank all give Material. The flag is True for each number other than zero, negative and
// fractional ones included, and a blank counts as False.
TEST(ProductFormulationView, DecodesTheProductCodeAndTheEnvironmentFlags) {
  struct Case {
    const char* mat_prod;  // nullptr: blank
    const char* envi1;     // nullptr: blank
    const char* word;
    const char* flag;
  };
  const Case cases[] = {
      {"P", "0.0", "Product", "False"},     {"p", "1.0", "Material", "True"},
      {"M", "-1.0", "Material", "True"},    {"PP", "0.5", "Material", "True"},
      {" P", nullptr, "Material", "False"}, {nullptr, "0.0", "Material", "False"},
  };
  auto fields = host_tables::ProdForFields();
  // Four characters leave room for "PP" and " P", since dbf_writer throws on a value longer than
  // its field.
  FieldNamed(fields, "MAT_PROD").length = 4;
  // A number four wide with one decimal, just enough for "-1.0".
  FieldNamed(fields, "ENVI1") = {"ENVI1", 'N', 4, 1};
  // The table gets a copy of the fields, so both changes above must come before this line. The
  // records are built from the same list, which keeps values and layout in step.
  dbf_writer::TableSpec table{fields, {}};
  for (const Case& c : cases) {
    NamedValues values = Dated({});
    // A blank is made by leaving the field unnamed, not by passing an empty text.
    if (c.mat_prod != nullptr) values.push_back({"MAT_PROD", c.mat_prod});
    if (c.envi1 != nullptr) values.push_back({"ENVI1", c.envi1});
    table.records.push_back(host_tables::RecordOf(fields, values));
  }
  HostFolder folder;
  folder.WriteTable("PROD_FOR.DBF", table);
  Browser browser({"product_for"});

  browser.Activate();

  // Stops here if opening the table raised an error, as the cells read below would then say
  // nothing about the decoding.
  ASSERT_TRUE(browser.dialogs.errors.empty());
  const ui::StringGrid& grid = *browser.form->ProdForGrid;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Two heading rows come first, so case 0 is read from row 2 and case 5 from row 7.
    const int row = static_cast<int>(i) + 2;
    SCOPED_TRACE("record " + std::to_string(i + 1));
    EXPECT_EQ(grid.Cell(kMatProdColumn, row), cases[i].word);
    EXPECT_EQ(grid.Cell(kEnvi1Column, row), cases[i].flag);
  }
}

// Fields read as text need not be character fields: a number shows as the
// table layer writes it, never through the number format.
TEST(TextColumns, ShowOtherFieldTypesAsTheTableLayerWritesThem) {
  auto evt_fields = host_tables::ProdEvtFields();
  // Makes the field numeric with two decimals. The expected "12.50" keeps its last zero and has no
  // blanks in front, unlike formatted numbers such as "  1,50E+03" in the locale test.
  FieldNamed(evt_fields, "QTY_USED_R") = {"QTY_USED_R", 'N', 8, 2};
  auto for_fields = host_tables::ProdForFields();
  FieldNamed(for_fields, "PRODUCT_ID") = {"PRODUCT_ID", 'N', 6, 0};
  FieldNamed(for_fields, "CASE") = {"CASE", 'N', 4, 0};
  HostFolder folder;
  folder.WriteTable("PROD_EVT.DBF", TableOf(evt_fields, {Dated({{"QTY_USED_R", "12.50"}})}));
  folder.WriteTable("PROD_FOR.DBF",
                    TableOf(for_fields, {Dated({{"PRODUCT_ID", "4711"}, {"CASE", "7"}})}));
  Browser evt({"product_evt"});
  Browser formulation({"product_for"});

  evt.Activate();
  formulation.Activate();

  EXPECT_EQ(evt.form->ProdEvtGrid->Cell(4, 2), "12.50");
  EXPECT_EQ(formulation.form->ProdForGrid->Cell(0, 2), "4711");
  EXPECT_EQ(formulation.form->ProdForGrid->Cell(13, 2), "7");
}

TEST(LocaleFormats, DatesAndDecimalSeparatorFollowTheUsersLocale) {
  HostFolder folder;
  // Pinned before the browser is built and kept until the test ends, so that the view is filled
  // under the German locale.
  PinnedLocale german(QLocale(QLocale::German, QLocale::Germany));
  folder.WriteTable("ENVIRNMT.DBF",
                    TableOf(host_tables::EnvironmentFields(), {{{"AIR_X_RATE", "0.50"},
                                                                {"INDR_VOLM", "1500.0"},
                                                                {"ADD_DATE", "19970314"},
                                                                {"MOD_DATE", "19980102"}}}));
  Browser browser({"environment"});

  browser.Activate();

  const ui::StringGrid& grid = *browser.form->EnvGrid;
  // Formatted numbers are ten characters wide, blanks in front: 1500.0 becomes "1,50E+03" behind
  // two blanks, 0.50 becomes "0,500" behind five.
  EXPECT_EQ(grid.Cell(2, 2), "  1,50E+03");
  EXPECT_EQ(grid.Cell(3, 2), "     0,500");
  // This text keeps its point under the German locale, where the two cells above have a comma.
  EXPECT_EQ(grid.Cell(4, 2), "      0.00");
  EXPECT_EQ(grid.Cell(6, 2), "14.03.1997");
  EXPECT_EQ(grid.Cell(9, 2), "02.01.1998");
}

// Figures only, the whole year, the locale's order; never a month name.
TEST(LocaleFormats, DatesShowFourFiguresOfYearAndFitTheirColumns) {
  struct Case {
    QLocale locale;
    const char* add_date;
    const char* mod_date;
  };
  // Each case shows the same two stored dates. Their days, 14 and 30, cannot be months, so a
  // swapped day and month would be noticed.
  const Case cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "3/14/1997", "11/30/1999"},
      {QLocale(QLocale::German, QLocale::Germany), "14.03.1997", "30.11.1999"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "14/03/1997", "30/11/1999"},
      {QLocale::c(), "1997-03-14", "1999-11-30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    HostFolder folder;
    PinnedLocale pinned(c.locale);
    // The second record names no MOD_DATE, so the width check below also meets a date cell without
    // a stored value. Its ADD_DATE is checked for width only.
    folder.WriteTable("PROD_EVT.DBF", TableOf(host_tables::ProdEvtFields(),
                                              {{{"ADD_DATE", "19970314"}, {"MOD_DATE", "19991130"}},
                                               {{"ADD_DATE", "20001228"}}}));
    Browser browser({"product_evt"});

    browser.Activate();

    const ui::StringGrid& grid = *browser.form->ProdEvtGrid;
    // Counted back from the right end of the grid, so columns added further left do not move them.
    const int add_date = grid.ColCount() - 5;
    const int mod_date = grid.ColCount() - 2;
    EXPECT_EQ(grid.Cell(add_date, 2), c.add_date);
    EXPECT_EQ(grid.Cell(mod_date, 2), c.mod_date);
    for (int row = 2; row < grid.RowCount(); ++row) {
      for (int col : {add_date, mod_date}) {
        // Measured against what the grid itself says each text needs, not against a fixed number
        // of pixels.
        EXPECT_GE(grid.ColWidth(col), grid.WidthToShow(grid.Cell(col, row))) << grid.Cell(col, row);
      }
    }
  }
}

}  // namespace
}  // namespace tablescope_test
