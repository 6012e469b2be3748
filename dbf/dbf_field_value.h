// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "dbf/dbf_layout.h"
#include "dbf/dbf_table.h"
#include "dbf/dbf_value.h"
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

// Quick readings, for a walk that reads millions of fields: from a field's
// stored bytes and type letter alone, each takes what needs neither the
// code page nor a message, and gives for it what Field gives (AsText,
// AsFloatOr, AsBoolean, AsDate and IsNull). What one leaves (kLeft) is
// read through Field, which gives the value or the error. dbf_table_fuzz
// holds them to that.
enum class QuickRead { kValue, kBlank, kLeft };
// Plain ASCII in a character field, trailing blanks dropped (a blank field
// is the empty text); never kBlank.
inline QuickRead QuickText(std::string_view raw, char type, std::string_view& text) {
  if (type != 'C') return QuickRead::kLeft;
  const std::string_view trimmed = TrimTrailingBlanks(raw);
  if (!files::IsAscii(trimmed)) return QuickRead::kLeft;
  text = trimmed;
  return QuickRead::kValue;
}

// A strict parse as a quick reading: what the parser rejects is left to the
// table layer, whose conversion says why.
inline QuickRead QuickReadOf(DbfParse parsed) {
  switch (parsed) {
    case DbfParse::kNull:
      return QuickRead::kBlank;
    case DbfParse::kValue:
      return QuickRead::kValue;
    case DbfParse::kInvalid:
      break;
  }
  return QuickRead::kLeft;
}

// A number in a numeric, float or character field, or kBlank.
inline QuickRead QuickNumber(std::string_view raw, char type, double& value) {
  if (type != 'N' && type != 'F' && type != 'C') return QuickRead::kLeft;
  return QuickReadOf(ParseDbfNumber(raw, value));
}

// T, F, Y or N, in either case, in a logical field; never kBlank ("?" and blanks are left).
inline QuickRead QuickBoolean(std::string_view raw, char type, bool& value) {
  return type == 'L' && ParseDbfLogical(raw, value) == DbfParse::kValue ? QuickRead::kValue
                                                                        : QuickRead::kLeft;
}

// A date in a date field, or kBlank (blanks and "00000000").
inline QuickRead QuickDate(std::string_view raw, char type, DbfDate& date) {
  if (type != 'D') return QuickRead::kLeft;
  return QuickReadOf(ParseDbfDate(raw, date));
}

}  // namespace dbf
