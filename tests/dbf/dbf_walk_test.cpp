// SPDX-License-Identifier: MIT
// Finding a table, walking it, and a file that changes under the walk.
#include <gtest/gtest.h>
#include <unistd.h>

#include "dbf/dbf_table.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

using dbf_test::Contains;
using dbf_test::ErrorOf;
using dbf_test::TableDir;

// Record i holds "rec" plus i and the number i, so a NUM value read back is also the record's
// place in the file. A record takes 1 + name_width + 8 bytes, 19 by default; a wide name makes the
// file large with few records.
dbf_writer::TableSpec Numbered(int count, int name_width = 10) {
  dbf_writer::TableSpec table;
  table.fields = {{"NAME", 'C', name_width, 0}, {"NUM", 'N', 8, 0}};
  for (int i = 1; i <= count; ++i) {
    table.records.push_back({{"rec" + std::to_string(i), std::to_string(i)}});
  }
  return table;
}

// Begins with First(), so it can be called again on a table left at its end, and each call is a
// new walk. It leaves the table at Eof.
std::vector<std::string> Names(dbf::Table& table) {
  std::vector<std::string> names;
  for (table.First(); !table.Eof(); table.Next()) {
    names.push_back(table.FieldByName("NAME").AsText());
  }
  return names;
}

TEST(DbfWalk, FindsTheTableFileByNameInAnyCase) {
  struct Case {
    std::vector<std::string> files;
    std::string opened;  // empty: the sentence below is expected
    std::string sentence;
  };
  // The exact spelling wins even when another spelling is present. With no exact match, a single
  // match in other case is taken, and two are refused rather than one being picked.
  const Case cases[] = {
      {{"CHEMICAL.DBF"}, "CHEMICAL.DBF", ""},
      {{"chemical.dbf"}, "chemical.dbf", ""},
      {{"chemical.dbf", "CHEMICAL.DBF"}, "CHEMICAL.DBF", ""},
      {{"chemical.dbf", "Chemical.Dbf"}, "", "both match its name."},
      {{"ENVIRNMT.DBF"}, "", "Cannot open table CHEMICAL.DBF: no such file in "},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that files of an earlier case cannot match.
    TableDir dir;
    for (const std::string& file : c.files) dir.Write(file, Numbered(1));
    dbf::Table table("CHEMICAL.DBF");
    if (c.opened.empty()) {
      EXPECT_TRUE(Contains(ErrorOf([&] { table.Open(); }), c.sentence));
      continue;
    }
    table.Open();
    EXPECT_EQ(table.Path(), dir.Path() / c.opened);
  }
}

TEST(DbfWalk, AMissingTableNamesTheFolder) {
  TableDir dir;
  dbf::Table table("ENVIRNMT.DBF");
  EXPECT_EQ(ErrorOf([&] { table.Open(); }),
            "Cannot open table ENVIRNMT.DBF: no such file in " + dir.Path().string() + ".");
}

TEST(DbfWalk, AnEmptyTableEndsAtOnce) {
  TableDir dir;
  dir.Write("t.dbf", Numbered(0));
  dbf::Table table("t.dbf");
  table.Open();
  // Open alone already reports the end; no First is needed to find out that there are no records.
  EXPECT_TRUE(table.Eof());
  table.First();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.RecNo(), 0);
}

TEST(DbfWalk, WalksEveryRecordInFileOrder) {
  TableDir dir;
  dir.Write("t.dbf", Numbered(3));
  dbf::Table table("t.dbf");
  table.Open();
  // Open stands on record 1, without a call to First.
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"rec1", "rec2", "rec3"}));
  EXPECT_EQ(Names(table), (std::vector<std::string>{"rec1", "rec2", "rec3"}));
}

// More records than one read block holds, so the walk must go back to the
// file after the cut.
TEST(DbfWalk, AFileCutDuringTheWalkStopsIt) {
  TableDir dir;
  const auto path = dir.Write("t.dbf", Numbered(5000, 190));
  dbf::Table table("t.dbf");
  table.Open();
  ASSERT_EQ(table.FieldByName("NAME").AsText(), "rec1");
  // A DBF header is 32 bytes, then 32 for each field and one terminator: 97 here.
  const long header = 32 + 2 * 32 + 1;
  // Each record is 1 + 190 + 8 = 199 bytes, so the cut at 97 + 497500 + 100 = 497697 leaves 2500
  // whole records and 100 bytes of record 2501. The header still counts 5000.
  ASSERT_EQ(truncate(path.c_str(), header + 2500L * 199 + 100), 0);

  std::string error;
  long last = 0;
  try {
    // `last` is set before Next moves on, so when Next throws it holds the last record that was
    // delivered whole.
    for (; !table.Eof(); table.Next()) last = static_cast<long>(table.FieldByName("NUM").AsFloat());
  } catch (const std::exception& e) {
    error = e.what();
  }
  EXPECT_EQ(last, 2500);
  EXPECT_EQ(error,
            "t.dbf changed while it was read; nothing more was written. Record 2501 is missing; "
            "the walk stopped there. Nothing had been written to it before.");
  // The failed walk leaves the table at its end with no current record, which is why Edit is
  // refused next.
  EXPECT_TRUE(table.Eof());
  EXPECT_TRUE(
      Contains(ErrorOf([&] { table.Edit(); }), "Cannot edit t.dbf: it has no current record."));
  EXPECT_TRUE(
      Contains(ErrorOf([&] { table.First(); }), "but the file ends 100 bytes into record 2501."));
}

TEST(DbfWalk, EachWalkSeesTheRecordsTheFileHoldsNow) {
  TableDir dir;
  const auto path = dir.Write("t.dbf", Numbered(3));
  dbf::Table table("t.dbf");
  table.Open();
  ASSERT_EQ(Names(table).size(), 3u);

  dbf_writer::WriteTable(path, Numbered(2));  // rewritten in place
  EXPECT_EQ(Names(table), (std::vector<std::string>{"rec1", "rec2"}));

  dbf_writer::WriteTable(path, Numbered(4));
  EXPECT_EQ(Names(table).size(), 4u);

  // The rename puts a different file under the name. A handle kept from Open would still read the
  // old four records, so First has to notice the new file.
  dbf_writer::WriteTable(dir.Path() / "new.dbf", Numbered(1));  // saved over by rename
  std::filesystem::rename(dir.Path() / "new.dbf", path);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"rec1"}));
}

TEST(DbfWalk, AChangedFieldListStopsTheNextWalk) {
  TableDir dir;
  const auto path = dir.Write("t.dbf", Numbered(3));
  dbf::Table table("t.dbf");
  table.Open();
  // Same record count, but NAME grows from 10 to 12, which moves NUM from offset 11 to 13. Offsets
  // learned at Open would cut the fields wrongly.
  dbf_writer::WriteTable(path, Numbered(3, 12));
  EXPECT_EQ(ErrorOf([&] { table.First(); }),
            "t.dbf changed while it was read: its field list is no longer the same.");
}

TEST(DbfWalk, AClosedTableRefusesToMove) {
  TableDir dir;
  dir.Write("t.dbf", Numbered(1));
  dbf::Table table("t.dbf");
  EXPECT_EQ(ErrorOf([&] { table.First(); }), "Table t.dbf is not open.");
  table.Open();
  // After Close the table refuses just as it did before its first Open, and for field access as
  // well as for moves.
  table.Close();
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(ErrorOf([&] { table.FieldByName("NAME"); }), "Table t.dbf is not open.");
}

}  // namespace
