// SPDX-License-Identifier: MIT
#include "tools/dbf_writer/dbf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using dbf_writer::TableSpec;

// Builds the 32 bytes that describe one field in the table's header: the name from byte 0, the
// type at 11, the length at 16 and the decimals at 17, all else zero. The name must be shorter
// than 11 bytes to keep a closing zero before the type.
std::string Descriptor(std::string_view name, char type, int length, int decimals) {
  std::string d(32, '\0');
  // Replaces as many bytes as it inserts, so the string stays 32 long and the offsets below hold.
  d.replace(0, name.size(), name);
  d[11] = type;
  d[16] = static_cast<char>(length);
  d[17] = static_cast<char>(decimals);
  return d;
}

// Compares the whole file image: header, field descriptors, the 0x0D that ends them, the records
// and the closing 0x1A. A change to any byte of the layout shows here.
TEST(DbfWriter, WritesDbaseThreeBytes) {
  TableSpec table;
  table.fields = {{"NAME", 'C', 5, 0}, {"QTY", 'N', 6, 2}, {"WHEN", 'D', 8, 0}, {"OK", 'L', 1, 0}};
  // The second record is marked deleted and has no values, so it comes out as "*" and 20 blanks.
  table.records = {{{"ab", "1.50", "20240131", "T"}, false},
                   {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, true}};
  table.last_update_year = 2023;
  table.last_update_month = 12;
  table.last_update_day = 24;

  std::string header(32, '\0');
  header[0] = '\x03';
  // The year is stored as years since 1900: 2023 - 1900 = 123.
  header[1] = static_cast<char>(123);
  header[2] = 12;
  header[3] = 24;
  header[4] = 2;                       // records
  // Sizes and counts are stored low byte first. The ones here are below 256, so the bytes that
  // follow stay zero.
  header[8] = static_cast<char>(161);  // 32 + 4 * 32 + 1
  header[10] = 21;                     // 1 + 5 + 6 + 8 + 1
  header[29] = '\x57';
  // In the first record the leading blank means not deleted. "ab" is filled up on the right to 5
  // characters and "1.50" on the left to 6, which puts five blanks between them.
  const std::string expected = header + Descriptor("NAME", 'C', 5, 0) +
                               Descriptor("QTY", 'N', 6, 2) + Descriptor("WHEN", 'D', 8, 0) +
                               Descriptor("OK", 'L', 1, 0) + "\x0D" + " ab     1.5020240131T" +
                               "*" + std::string(20, ' ') + "\x1A";
  EXPECT_EQ(dbf_writer::TableBytes(table), expected);
}

// Each table breaks one rule and must be refused, not cut to fit. Two limits come from the
// descriptor: a name needs room for its closing zero within 11 bytes, and a length has a single
// byte, so 256 cannot be stored.
TEST(DbfWriter, RejectsWhatDoesNotFit) {
  struct Case {
    const char* what;
    TableSpec table;
  };
  const Case cases[] = {
      {"value longer than its field", {{{"NAME", 'C', 3, 0}}, {{{"abcd"}, false}}}},
      {"number longer than its field", {{{"QTY", 'N', 3, 0}}, {{{"1234"}, false}}}},
      {"name of 11 characters", {{{"ABCDEFGHIJK", 'C', 3, 0}}, {}}},
      {"empty name", {{{"", 'C', 3, 0}}, {}}},
      {"zero length", {{{"NAME", 'C', 0, 0}}, {}}},
      {"length past 255", {{{"NAME", 'C', 256, 0}}, {}}},
      {"no fields", {{}, {}}},
      {"too few values", {{{"A", 'C', 1, 0}, {"B", 'C', 1, 0}}, {{{"x"}, false}}}},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(dbf_writer::TableBytes(c.table), std::invalid_argument) << c.what;
  }
}

// Opened as binary so that no line ending is translated. A file that cannot be opened reads as an
// empty string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only makes up a path; no file is created. The seed is the same for all tests of one pass, so
// each test must pass a name of its own.
std::filesystem::path ScratchFile(const char* name) {
  const int seed = ::testing::UnitTest::GetInstance()->random_seed();
  return std::filesystem::temp_directory_path() /
         (std::string(name) + "-" + std::to_string(seed) + ".dbf");
}

// The outer records fill fields to the brim ("cdefg" in 5, "-12.25" in 6) or leave room, and the
// middle one is deleted and blank.
TableSpec ThreeRecords() {
  TableSpec table;
  table.fields = {{"NAME", 'C', 5, 0}, {"QTY", 'N', 6, 2}, {"OK", 'L', 1, 0}};
  table.records = {{{"ab", "1.50", "T"}, false},
                   {{std::nullopt, std::nullopt, std::nullopt}, true},
                   {{"cdefg", "-12.25", "F"}, false}};
  table.last_update_year = 2023;
  return table;
}

TEST(DbfTableWriter, StreamsTheBytesOfTheWholeTable) {
  const TableSpec table = ThreeRecords();
  const auto path = ScratchFile("streamed");
  dbf_writer::TableWriter writer(path, table);
  // The constructor takes the layout but not the records from the table; if it wrote them too, the
  // file would hold six.
  for (const auto& record : table.records) writer.Add(record);
  // The file is compared while the writer still exists, so Finish must have written everything
  // out.
  writer.Finish();
  EXPECT_EQ(FileBytes(path), dbf_writer::TableBytes(table));
  std::filesystem::remove(path);
}

TEST(DbfTableWriter, LeavesOutARecordThatDoesNotFit) {
  TableSpec table = ThreeRecords();
  const auto path = ScratchFile("refused");
  dbf_writer::TableWriter writer(path, table);
  writer.Add(table.records[0]);
  // Both refusals, a text of 7 characters for a field of 5 and two values for three fields, must
  // leave no bytes behind, and the writer must still take the next record.
  EXPECT_THROW(writer.Add({{"toolong", "1", "T"}, false}), std::invalid_argument);
  EXPECT_THROW(writer.Add({{"ab", "1"}, false}), std::invalid_argument);
  writer.Add(table.records[2]);
  writer.Finish();
  // Only records 0 and 2 were added, so the middle one is dropped from the expected table. The
  // record count in the header must therefore follow the Add calls, not the table given to the
  // constructor.
  table.records.erase(table.records.begin() + 1);
  EXPECT_EQ(FileBytes(path), dbf_writer::TableBytes(table));
  std::filesystem::remove(path);
}

TEST(DbfTableWriter, RefusesABadLayoutBeforeWriting) {
  const auto path = ScratchFile("bad-layout");
  EXPECT_THROW(dbf_writer::TableWriter(path, TableSpec{{{"", 'C', 3, 0}}, {}}),
               std::invalid_argument);
  // The layout is checked before the file is created, so a refused table leaves no empty file.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
