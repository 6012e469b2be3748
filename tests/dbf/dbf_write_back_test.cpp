// SPDX-License-Identifier: MIT
// Clearing fields in place: exactly their bytes change, or nothing does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "dbf/dbf_keyed_table.h"
#include "dbf/dbf_table.h"
#include "tests/dbf/dbf_test_support.h"

namespace {

using dbf_test::Contains;
using dbf_test::ErrorOf;
using dbf_test::ReadBytes;
using dbf_test::TableDir;

// CAS_NUM C(11) at 1, MOLEC_WGT N(10,3) at 12, VAPOR_PRSS N(12,4) at 22,
// VAPOR_REF C(8) at 34; records of 42 bytes after a header of 161.
constexpr std::size_t kHeader = 32 + 4 * 32 + 1;
// One deletion flag byte and the widths 11 + 10 + 12 + 8. Record n starts at kHeader + (n - 1) *
// kRecord.
constexpr std::size_t kRecord = 42;

dbf_writer::TableSpec Chemicals() {
  dbf_writer::TableSpec table;
  table.fields = {{"CAS_NUM", 'C', 11, 0},
                  {"MOLEC_WGT", 'N', 10, 3},
                  {"VAPOR_PRSS", 'N', 12, 4},
                  {"VAPOR_REF", 'C', 8, 0}};
  // The zeros are stored values, not nulls: a field of the first two records reads as null only
  // once it is cleared. std::nullopt stands for a field without a value.
  table.records = {{{"50-00-0", "30.026", "0.0000", std::nullopt}},
                   {{"71-43-2", "0.000", "0.0000", std::nullopt}},
                   {{"7439-92-1", "207.200", "1.5000", "CRC"}}};
  return table;
}

class DbfWriteBack : public ::testing::Test {
 protected:
  // The bytes are kept before the table is opened, so they show the file as no table code has
  // touched it. Each test starts on record 1, not in edit state.
  void SetUp() override {
    path_ = dir_.Write("CHEMICAL.DBF", Chemicals());
    before_ = ReadBytes(path_);
    table_.Open();
  }
  TableDir dir_;
  std::filesystem::path path_;
  std::string before_;
  // Keyed, so that starting a key search can be tried as a way to leave a record.
  dbf::KeyedTable table_{"CHEMICAL.DBF"};
};

TEST_F(DbfWriteBack, PostBlanksExactlyTheClearedFields) {
  ASSERT_TRUE(dbf_test::GoTo(table_, 2));
  table_.Edit();
  table_.FieldByName("MOLEC_WGT").Clear();
  // The lower case name finds the same field; lookup does not depend on case.
  table_.FieldByName("vapor_prss").Clear();
  // The cleared value shows at once in the current record, before Post has written it.
  EXPECT_TRUE(table_.FieldByName("MOLEC_WGT").IsNull());
  table_.Post();

  std::string expected = before_;
  // Record 2 starts at 161 + 42 = 203, so the blanks go to bytes 215 to 224 and 225 to 236. All
  // else but the date must stay as it was.
  const std::size_t record = kHeader + kRecord;
  expected.replace(record + 12, 10, std::string(10, ' '));
  expected.replace(record + 22, 12, std::string(12, ' '));
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  // Header bytes 1 to 3 hold the date of the last update: years since 1900, month, day. tm_year
  // already counts from 1900, while tm_mon counts from 0 and needs the 1 added.
  expected[1] = static_cast<char>(today.tm_year);
  expected[2] = static_cast<char>(today.tm_mon + 1);
  expected[3] = static_cast<char>(today.tm_mday);
  EXPECT_EQ(ReadBytes(path_), expected);

  EXPECT_TRUE(table_.FieldByName("VAPOR_PRSS").IsNull());
  // A second table reads the file afresh, so the result cannot come from the first one's memory.
  dbf::Table again("CHEMICAL.DBF");
  again.Open();
  ASSERT_TRUE(dbf_test::GoTo(again, 2));
  EXPECT_TRUE(again.FieldByName("MOLEC_WGT").IsNull());
  EXPECT_EQ(again.FieldByName("CAS_NUM").AsText(), "71-43-2");
}

TEST_F(DbfWriteBack, LeavingTheRecordWritesNothing) {
  struct Case {
    const char* how;
    std::function<void(dbf::KeyedTable&)> leave;
  };
  const Case cases[] = {
      {"Next", [](dbf::KeyedTable& t) { t.Next(); }},
      {"First", [](dbf::KeyedTable& t) { t.First(); }},
      {"Cancel", [](dbf::KeyedTable& t) { t.Cancel(); }},
      {"SetKey", [](dbf::KeyedTable& t) { t.SetKey(); }},
  };
  for (const Case& c : cases) {
    // Back to record 1 for each case, since Next and the key search may leave the table elsewhere.
    table_.First();
    table_.Edit();
    table_.FieldByName("MOLEC_WGT").Clear();
    c.leave(table_);
    // Leaving dropped the edit, so a later Post has nothing to write and says so.
    EXPECT_TRUE(Contains(ErrorOf([&] { table_.Post(); }), "no record is being edited")) << c.how;
    EXPECT_EQ(ReadBytes(path_), before_) << c.how;
  }
}

TEST_F(DbfWriteBack, PostingNothingClearedWritesNothing) {
  table_.Edit();
  table_.Post();
  // The comparison covers the header too: a Post without changes must not even set the date.
  EXPECT_EQ(ReadBytes(path_), before_);
}

TEST_F(DbfWriteBack, ClearingNeedsEditState) {
  EXPECT_EQ(ErrorOf([&] { table_.FieldByName("MOLEC_WGT").Clear(); }),
            "Cannot clear MOLEC_WGT of CHEMICAL.DBF: its record is not being edited.");
}

// Another program changed the record between our read and our write: what
// we meant to blank is no longer what we read, so nothing is written.
TEST_F(DbfWriteBack, ARecordChangedOnDiskIsNotWritten) {
  table_.Edit();
  table_.FieldByName("MOLEC_WGT").Clear();
  std::string changed = before_;
  // This is the first character of CAS_NUM in record 1, not the field being cleared. A change
  // anywhere in the record has to stop the write, not just one in MOLEC_WGT.
  changed[kHeader + 1] = 'X';
  dir_.WriteBytes("CHEMICAL.DBF", changed);
  EXPECT_EQ(ErrorOf([&] { table_.Post(); }),
            "CHEMICAL.DBF changed while it was read; nothing more was written. Record 1 is no "
            "longer what was read, so MOLEC_WGT of record 1 was not emptied. Nothing had been "
            "written to it before.");
  EXPECT_EQ(ReadBytes(path_), changed);
}

TEST_F(DbfWriteBack, AFileSavedOverTheTableIsNotWritten) {
  table_.Edit();
  table_.FieldByName("MOLEC_WGT").Clear();
  dir_.Write("new.dbf", Chemicals());
  // The new file holds the same records, so comparing the record's bytes would find no difference;
  // Post has to see that the file itself is another one.
  std::filesystem::rename(dir_.Path() / "new.dbf", path_);
  EXPECT_TRUE(Contains(ErrorOf([&] { table_.Post(); }), "was replaced by another file"));
  EXPECT_EQ(ReadBytes(path_), before_);
}

// Root writes through any permission bits, so the check runs as nobody.
class Unprivileged {
 public:
  Unprivileged() : was_root_(geteuid() == 0) {
    // Only the effective user changes. The real user stays root, which lets the destructor switch
    // back.
    if (was_root_) dropped_ = seteuid(65534) == 0;
  }
  ~Unprivileged() {
    if (dropped_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  bool Possible() const { return !was_root_ || dropped_; }

 private:
  bool was_root_;
  bool dropped_ = false;
};

TEST(DbfReadOnly, ReadsButRefusesToEdit) {
  TableDir dir;
  const auto path = dir.Write("CHEMICAL.DBF", Chemicals());
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // The other user must be able to enter the folder. Both modes are set before the switch, while
  // this process still owns the files.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  Unprivileged nobody;
  if (!nobody.Possible()) GTEST_SKIP() << "cannot drop root privileges here";

  dbf::Table table("CHEMICAL.DBF");
  table.Open();
  EXPECT_EQ(table.FieldByName("CAS_NUM").AsText(), "50-00-0");
  // A file that cannot be written still opens; the refusal comes at Edit, and the walk goes on
  // after it.
  EXPECT_EQ(ErrorOf([&] { table.Edit(); }), "Cannot write CHEMICAL.DBF: Permission denied.");
  table.Next();
  EXPECT_EQ(table.FieldByName("CAS_NUM").AsText(), "71-43-2");
}

}  // namespace
