// SPDX-License-Identifier: MIT
// The write-back flushes once per walk, not once per record: a flush costs a
// disk round trip, and a table with 100,000 zero weights would wait for
// 100,000 of them. What was written still reaches the disk before the walk
// ends, and before the sentence that stops a walk is read.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "dbf/dbf_table.h"
#include "files/error.h"
#include "tests/dbf/dbf_test_support.h"

namespace {
int flushes = 0;
}  // namespace

// Takes the place of the C library's function in this test program, so the
// flushes of the table layer can be counted.
extern "C" int fdatasync(int fd) {
  ++flushes;
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace {

using dbf_test::TableDir;

dbf_writer::TableSpec HalfZeroWeights(int records) {
  dbf_writer::TableSpec table;
  table.fields = {{"CAS_NUM", 'C', 11, 0}, {"MOLEC_WGT", 'N', 10, 3}};
  for (int r = 1; r <= records; ++r) {
    table.records.push_back({{std::to_string(r), r % 2 == 0 ? "0.000" : "30.026"}});
  }
  return table;
}

void EmptyZeroWeight(dbf::Table& table) {
  if (table.FieldByName("MOLEC_WGT").AsFloatOr(-9) != 0) return;
  table.Edit();
  table.FieldByName("MOLEC_WGT").Clear();
  table.Post();
}

TEST(DbfSync, AWalkFlushesItsWritesOnceAtItsEnd) {
  TableDir dir;
  dir.Write("CHEMICAL.DBF", HalfZeroWeights(20));
  dbf::Table table("CHEMICAL.DBF");
  table.Open();
  flushes = 0;
  int flushes_before_end = 0;
  for (table.First(); !table.Eof(); table.Next()) {
    EmptyZeroWeight(table);
    flushes_before_end = flushes;
  }
  EXPECT_EQ(flushes_before_end, 0);
  EXPECT_EQ(flushes, 1);

  flushes = 0;
  for (table.First(); !table.Eof(); table.Next()) EmptyZeroWeight(table);
  EXPECT_EQ(flushes, 0) << "a walk that wrote nothing has nothing to flush";
}

// The file is cut after record 4, so the read of the block that follows
// stops the walk.
TEST(DbfSync, AStoppedWalkFlushesBeforeItsSentence) {
  TableDir dir;
  const auto path = dir.Write("CHEMICAL.DBF", HalfZeroWeights(20));
  constexpr int kHeader = 32 + 2 * 32 + 1;
  constexpr std::size_t kRecord = 1 + 11 + 10;
  dbf::Table table("CHEMICAL.DBF", 2 * kRecord);
  table.Open();
  flushes = 0;
  int flushes_at_stop = -1;
  try {
    for (table.First(); !table.Eof(); table.Next()) {
      EmptyZeroWeight(table);
      if (table.RecNo() == 4) std::filesystem::resize_file(path, kHeader + 4 * kRecord);
    }
  } catch (const files::Error&) {
    flushes_at_stop = flushes;
  }
  EXPECT_EQ(flushes_at_stop, 1);
}

}  // namespace
