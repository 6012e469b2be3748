// SPDX-License-Identifier: MIT
// python_dbf.dbf comes from another writer (tests/fixtures/dbf/make_python_dbf_table.py),
// so the codec is checked against bytes it did not make.
#include <gtest/gtest.h>

#include "dbf/dbf_table.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

// Reads a whole table as text, compares it with the expected rows in one step, then reads chosen
// records again through the typed accessors. A Row is one record with its physical number and the
// text of its fields. The walk gives 1, 2, 3 and 5, so the numbers also show that record 4 is
// passed over.
struct Row {
  long record;
  std::string name;
  std::string weight_text;
  std::string rate_text;
  std::string date_text;
  std::string flag_text;
  // Needed to compare the two vectors of rows.
  bool operator==(const Row&) const = default;
};

// GoogleTest prints rows through this when the comparison fails; the quotes make blanks and empty
// texts visible.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.record << " '" << row.name << "' '" << row.weight_text << "' '" << row.rate_text
             << "' '" << row.date_text << "' '" << row.flag_text << "'";
}

TEST(DbfPythonFixture, ReadsEveryValue) {
  dbf_test::TableDir dir;
  dir.CopyFixture(std::filesystem::path(DBF_FIXTURES) / "python_dbf.dbf");
  // The copy is named in lower case, so Open has to find the file whatever the case of its
  // letters.
  dbf::Table table("PYTHON_DBF.DBF");
  table.Open();

  std::vector<Row> rows;
  for (table.First(); !table.Eof(); table.Next()) {
    rows.push_back({table.RecNo(), table.FieldByName("CHEM_NAME").AsText(),
                    table.FieldByName("MOLEC_WGT").AsText(), table.FieldByName("RATE").AsText(),
                    table.FieldByName("ADD_DATE").AsText(),
                    table.FieldByName("CASE2_CHM").AsText()});
  }
  // Code page 850 (language driver 0x02): 0x82 is é, 0x9D is Ø.
  const std::vector<Row> expected = {
      {1, "Caf\xC3\xA9 \xC3\x98l", "12.500", "0.0015", "2024-02-29", "True"},
      {2, "Blank row", "", "", "", ""},
      {3, "Negative", "-0.001", "0.0000", "1999-12-31", "False"},
      {5, "Last", "123456.789", "-2.5000", "2001-07-04", "False"},
  };
  EXPECT_EQ(rows, expected);

  // The walk above ended at Eof; GoTo starts over from the first record.
  ASSERT_TRUE(dbf_test::GoTo(table, 1));
  EXPECT_DOUBLE_EQ(table.FieldByName("MOLEC_WGT").AsFloat(), 12.5);
  EXPECT_DOUBLE_EQ(table.FieldByName("RATE").AsFloat(), 0.0015);
  EXPECT_EQ(table.FieldByName("ADD_DATE").AsDate(), (dbf::DbfDate{2024, 2, 29}));
  EXPECT_TRUE(table.FieldByName("CASE2_CHM").AsBoolean());

  ASSERT_TRUE(dbf_test::GoTo(table, 2));
  // Empty text alone does not prove a null, so the null state of record 2 is asked for separately.
  for (const char* field : {"MOLEC_WGT", "RATE", "ADD_DATE", "CASE2_CHM"}) {
    EXPECT_TRUE(table.FieldByName(field).IsNull()) << field;
  }

  ASSERT_TRUE(dbf_test::GoTo(table, 5));
  EXPECT_DOUBLE_EQ(table.FieldByName("MOLEC_WGT").AsFloat(), 123456.789);
  EXPECT_DOUBLE_EQ(table.FieldByName("RATE").AsFloat(), -2.5);
  EXPECT_FALSE(table.FieldByName("CASE2_CHM").AsBoolean());
}

}  // namespace
