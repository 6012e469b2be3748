// SPDX-License-Identifier: MIT
// Tables made by tests/fixtures/bad/make_bad_tables.py, one fault each.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <variant>

#include "dbf/dbf_table.h"
#include "files/error.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

using dbf_test::Contains;
using dbf_test::ErrorOf;
using dbf_test::TableDir;

// Opens damaged or unusual table files through dbf::Table and checks which are refused by Open,
// which still read normally and which fail when a field is read or the walk moves on. The tests
// copy fixtures from kBad into a TableDir, which is also the current directory, so a table is
// opened by its bare file name. kHeaderFaults feeds two tests: one for the error sentence, one for
// the absence of writing. ExpectOutcomes carries the tests of single values, record by record.
const std::filesystem::path kBad = BAD_FIXTURES;

// The file serves both as fixture name and as table name. The sentence need only be a part of the
// message, since it is matched with Contains.
struct HeaderFault {
  const char* file;
  const char* sentence;
};
// The numbers follow the dBASE layout: 32 bytes of header, 32 for a field and 1 for the end mark.
// So 33 is the least header length, and two fields end at 32 + 2 * 32 + 1 = 97, while 65 has room
// for one. A record is its field widths plus the deletion flag: 21 + 1 = 22, which is why 23 is
// refused.
const HeaderFault kHeaderFaults[] = {
    {"empty.dbf", "empty.dbf is empty (0 bytes), not a dBASE table."},
    {"short_31.dbf", "short_31.dbf is too short for a dBASE table: it has 31 bytes"},
    {"unknown_version.dbf", "its version byte 0x42 is unknown."},
    {"visual_foxpro.dbf", "is a Visual FoxPro table (version byte 0x30), which is not supported."},
    {"header_length_20.dbf", "its header length of 20 bytes is less than the 33"},
    {"header_inside_fields.dbf",
     "its header length of 65 bytes ends inside its field list, which ends at byte 97."},
    {"header_past_end.dbf", "its header length of 5000 bytes is past the end of the file"},
    {"missing_terminator.dbf", "its field list has no end mark (byte 0x0D)"},
    {"no_fields.dbf", "no_fields.dbf is damaged: it declares no fields."},
    {"zero_width_field.dbf", "field EMPTY has a width of 0."},
    {"unnamed_field.dbf", "field 2 has no name."},
    {"unterminated_name.dbf", "the name of field 1, 'ABCDEFGHIJK', has no terminating NUL byte."},
    {"duplicate_names.dbf", "two of its fields are named cas_num (fields 1 and 2)."},
    {"widths_mismatch.dbf",
     "its fields take 21 bytes, plus 1 for the deletion flag, but its records are 23 bytes"},
    {"count_past_end.dbf", "its header counts 5 records of 22 bytes, but the file holds only 3."},
    {"last_record_cut_short.dbf",
     "its header counts 3 records of 22 bytes, but the file ends 19 bytes into record 3."},
    {"trailing_bytes.dbf", "it holds 5 bytes after its 3 records of 22 bytes"},
};

TEST(DbfHostile, RefusesFaultyHeadersWithAPlainSentence) {
  for (const HeaderFault& c : kHeaderFaults) {
    TableDir dir;
    dir.CopyFixture(kBad / c.file);
    dbf::Table table(c.file);
    EXPECT_TRUE(Contains(ErrorOf([&] { table.Open(); }), c.sentence)) << c.file;
    // A refused Open must leave the table closed, not half open.
    EXPECT_FALSE(table.Active()) << c.file;
  }
}

// Whether anything in `dir` was opened for writing and closed since `watch`
// began: inotify reports that on close, so no waiting is involved.
class WriteWatch {
 public:
  // Non-blocking, so that a read with no event waiting returns -1 at once instead of hanging the
  // test.
  explicit WriteWatch(const std::filesystem::path& dir)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Events count from this call on. IN_CLOSE_WRITE comes when a descriptor opened for writing is
    // closed, even if nothing was written through it.
    inotify_add_watch(fd_, dir.c_str(), IN_CLOSE_WRITE);
  }
  ~WriteWatch() { close(fd_); }
  // Reading takes the events off the queue, so a second call would report just what came after the
  // first.
  bool SawWriter() {
    alignas(inotify_event) char events[4096];
    return read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_;
};

TEST(DbfHostile, FaultyTablesAreNeverOpenedForWriting) {
  TableDir dir;
  // This first part is the control: without a table that does trigger the watch, the false results
  // below would prove nothing.
  dir.CopyFixture(kBad / "no_end_mark.dbf");
  {
    WriteWatch watch(dir.Path());
    dbf::Table sound("no_end_mark.dbf");
    sound.Open();
    // The close has to come before the question, because the event is raised by closing and not by
    // opening.
    sound.Close();
    ASSERT_TRUE(watch.SawWriter()) << "the probe sees a sound table opened for writing";
  }
  for (const HeaderFault& c : kHeaderFaults) {
    // Copy first, watch second: the copy itself opens its target for writing and would be seen as
    // a writer.
    dir.CopyFixture(kBad / c.file);
    WriteWatch watch(dir.Path());
    dbf::Table table(c.file);
    EXPECT_THROW(table.Open(), files::Error) << c.file;
    EXPECT_FALSE(watch.SawWriter()) << c.file;
  }
}

TEST(DbfHostile, ReadsOddButSoundLayouts) {
  struct Case {
    const char* file;
    const char* name_field;
  };
  // The field is asked for in upper case, also in the table whose fixture is named for its
  // lower-case names.
  const Case cases[] = {
      {"dbase7.dbf", "CAS_NUMBER_LONG_NAME"},
      {"no_end_mark.dbf", "CAS_NUM"},
      {"lower_case_names.dbf", "CAS_NUM"},
  };
  for (const Case& c : cases) {
    TableDir dir;
    dir.CopyFixture(kBad / c.file);
    dbf::Table table(c.file);
    table.Open();
    std::vector<std::pair<std::string, double>> rows;
    for (table.First(); !table.Eof(); table.Next()) {
      rows.emplace_back(table.FieldByName(c.name_field).AsText(),
                        table.FieldByName("MOLEC_WGT").AsFloat());
    }
    // The layouts differ, the rows do not. The weights are compared exactly, which works because
    // the stored text and the literal here give the same double.
    const std::vector<std::pair<std::string, double>> expected = {
        {"50-00-0", 30.026}, {"71-43-2", 78.11}, {"7439-92-1", 207.2}};
    EXPECT_EQ(rows, expected) << c.file;
  }
}

// What reading one record's field gives: a value, null, or a sentence.
struct Null {};
struct Fails {
  const char* sentence;
};
// The variant converts from a plain T, so the case lists can write 12.5 or true without a wrapper.
template <typename T>
using Outcome = std::variant<T, Null, Fails>;

// Walks to the given record for each case and checks the field against the expected outcome;
// `read` is the typed accessor under test. GoTo starts again from the first record, so cases may
// stand in any order, as 6, 8, 2 do below.
template <typename T, typename Read>
void ExpectOutcomes(const char* file, const char* field,
                    const std::vector<std::pair<long, Outcome<T>>>& cases, Read read) {
  TableDir dir;
  dir.CopyFixture(kBad / file);
  dbf::Table table(file);
  table.Open();
  for (const auto& [record, outcome] : cases) {
    // ASSERT leaves this helper, not the calling test; the remaining cases of the list are then
    // skipped.
    ASSERT_TRUE(dbf_test::GoTo(table, record)) << file << " record " << record;
    dbf::Field value = table.FieldByName(field);
    if (const T* expected = std::get_if<T>(&outcome)) {
      EXPECT_FALSE(value.IsNull()) << file << " record " << record;
      EXPECT_EQ(read(value), *expected) << file << " record " << record;
    } else if (std::holds_alternative<Null>(outcome)) {
      // Null shows in three ways: IsNull is true, AsText gives an empty text, and the typed read
      // throws. A list whose `read` is AsText therefore cannot hold a Null case, because that read
      // does not throw on a blank field.
      EXPECT_TRUE(value.IsNull()) << file << " record " << record;
      EXPECT_EQ(value.AsText(), "") << file << " record " << record;
      // Cut off before the name of the wanted type, so that one text fits numbers, dates and
      // logicals.
      const std::string empty =
          "Record " + std::to_string(record) + " of " + file + ": " + field + " is empty, not ";
      EXPECT_TRUE(Contains(ErrorOf([&] { read(value); }), empty));
    } else {
      const std::string sentence = ErrorOf([&] { read(value); });
      EXPECT_TRUE(Contains(sentence, std::get<Fails>(outcome).sentence)) << file << " " << record;
    }
  }
}

// The whole field must be one number: a decimal comma, a lone sign or a blank between digits is an
// error and not a shorter number. Asterisks are what dBASE writes when a number does not fit its
// field. A blank field is null, not 0.
TEST(DbfHostile, NumbersAreReadStrictly) {
  ExpectOutcomes<double>(
      "numbers.dbf", "MOLEC_WGT",
      {
          {1, Fails{"Record 1 of numbers.dbf: '12.3.4' in MOLEC_WGT is not a number."}},
          {2, Fails{"Record 2 of numbers.dbf: 'abc' in MOLEC_WGT is not a number."}},
          {3, Fails{"'1,5' in MOLEC_WGT is not a number."}},
          {4, Fails{"'*****' in MOLEC_WGT is not a number."}},
          {5, Null{}},
          {6, 12.5},
          {7, -9.0},
          {8, 0.0015},
          {9, 4.0},
          {10, Fails{"'-' in MOLEC_WGT is not a number."}},
          {11, Fails{"'1 2' in MOLEC_WGT is not a number."}},
      },
      [](const dbf::Field& f) { return f.AsFloat(); });
}

// The text keeps the stored spelling: 12.50 does not become 12.5, nor 1.5E-03 become 0.0015. It is
// still checked, so 'abc' fails here as it does in AsFloat.
TEST(DbfHostile, NumberTextIsTheStoredTextTrimmed) {
  ExpectOutcomes<std::string>("numbers.dbf", "MOLEC_WGT",
                              {
                                  {6, "12.50"},
                                  {8, "1.5E-03"},
                                  {2, Fails{"'abc' in MOLEC_WGT is not a number."}},
                              },
                              [](const dbf::Field& f) { return f.AsText(); });
}

// Eight digits are not enough, the day must exist: 2024 is a leap year and has a 29 February, 2023
// has none, and 20261345 asks for month 13. '2024-1-1' is eight characters long, so it fits the
// field but is not eight digits.
TEST(DbfHostile, DatesAreCheckedAgainstTheCalendar) {
  ExpectOutcomes<dbf::DbfDate>(
      "dates.dbf", "ADD_DATE",
      {
          {1, Null{}},
          {2, Null{}},
          {3, Fails{"Record 3 of dates.dbf: '20261345' in ADD_DATE is not a valid date"}},
          {4, dbf::DbfDate{2024, 2, 29}},
          {5, Fails{"'20230229' in ADD_DATE is not a valid date"}},
          {6, Fails{"'2024-1-1' in ADD_DATE is not a valid date"}},
      },
      [](const dbf::Field& f) { return f.AsDate(); });
}

TEST(DbfHostile, LogicalsTakeTheUsualLetters) {
  ExpectOutcomes<bool>(
      "logicals.dbf", "CASE2_CHM",
      {
          {1, Null{}},
          {2, Null{}},
          {3, true},
          {4, false},
          {5, true},
          {6, Fails{"Record 6 of logicals.dbf: 'x' in CASE2_CHM is not a logical value"}},
      },
      [](const dbf::Field& f) { return f.AsBoolean(); });
}

TEST(DbfHostile, DeletedRecordsAreSkipped) {
  TableDir dir;
  dir.CopyFixture(kBad / "deleted.dbf");
  dbf::Table table("deleted.dbf");
  table.Open();
  std::vector<std::pair<long, std::string>> seen;
  for (table.First(); !table.Eof(); table.Next()) {
    seen.emplace_back(table.RecNo(), table.FieldByName("CAS_NUM").AsText());
  }
  // Record 2 is passed over, yet the last one keeps its number 3: RecNo counts physical records,
  // not the visible ones.
  const std::vector<std::pair<long, std::string>> expected = {{1, "50-00-0"}, {3, "7439-92-1"}};
  EXPECT_EQ(seen, expected);
}

TEST(DbfHostile, AnUnknownDeletionFlagStopsTheWalk) {
  TableDir dir;
  dir.CopyFixture(kBad / "bad_deletion_flag.dbf");
  dbf::Table table("bad_deletion_flag.dbf");
  table.Open();
  // Open already stands on the first record; no call of First is needed.
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_TRUE(Contains(ErrorOf([&] { table.Next(); }),
                       "Record 2 of bad_deletion_flag.dbf has 0x00 as its deletion flag"));
  // After the error the table is at its end, so a loop that catches it and tests Eof stops instead
  // of meeting the same record again.
  EXPECT_TRUE(table.Eof());
}

TEST(DbfHostile, MemoFieldsMayStandButNotBeRead) {
  TableDir dir;
  dir.CopyFixture(kBad / "memo.dbf");
  dbf::Table table("memo.dbf");
  table.Open();
  EXPECT_EQ(table.FieldByName("CAS_NUM").AsText(), "50-00-0");
  // Finding the field, its type and its null state work without the memo's text; the error comes
  // on reading the value.
  const dbf::Field notes = table.FieldByName("NOTES");
  EXPECT_EQ(notes.Type(), 'M');
  EXPECT_FALSE(notes.IsNull());
  const char* sentence =
      "Record 1 of memo.dbf: NOTES is a memo field, which this program cannot read.";
  EXPECT_TRUE(Contains(ErrorOf([&] { notes.AsText(); }), sentence));
  // A memo gives the same sentence for a number as for text, not the "is a memo field, not a
  // number" form that other types use.
  EXPECT_TRUE(Contains(ErrorOf([&] { notes.AsFloat(); }), sentence));
}

}  // namespace
