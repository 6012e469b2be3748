// SPDX-License-Identifier: MIT
// A table cut short between Open and the walk, down to records, into its
// header or to nothing: First says so in a sentence, and nothing is read from
// what the cut left, not even the record Open stood on.
#include <gtest/gtest.h>
#include <unistd.h>

#include "dbf/dbf_table.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

using dbf_test::Contains;
using dbf_test::ErrorOf;

// NAME C(10) and NUM N(8): a header of 97 bytes, records of 19.
dbf_writer::TableSpec ThreeRecords() {
  dbf_writer::TableSpec table;
  table.fields = {{"NAME", 'C', 10, 0}, {"NUM", 'N', 8, 0}};
  for (const char* name : {"rec1", "rec2", "rec3"}) table.records.push_back({{name, "1"}});
  return table;
}

TEST(TableTruncation, AWalkOfATableCutAfterOpenFailsWithASentence) {
  struct Case {
    off_t size;
    const char* sentence;
  };
  const Case cases[] = {
      {97 + 19 + 5,
       "t.dbf is damaged: its header counts 3 records of 19 bytes, but the file "
       "ends 5 bytes into record 2."},
      {97 + 19, "its header counts 3 records of 19 bytes, but the file holds only 1."},
      {97, "but the file holds only 0."},
      {60, "its header length of 97 bytes is past the end of the file (60 bytes)."},
      {33, "its header length of 97 bytes is past the end of the file (33 bytes)."},
      {31, "t.dbf is too short for a dBASE table: it has 31 bytes"},
      {0, "t.dbf is empty (0 bytes), not a dBASE table."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    dbf_test::TableDir dir;
    const auto path = dir.Write("t.dbf", ThreeRecords());
    dbf::Table table("t.dbf");
    table.Open();
    ASSERT_EQ(table.FieldByName("NAME").AsText(), "rec1");
    ASSERT_EQ(truncate(path.c_str(), c.size), 0);

    EXPECT_TRUE(Contains(ErrorOf([&] { table.First(); }), c.sentence));
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(Contains(ErrorOf([&] { table.FieldByName("NAME").AsText(); }),
                         "t.dbf has no current record to read NAME from."));
    table.Next();
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(Contains(ErrorOf([&] { table.Edit(); }), "it has no current record."));
  }
}

}  // namespace
