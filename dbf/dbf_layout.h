// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_field_names.h"
#include "files/codepage.h"

namespace dbf {

struct DbfField {
  std::string name;  // as stored in the file
  char type = 'C';
  std::uint32_t offset = 0;  // from the start of the record; byte 0 is the deletion flag
  std::uint32_t width = 0;
  int decimals = 0;
};

// What a table's header says, once it has been checked against the file.
struct DbfLayout {
  std::uint8_t version = 0;
  std::uint32_t header_length = 0;
  std::uint32_t record_length = 0;
  std::uint32_t record_count = 0;
  files::CodePage code_page = files::CodePage::Cp1252;
  std::vector<DbfField> fields;
  DbfFieldNames names;

  // Same version, header and field list: records read under one layout can
  // be read under the other.
  bool SameFieldsAs(const DbfLayout& other) const;
};

// A header length is a 16-bit number, so this many leading bytes always hold it.
inline constexpr std::size_t kDbfMaxHeaderLength = 65535;

// Checks a table before anything is read from it: a version we know, a field
// list ended by 0x0D within the header length, widths that add up to the
// record length, and records that fill the file exactly (one closing 0x1A
// allowed). `head` is the file's first min(file size, kDbfMaxHeaderLength)
// bytes and `last_byte` its final one. Throws files::Error with a sentence
// naming `file_name` and the fault.
DbfLayout CheckDbfHeader(std::string_view head, std::uint64_t file_size, char last_byte,
                         std::string_view file_name);

// The code page named by a header's language-driver byte (offset 29). Drivers
// we have no table for, and 0, read as Windows-1252: every byte still comes
// through as one character.
files::CodePage CodePageOfLanguageDriver(std::uint8_t driver);

}  // namespace dbf
