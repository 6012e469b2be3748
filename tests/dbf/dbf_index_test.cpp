// SPDX-License-Identifier: MIT
// Keyed positioning on a field's text.
#include <gtest/gtest.h>

#include "dbf/dbf_keyed_table.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

using dbf_test::ErrorOf;

// Checks that a KeyedTable walks and searches in the order of a field's text. The five records
// give the physical order 1, 2, 4, 5, as record 3 is deleted, and the key order 2, 5, 4, 1, where
// the two apples keep their physical order. Rest walks from the current record to the end, so a
// test first positions the table and then compares what Rest returns.
class DbfIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    dbf_writer::TableSpec table;
    table.fields = {{"NAME", 'C', 8, 0}};
    for (const char* name : {"pear", "apple", "fig", "banana", "apple"}) {
      // The second member marks the record as deleted, here for "fig" alone.
      table.records.push_back({{std::string(name)}, std::string(name) == "fig"});
    }
    dir_.Write("t.dbf", table);
    table_.Open();
  }
  // Physical record numbers from the current record to the end.
  std::vector<long> Rest() {
    std::vector<long> records;
    for (; !table_.Eof(); table_.Next()) records.push_back(table_.RecNo());
    return records;
  }
  // Declared before the table, so the table is destroyed first, while its directory still exists.
  dbf_test::TableDir dir_;
  dbf::KeyedTable table_{"t.dbf"};
};

TEST_F(DbfIndex, FindNearestThenFollowsTheKeyOrder) {
  struct Case {
    const char* key;
    std::vector<long> records;
  };
  // The search lands on the first key not less than the one asked for: "b" gives banana, record 4,
  // and then pear, record 1. "pears" sorts after the last key, so the table is at its end and Rest
  // is empty.
  const Case cases[] = {
      {"", {2, 5, 4, 1}}, {"apple", {2, 5, 4, 1}}, {"b", {4, 1}},
      {"fig", {1}},  // deleted records are not in the index
      {"pear", {1}},      {"pears", {}},           {"zzz", {}},
  };
  table_.SetIndexName("NAME");
  for (const Case& c : cases) {
    table_.SetKey();
    table_.FindNearest(c.key);
    EXPECT_EQ(Rest(), c.records) << c.key;
  }
}

TEST_F(DbfIndex, FirstFollowsTheSelectedOrder) {
  table_.SetIndexName("name");
  table_.First();
  EXPECT_EQ(Rest(), (std::vector<long>{2, 5, 4, 1}));
  table_.SetIndexName("");
  table_.First();
  EXPECT_EQ(Rest(), (std::vector<long>{1, 2, 4, 5}));
}

// The caller's sequence: edit, start the key, choose the index, search.
TEST_F(DbfIndex, KeyedPositioningFromEditState) {
  table_.Edit();
  table_.SetKey();
  table_.SetIndexName("NAME");
  table_.FindNearest("banana");
  EXPECT_EQ(table_.RecNo(), 4);
  // The key search has ended the edit begun above, so there is nothing left to post.
  EXPECT_TRUE(ErrorOf([&] { table_.Post(); }).find("no record is being edited") !=
              std::string::npos);
}

TEST_F(DbfIndex, ChangingTheIndexKeepsTheCurrentRecord) {
  table_.Next();  // record 2, "apple"
  table_.SetIndexName("NAME");
  // Record 2 is still current, but the walk goes on by key: physical order would have given 2, 4,
  // 5.
  EXPECT_EQ(Rest(), (std::vector<long>{2, 5, 4, 1}));
}

TEST_F(DbfIndex, MistakesAreNamed) {
  EXPECT_EQ(ErrorOf([&] { table_.FindNearest("a"); }),
            "Cannot search t.dbf by key: no index is selected.");
  EXPECT_EQ(ErrorOf([&] { table_.SetIndexName("NOPE"); }),
            "Cannot use the index NOPE of t.dbf: the table has no field of that name.");
}

}  // namespace
