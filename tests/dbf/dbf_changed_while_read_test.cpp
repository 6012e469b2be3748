// SPDX-License-Identifier: MIT
// Another process rewrites or locks the table while a walk reads it and
// empties its zero weights, as the chemical view does: nothing is written
// under a header that changed or past a lock another program holds, and the
// sentence that stops the walk says what was and was not written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "dbf/dbf_table.h"
#include "files/error.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/other_process.h"

namespace {

using dbf_test::ErrorOf;
using dbf_test::OtherProcess;
using dbf_test::ReadBytes;
using dbf_test::RunInOtherProcess;
using dbf_test::TableDir;

// CAS_NUM C(11) at 1, MOLEC_WGT N(10,3) at 12, VAPOR_PRSS N(10,3) at 22:
// the two numbers have one width, so a host may swap them and keep the
// record length. Records of 32 bytes after a header of 129.
constexpr off_t kHeader = 32 + 3 * 32 + 1;
constexpr off_t kRecord = 32;
constexpr off_t kWeightAt = 12;
constexpr int kRecords = 6;

dbf_writer::TableSpec ZeroWeights(int records) {
  dbf_writer::TableSpec table;
  table.fields = {{"CAS_NUM", 'C', 11, 0}, {"MOLEC_WGT", 'N', 10, 3}, {"VAPOR_PRSS", 'N', 10, 3}};
  for (int r = 1; r <= records; ++r) {
    table.records.push_back({{std::to_string(r), "0.000", "5.000"}});
  }
  return table;
}

int OpenForWriting(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDWR);
  if (fd < 0) throw std::runtime_error("cannot open the table");
  return fd;
}

void WriteAt(int fd, off_t at, const std::string& bytes) {
  if (pwrite(fd, bytes.data(), bytes.size(), at) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write the table");
  }
}

// The host's rewrite in place: the names of the two number fields swapped.
void SwapNumberFields(int fd) {
  WriteAt(fd, 32 + 32 + 0, std::string("VAPOR_PRSS\0", 11));
  WriteAt(fd, 32 + 64 + 0, std::string("MOLEC_WGT\0\0", 11));
}

void SwapNumberFields(const std::filesystem::path& path) {
  const int fd = OpenForWriting(path);
  SwapNumberFields(fd);
  close(fd);
}

bool Lock(int fd, short type, off_t start, off_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

std::string WeightOf(const std::string& file, int record) {
  return file.substr(static_cast<std::size_t>(kHeader + (record - 1) * kRecord + kWeightAt), 10);
}

// The sentence of the error that stops `walk`, or the empty text.
std::string StopOf(const std::function<void()>& walk) {
  try {
    walk();
  } catch (const files::Error& error) {
    return error.what();
  }
  return {};
}

// The chemical view's walk in small: every zero weight emptied and posted.
// `between` runs after each record; the walk's stop is returned.
std::string WriteBackWalk(dbf::Table& table, const std::function<void(long)>& between) {
  return StopOf([&] {
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
      table.Edit();
      if (table.FieldByName("MOLEC_WGT").AsFloatOr(-9) == 0) {
        table.FieldByName("MOLEC_WGT").Clear();
        table.Post();
      } else {
        table.Cancel();
      }
      between(table.RecNo());
    }
  });
}

class DbfChangedWhileRead : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.Write("CHEMICAL.DBF", ZeroWeights(kRecords));
    before_ = ReadBytes(path_);
  }

  // Records 1 to `emptied` hold a blank weight, the others are as before.
  void ExpectWeightsEmptiedUpTo(int emptied) {
    const std::string after = ReadBytes(path_);
    for (int r = 1; r <= kRecords; ++r) {
      EXPECT_EQ(WeightOf(after, r), r <= emptied ? std::string(10, ' ') : WeightOf(before_, r))
          << "record " << r;
    }
  }

  TableDir dir_;
  std::filesystem::path path_;
  std::string before_;
};

TEST_F(DbfChangedWhileRead, AHeaderRewrittenBetweenTwoStepsStopsTheWriteBack) {
  dbf::Table table("CHEMICAL.DBF");
  const std::string stop = WriteBackWalk(table, [&](long record) {
    if (record == 2) {
      ASSERT_TRUE(RunInOtherProcess([&] { SwapNumberFields(path_); }));
    }
  });
  EXPECT_EQ(stop,
            "CHEMICAL.DBF changed while it was read; nothing more was written. Its header is no "
            "longer the one it was opened with; the walk stopped at record 3, and MOLEC_WGT of "
            "record 3 was not emptied. Before that, 2 fields in 2 records had been emptied.");
  ExpectWeightsEmptiedUpTo(2);
}

// Without a write to come, the change is found when the walk reads its next
// block; the rows read before it stay read.
TEST_F(DbfChangedWhileRead, AReadingWalkStopsAtTheNextBlock) {
  dbf::Table table("CHEMICAL.DBF", 2 * kRecord);
  std::vector<long> read;
  const std::string stop = StopOf([&] {
    for (table.Open(), table.First(); !table.Eof(); table.Next()) {
      read.push_back(table.RecNo());
      if (table.RecNo() == 1) {
        ASSERT_TRUE(RunInOtherProcess([&] { SwapNumberFields(path_); }));
      }
    }
  });
  EXPECT_EQ(stop,
            "CHEMICAL.DBF changed while it was read; nothing more was written. Its header is no "
            "longer the one it was opened with; the walk stopped at record 3. Nothing had been "
            "written to it before.");
  EXPECT_EQ(read, (std::vector<long>{1, 2}));
}

// The host appends a record: the count in the header grows, which changes
// nothing of how the records read.
TEST_F(DbfChangedWhileRead, ARecordAppendedMeanwhileDoesNotStopTheWalk) {
  dbf::Table table("CHEMICAL.DBF", 2 * kRecord);
  const std::string stop = WriteBackWalk(table, [&](long record) {
    if (record != 1) return;
    ASSERT_TRUE(RunInOtherProcess([&] {
      const std::string grown = ReadBytes(dir_.Write("grown.dbf", ZeroWeights(kRecords + 1)));
      const int fd = OpenForWriting(path_);
      WriteAt(fd, kHeader + kRecords * kRecord, grown.substr(kHeader + kRecords * kRecord));
      WriteAt(fd, 4, grown.substr(4, 4));
      close(fd);
    }));
  });
  EXPECT_EQ(stop, "");
  ExpectWeightsEmptiedUpTo(kRecords);
}

// Records another program keeps locked are left as they are, after one wait
// of at most two seconds in the walk; the walk goes on to the end, and one
// sentence at its end names what was left.
TEST_F(DbfChangedWhileRead, RecordsLockedByAnotherProgramAreLeftAndTheWalkGoesOn) {
  OtherProcess host([&](const std::function<void()>& ready) {
    const int fd = OpenForWriting(path_);
    if (!Lock(fd, F_WRLCK, kHeader + kRecord, kRecord) ||
        !Lock(fd, F_WRLCK, kHeader + 3 * kRecord, kRecord)) {
      throw std::runtime_error("no lock");
    }
    ready();
  });
  ASSERT_TRUE(host.WaitUntilReady());
  dbf::Table table("CHEMICAL.DBF");
  EXPECT_EQ(WriteBackWalk(table, [](long) {}),
            "Cannot write CHEMICAL.DBF: another program kept 2 records locked, so MOLEC_WGT of "
            "record 2 was not emptied and MOLEC_WGT of record 4 was not emptied; they are tried "
            "again at the next fill. Every other record was read and written as usual.");
  const std::string after = ReadBytes(path_);
  for (int r = 1; r <= kRecords; ++r) {
    const bool locked = r == 2 || r == 4;
    EXPECT_EQ(WeightOf(after, r), locked ? WeightOf(before_, r) : std::string(10, ' '))
        << "record " << r;
  }
}

// A walk that writes nothing never waits for another program's lock, not
// even on the header it checks before each block: a wait would last the
// two seconds of patience for every block.
TEST_F(DbfChangedWhileRead, AReadingWalkNeverWaitsForALockedHeader) {
  OtherProcess host([&](const std::function<void()>& ready) {
    const int fd = OpenForWriting(path_);
    if (!Lock(fd, F_WRLCK, 0, kHeader)) throw std::runtime_error("no lock");
    ready();
  });
  ASSERT_TRUE(host.WaitUntilReady());
  dbf::Table table("CHEMICAL.DBF", 2 * kRecord);
  long read = 0;
  const auto start = std::chrono::steady_clock::now();
  const std::string stop = StopOf([&] {
    for (table.Open(), table.First(); !table.Eof(); table.Next()) ++read;
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(stop, "");
  EXPECT_EQ(read, kRecords);
}

// A host that rewrites a record in place without locking, after the
// write-back read and locked its block: the record is read again right
// before the write, so the host's value is not blanked.
TEST_F(DbfChangedWhileRead, ARecordRewrittenWithoutALockIsNotOverwritten) {
  dbf::Table table("CHEMICAL.DBF");
  const std::string stop = WriteBackWalk(table, [&](long record) {
    if (record != 2) return;
    ASSERT_TRUE(RunInOtherProcess([&] {
      // The record laid out anew: its two numbers change places.
      const int fd = OpenForWriting(path_);
      WriteAt(fd, kHeader + 2 * kRecord + kWeightAt, "     5.000     0.000");
      close(fd);
    }));
  });
  EXPECT_EQ(stop,
            "CHEMICAL.DBF changed while it was read; nothing more was written. Record 3 is no "
            "longer what was read, so MOLEC_WGT of record 3 was not emptied. Before that, 2 "
            "fields in 2 records had been emptied.");
  EXPECT_EQ(WeightOf(ReadBytes(path_), 3), "     5.000");
}

// A host that locks the header while it rewrites it is waited for, and its
// new header is then seen: the record is not written by the old layout.
TEST_F(DbfChangedWhileRead, AHeaderLockedForARewriteIsWaitedForAndThenSeen) {
  dbf::Table table("CHEMICAL.DBF");
  table.Open();
  OtherProcess host([&](const std::function<void()>& ready) {
    const int fd = OpenForWriting(path_);
    if (!Lock(fd, F_WRLCK, 0, kHeader)) throw std::runtime_error("no lock");
    ready();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SwapNumberFields(fd);
    Lock(fd, F_UNLCK, 0, kHeader);
  });
  ASSERT_TRUE(host.WaitUntilReady());
  table.Edit();
  table.FieldByName("MOLEC_WGT").Clear();
  EXPECT_EQ(ErrorOf([&] { table.Post(); }),
            "CHEMICAL.DBF changed while it was read; nothing more was written. Its header is no "
            "longer the one it was opened with; the walk stopped at record 1, and MOLEC_WGT of "
            "record 1 was not emptied. Nothing had been written to it before.");
  ExpectWeightsEmptiedUpTo(0);
}

// The write-back keeps its locks across the records of a block, never
// longer: once the walk has ended, or stopped and synced, a host may lock
// the whole file, header and records, to rewrite it.
TEST_F(DbfChangedWhileRead, TheLocksOfAWalkAreLetGoWhenItEndsOrStops) {
  const auto host_can_lock_everything = [&] {
    return RunInOtherProcess([&] {
      const int fd = OpenForWriting(path_);
      if (!Lock(fd, F_WRLCK, 0, 0)) throw std::runtime_error("locked");
      close(fd);
    });
  };
  dbf::Table table("CHEMICAL.DBF");
  table.Open();
  table.Edit();
  table.FieldByName("MOLEC_WGT").Clear();
  table.Post();
  EXPECT_FALSE(host_can_lock_everything()) << "the walk's write holds no lock";
  table.SyncWrites();
  EXPECT_TRUE(host_can_lock_everything()) << "a stopped walk kept its locks";

  EXPECT_EQ(WriteBackWalk(table, [](long) {}), "");
  EXPECT_TRUE(host_can_lock_everything()) << "an ended walk kept its locks";
  ExpectWeightsEmptiedUpTo(kRecords);
}

// Two programs that check the header under shared locks never wait on each
// other: a host that keeps reading the header does not slow the walk down.
TEST_F(DbfChangedWhileRead, AHeaderHeldSharedByAnotherProgramIsNoObstacle) {
  OtherProcess reader([&](const std::function<void()>& ready) {
    const int fd = open(path_.c_str(), O_RDONLY);
    if (fd < 0 || !Lock(fd, F_RDLCK, 0, kHeader)) throw std::runtime_error("no lock");
    ready();
  });
  ASSERT_TRUE(reader.WaitUntilReady());
  dbf::Table table("CHEMICAL.DBF");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WriteBackWalk(table, [](long) {}), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
      << "the walk waited for a lock it could share";
  ExpectWeightsEmptiedUpTo(kRecords);
}

}  // namespace
