// SPDX-License-Identifier: MIT
#include "tools/dbf_writer/dbf_writer.h"

#include <stdexcept>

namespace dbf_writer {
namespace {

// Builds dBASE III tables as bytes, either whole in memory or record by record into a file. Both
// ways share Header, which checks the layout before any bytes are made, and PutRecord, which lays
// out one fixed-width record. TableBytes knows the record count from the start. TableWriter writes
// a count of 0 first and puts in the real one in Finish, so its calls must run constructor, Add
// for each record, then Finish.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
// Used twice: when the header is built, and when Finish seeks back to overwrite the count in the
// file.
constexpr std::size_t kRecordCountOffset = 4;

// Stores the lowest byte first, so 97 in two bytes becomes 61 00 in hex. It overwrites and does
// not extend, so the string must already hold all the bytes from the given offset.
void PutLittle(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void CheckFields(const TableSpec& table) {
  if (table.fields.empty()) throw std::invalid_argument("a dBASE table needs at least one field");
  for (const FieldSpec& field : table.fields) {
    // The name has 11 bytes in the descriptor, before the type at offset 11. Ten characters at
    // most leave a closing zero byte.
    if (field.name.empty() || field.name.size() > 10) {
      throw std::invalid_argument("field name '" + field.name + "' must have 1 to 10 characters");
    }
    // Length and decimals are each stored in a single byte.
    if (field.length < 1 || field.length > 255 || field.decimals < 0 || field.decimals > 255) {
      throw std::invalid_argument("field " + field.name + " has a length or decimals out of range");
    }
  }
}

std::size_t RecordLength(const TableSpec& table) {
  // Starts at 1 for the deletion mark before the fields: fields of 8 and 20 characters make a
  // record of 29.
  std::size_t record_length = 1;
  for (const FieldSpec& field : table.fields)
    record_length += static_cast<std::size_t>(field.length);
  return record_length;
}

std::string Header(const TableSpec& table, std::uint32_t record_count) {
  CheckFields(table);
  const std::size_t record_length = RecordLength(table);
  // The last byte is the 0x0D that ends the descriptors. Two fields give 32 + 64 + 1 = 97, the
  // offset of the first record.
  const std::size_t header_length = kHeaderSize + kDescriptorSize * table.fields.size() + 1;
  // Both lengths are stored in two bytes. The header alone allows 2046 fields (65505 bytes), as
  // one more would make 65537.
  if (header_length > 0xFFFF || record_length > 0xFFFF) {
    throw std::invalid_argument("too many fields for a dBASE III header");
  }
  // The year is stored as one byte counted from 1900, so 2024 becomes 124.
  if (table.last_update_year < 1900 || table.last_update_year > 1900 + 255) {
    throw std::invalid_argument("a dBASE III header holds years 1900 to 2155 only");
  }
  std::string header(kHeaderSize, '\0');
  header[0] = static_cast<char>(table.version);
  header[1] = static_cast<char>(table.last_update_year - 1900);
  header[2] = static_cast<char>(table.last_update_month);
  header[3] = static_cast<char>(table.last_update_day);
  PutLittle(header, kRecordCountOffset, record_count, 4);
  PutLittle(header, 8, static_cast<std::uint32_t>(header_length), 2);
  PutLittle(header, 10, static_cast<std::uint32_t>(record_length), 2);
  header[29] = static_cast<char>(table.language_driver);
  for (const FieldSpec& field : table.fields) {
    std::string descriptor(kDescriptorSize, '\0');
    // Overwrites the first bytes only, so the rest of the name stays filled with zeros.
    descriptor.replace(0, field.name.size(), field.name);
    descriptor[11] = field.type;
    descriptor[16] = static_cast<char>(field.length);
    descriptor[17] = static_cast<char>(field.decimals);
    header += descriptor;
  }
  header += '\x0D';
  return header;
}

// Numbers and memo block numbers stand right-aligned in their field,
// everything else left-aligned.
void PutValue(std::string& out, const FieldSpec& field, const Value& value) {
  const std::size_t width = static_cast<std::size_t>(field.length);
  // A missing value is written as blanks over the full width, keeping the later fields at their
  // offsets.
  if (!value) {
    out.append(width, ' ');
    return;
  }
  // A value too long is refused and not cut, since a shortened number would read as a different
  // one.
  if (value->size() > width) {
    throw std::invalid_argument("value '" + *value + "' is longer than field " + field.name + " (" +
                                std::to_string(width) + " characters)");
  }
  // "42" in a numeric field of width 5 gets its three blanks in front, in a character field
  // behind.
  const std::size_t padding = width - value->size();
  const bool right_aligned = field.type == 'N' || field.type == 'F' || field.type == 'M';
  if (right_aligned) out.append(padding, ' ');
  out += *value;
  if (!right_aligned) out.append(padding, ' ');
}

void PutRecord(std::string& out, const std::vector<FieldSpec>& fields, const Record& record) {
  if (record.values.size() != fields.size()) {
    throw std::invalid_argument("a record has " + std::to_string(record.values.size()) +
                                " values for " + std::to_string(fields.size()) + " fields");
  }
  // The mark is the extra byte counted in RecordLength. Deleted records are still written and
  // counted.
  out += record.deleted ? '*' : ' ';
  for (std::size_t i = 0; i < fields.size(); ++i) PutValue(out, fields[i], record.values[i]);
}

}  // namespace

std::string TableBytes(const TableSpec& table) {
  std::string bytes = Header(table, static_cast<std::uint32_t>(table.records.size()));
  for (const Record& record : table.records) PutRecord(bytes, table.fields, record);
  bytes += '\x1A';
  return bytes;
}

void WriteTable(const std::filesystem::path& path, const TableSpec& table) {
  // Built before the file is opened, because opening truncates it: a table that is refused leaves
  // an existing file untouched.
  const std::string bytes = TableBytes(table);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check after it also catches a disk that fills
  // up at the end.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Keeps the layout without the records of the given table, which are not written; records come
// through Add. The header is made before the file is opened, so a bad layout throws before
// anything is truncated. A failed open does not throw here but leaves the stream failed, which
// Finish reports.
TableWriter::TableWriter(const std::filesystem::path& path, const TableSpec& table)
    : path_(path), layout_{table.fields,           {},
                           table.version,          table.language_driver,
                           table.last_update_year, table.last_update_month,
                           table.last_update_day} {
  const std::string header = Header(layout_, 0);
  out_.open(path, std::ios::binary | std::ios::trunc);
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  record_.reserve(RecordLength(layout_));
}

// The record is built whole before any of it is written, so a value that
// does not fit leaves the file as it was.
void TableWriter::Add(const Record& record) {
  // Clearing keeps the reserved room, so one buffer serves all records.
  record_.clear();
  PutRecord(record_, layout_.fields, record);
  out_.write(record_.data(), static_cast<std::streamsize>(record_.size()));
  // Reached only when the record fitted, so a refused one is not counted.
  ++count_;
}

// Writes the end mark while the stream still stands behind the last record, then seeks back to
// fill in the count. Until then the header says 0 records. Stream errors persist, so the check
// after closing also reports a write that failed in an earlier Add.
void TableWriter::Finish() {
  out_.put('\x1A');
  std::string count(4, '\0');
  PutLittle(count, 0, count_, 4);
  out_.seekp(static_cast<std::streamoff>(kRecordCountOffset));
  out_.write(count.data(), static_cast<std::streamsize>(count.size()));
  out_.close();
  if (!out_) throw std::runtime_error("cannot write " + path_.string());
}

}  // namespace dbf_writer
