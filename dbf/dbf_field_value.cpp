// SPDX-License-Identifier: MIT
#include "dbf/dbf_field_value.h"

#include <algorithm>
#include <cstdio>

#include "dbf/dbf_value.h"
#include "files/error.h"
#include "files/message_text.h"

namespace dbf {
namespace {

bool IsReadableType(char type) {
  return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L';
}

bool IsNumberType(char type) {
  return type == 'N' || type == 'F';
}

[[noreturn]] void Fail(const DbfFieldBytes& bytes, const std::string& what) {
  throw files::Error("Record " + std::to_string(bytes.record_number) + " of " + bytes.file_name +
                     ": " + what);
}

[[noreturn]] void FailInvalid(const DbfFieldBytes& bytes, const std::string& expected) {
  Fail(bytes, "'" + files::Printable(files::DecodeToUtf8(TrimBlanks(bytes.raw), bytes.code_page)) +
                  "' in " + files::Printable(bytes.field.name) + " is not " + expected + ".");
}

[[noreturn]] void FailEmpty(const DbfFieldBytes& bytes, const std::string& expected) {
  Fail(bytes, files::Printable(bytes.field.name) + " is empty, not " + expected + ".");
}

// Memo pointers and the binary types of later versions hold no value we
// could show; they may stand in a table as long as nobody reads them.
void CheckReadableType(const DbfFieldBytes& bytes) {
  if (!IsReadableType(bytes.field.type)) {
    Fail(bytes, files::Printable(bytes.field.name) + " is " + DbfTypeDescription(bytes.field.type) +
                    ", which this program cannot read.");
  }
}

void CheckType(const DbfFieldBytes& bytes, bool accepted, const char* expected) {
  CheckReadableType(bytes);
  if (!accepted) {
    Fail(bytes, files::Printable(bytes.field.name) + " is " + DbfTypeDescription(bytes.field.type) +
                    ", not " + expected + ".");
  }
}

// Most text is plain ASCII, which every code page leaves as it is; skipping
// the decoder for it matters in a walk of a million records.
std::string Decode(std::string_view text, files::CodePage page) {
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? std::string(text) : files::DecodeToUtf8(text, page);
}

double Number(const DbfFieldBytes& bytes) {
  double value = 0;
  switch (ParseDbfNumber(bytes.raw, value)) {
    case DbfParse::kNull:
      FailEmpty(bytes, "a number");
    case DbfParse::kInvalid:
      FailInvalid(bytes, "a number");
    case DbfParse::kValue:
      break;
  }
  return value;
}

DbfDate Date(const DbfFieldBytes& bytes) {
  DbfDate date;
  switch (ParseDbfDate(bytes.raw, date)) {
    case DbfParse::kNull:
      FailEmpty(bytes, "a date");
    case DbfParse::kInvalid:
      FailInvalid(bytes, "a valid date (YYYYMMDD)");
    case DbfParse::kValue:
      break;
  }
  return date;
}

bool Logical(const DbfFieldBytes& bytes) {
  bool value = false;
  switch (ParseDbfLogical(bytes.raw, value)) {
    case DbfParse::kNull:
      FailEmpty(bytes, "a logical value");
    case DbfParse::kInvalid:
      FailInvalid(bytes, "a logical value (T, F, Y, N or ?)");
    case DbfParse::kValue:
      break;
  }
  return value;
}

}  // namespace

bool IsNullValue(const DbfFieldBytes& bytes) {
  switch (bytes.field.type) {
    case 'D':
      return IsBlank(bytes.raw) || bytes.raw == "00000000";
    case 'L':
      return TrimBlanks(bytes.raw).empty() || TrimBlanks(bytes.raw) == "?";
    default:
      return IsBlank(bytes.raw);
  }
}

std::string TextValue(const DbfFieldBytes& bytes) {
  CheckReadableType(bytes);
  if (IsNullValue(bytes)) return {};
  switch (bytes.field.type) {
    case 'D': {
      const DbfDate date = Date(bytes);
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
      return text;
    }
    case 'L':
      return Logical(bytes) ? "True" : "False";
    case 'C':
      return Decode(TrimTrailingBlanks(bytes.raw), bytes.code_page);
    default:  // a number: shown as stored, once it is known to be one
      Number(bytes);
      return std::string(TrimBlanks(bytes.raw));
  }
}

// A character field holding a number converts, as a general value's
// conversion does; dates and logicals have no number.
double FloatValue(const DbfFieldBytes& bytes) {
  CheckType(bytes, IsNumberType(bytes.field.type) || bytes.field.type == 'C', "a number");
  return Number(bytes);
}

bool BooleanValue(const DbfFieldBytes& bytes) {
  CheckType(bytes, bytes.field.type == 'L', "a logical value");
  return Logical(bytes);
}

DbfDate DateValue(const DbfFieldBytes& bytes) {
  CheckType(bytes, bytes.field.type == 'D', "a date");
  return Date(bytes);
}

}  // namespace dbf
