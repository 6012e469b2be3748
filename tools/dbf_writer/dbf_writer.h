#pragma once

#include <cstdint>
#include <filesystem>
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

}  // namespace dbf_writer
