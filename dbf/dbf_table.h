// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbf {

class DbfFile;
struct DbfField;
struct DbfFieldBytes;

struct DbfDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const DbfDate&) const = default;
};

class Table;

// Big enough that a sequential walk costs a few hundred reads per hundred
// megabytes, small enough to stay in cache.
inline constexpr std::size_t kDbfReadBlockBytes = std::size_t{256} * 1024;

// One field of the table's current record. Valid while the table stays open.
class Field {
 public:
  const std::string& Name() const;
  // dBASE type letter: 'C', 'N', 'F', 'D', 'L', 'M' ...
  char Type() const;

  // True for a field left blank in the file (and "00000000" in a date,
  // "?" in a logical).
  bool IsNull() const;
  // The value as text, decoded to UTF-8 from the table's code page. Leading
  // blanks are kept, trailing blanks dropped. Numbers as stored, dates as
  // YYYY-MM-DD, logicals "True"/"False". Null gives the empty text; a stored
  // value that is not one of its type throws, as the conversions below do.
  std::string AsText() const;
  // Each of these throws files::Error naming the record, field, file and
  // value when the field is null or does not convert. Numbers are parsed the
  // same under every locale.
  double AsFloat() const;
  // The number, or `if_blank` for a blank field: IsNull and AsFloat in one
  // reading of the field.
  double AsFloatOr(double if_blank) const;
  bool AsBoolean() const;
  DbfDate AsDate() const;

  // Marks the field to become blank when the record is posted.
  void Clear();

 private:
  friend class Table;
  Field(Table& table, int index) : table_(&table), index_(index) {}
  Table* table_;
  int index_;
};

// A dBASE table reached by its file name in the current directory, walked in
// the file's record order with deleted records skipped.
class Table {
 public:
  // `read_block_bytes` is how much of the file one read takes in a walk.
  explicit Table(std::string table_name, std::size_t read_block_bytes = kDbfReadBlockBytes);
  virtual ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const std::string& TableName() const { return table_name_; }
  // Where the open table was found (exact name, else a case-insensitive match).
  const std::filesystem::path& Path() const { return path_; }

  // Opens the file if the table is not open yet; does nothing otherwise.
  // Opens for writing where it can, else read-only, and stands on the first
  // record. Throws files::Error with a sentence saying what is wrong
  // (missing file, malformed header...).
  void Open();
  void Close();
  bool Active() const;

  // First also reads the header again, so each walk sees the records the
  // file holds now. A read that fails throws and leaves no current record.
  void First();
  void Next();
  bool Eof() const;
  // 1-based number of the current record in the file, deleted ones counted;
  // 0 when there is no current record.
  long RecNo() const;
  // How many records the file held at the last Open or First, deleted ones
  // counted; 0 when the table is not open.
  std::uint32_t RecordCount() const;

  // Throws files::Error when the table has no field of that name.
  Field FieldByName(std::string_view name);
  // The field at a place FieldIndex gave.
  Field FieldAt(int index);
  // The field's place in the record layout, for readers that resolve their
  // fields once and then take them from CurrentRecord: the same lookup and
  // error as FieldByName.
  int FieldIndex(std::string_view name);
  const DbfField& FieldInfo(int index) const;
  // The current record's bytes as the file holds them (deletion flag first,
  // edits not yet posted left out), valid until the table moves. Throws
  // when there is no current record.
  std::string_view CurrentRecord() const;

  // Why the open file cannot be written (it was opened read-only); empty
  // when it can.
  std::string ReadOnlyReason() const;
  // From the next Open on, the file is opened for reading only, so nothing
  // can write to it: Edit throws, as for a file the user may not write.
  void KeepUnchanged() { keep_unchanged_ = true; }

  // Puts the current record in edit state. Throws files::Error when the
  // file cannot be written.
  void Edit();
  // Writes the edited record's cleared fields as blanks; nothing else of
  // the file changes except the header's date of last update. Throws, and
  // writes nothing of the record, when the file changed since it was read
  // or another program keeps the record locked; the sentence says what the
  // walk had written before. The writes reach the disk at the walk's end
  // (Next past the last record), at SyncWrites or when the table closes:
  // one flush per walk, not per record.
  void Post();
  // Flushes the writes of the walk to disk. Throws files::Error when the
  // disk refuses them.
  void SyncWrites();
  // Leaves edit state without writing.
  void Cancel();

 protected:
  // The order a walk follows: the file's record order here, a field's text
  // in KeyedTable (dbf_keyed_table.h, which no program links). OrderSize
  // and RecordAt answer for the open file; ForgetOrder is called whenever
  // the file may have changed (Open, First, Close).
  virtual std::size_t OrderSize();
  virtual std::uint32_t RecordAt(std::size_t position);
  virtual void ForgetOrder() {}
  // Settles on the first live record at or after `position` in the order.
  void MoveTo(std::size_t position);
  DbfFile& OpenFile() const;
  // The current record's place in the file (0-based), if there is one.
  std::optional<std::uint32_t> CurrentRecordIndex() const;
  // Leaves edit state without writing, as a move does.
  void EndEdit();

 private:
  friend class Field;
  DbfFieldBytes CurrentBytes(int index) const;
  void ClearField(int index);

  int FindField(std::string_view name);
  void ForgetFieldNames();

  std::string table_name_;
  std::size_t read_block_bytes_;
  bool keep_unchanged_ = false;
  std::filesystem::path path_;
  std::unique_ptr<DbfFile> file_;
  // Names as FieldByName was asked for them, in that order, for the file
  // open: a caller asking for the same fields in the same order on every
  // record finds the next one without a lookup. (The table views' reader
  // finds its fields once, through FieldIndex, and reads them by place.)
  std::vector<std::pair<std::string, int>> name_order_;
  std::size_t next_name_ = 0;
  struct Cursor;
  std::unique_ptr<Cursor> cursor_;
};

}  // namespace dbf
