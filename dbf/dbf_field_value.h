// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "dbf/dbf_layout.h"
#include "dbf/dbf_table.h"
#include "files/codepage.h"

namespace dbf {

// One field's stored bytes in one record, with what a message about them
// must name.
struct DbfFieldBytes {
  const DbfField& field;
  std::string_view raw;
  long record_number;  // 1-based, deleted records counted
  const std::string& file_name;
  files::CodePage code_page;
};

// The conversions behind Field. Each failure throws files::Error naming
// the record, file, field and, where there is one, the stored value.
bool IsNullValue(const DbfFieldBytes& bytes);
std::string TextValue(const DbfFieldBytes& bytes);
double FloatValue(const DbfFieldBytes& bytes);
bool BooleanValue(const DbfFieldBytes& bytes);
DbfDate DateValue(const DbfFieldBytes& bytes);

}  // namespace dbf
