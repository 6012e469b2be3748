// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace dbf_writer {

struct FieldSpec {
  std::string name;  // at most 10 characters
  char type = 'C';   // 'C', 'N', 'F', 'D', 'L', 'M'
  int length = 10;
  int decimals = 0;
};

// A value as dBASE stores it: "12.50", "20240131", "T", or text. Nothing
// means a blank field. Text fields are left-aligned, numbers right-aligned.
using Value = std::optional<std::string>;

struct Record {
  std::vector<Value> values;  // one per field, in field order
  bool deleted = false;
};

struct TableSpec {
  std::vector<FieldSpec> fields;
  std::vector<Record> records;
  std::uint8_t version = 0x03;          // dBASE III without memo
  std::uint8_t language_driver = 0x57;  // Windows ANSI (1252)
  int last_update_year = 2024;
  int last_update_month = 1;
  int last_update_day = 1;
};

// The bytes of a dBASE III table: header, field descriptors, 0x0D, records,
// and a closing 0x1A. Throws std::invalid_argument for a value that does
// not fit its field.
std::string TableBytes(const TableSpec& table);
void WriteTable(const std::filesystem::path& path, const TableSpec& table);

// Writes a table one record at a time, for tables too big to hold in memory
// (a million records). The header goes out first and its record count is
// filled in by Finish; a file that is never finished is not a valid table.
class TableWriter {
 public:
  // `table.records` is not read: records come through Add.
  TableWriter(const std::filesystem::path& path, const TableSpec& table);
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  // Throws std::invalid_argument as TableBytes does; nothing of that record
  // is written then.
  void Add(const Record& record);
  // Writes the closing 0x1A and the record count; throws std::runtime_error
  // when the file could not be written.
  void Finish();

 private:
  std::filesystem::path path_;
  TableSpec layout_;
  std::ofstream out_;
  std::string record_;
  std::uint32_t count_ = 0;
};

}  // namespace dbf_writer
