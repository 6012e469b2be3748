// SPDX-License-Identifier: MIT
#include "tablescope/row_access.h"

#include "dbf/dbf_layout.h"
#include "dbf/dbf_value.h"
#include "files/codepage.h"

namespace tablescope {

namespace {
bool IsNumberType(char type) {
  return type == 'N' || type == 'F' || type == 'C';
}
}  // namespace

void RowReader::StartRecord() {
  record_ = table_.CurrentRecord();
  next_slot_ = 0;
}

// The name expected is nearly always the very text the view passed on the
// first record, a literal, so its address settles it. A name out of the
// learnt order is looked up again, and learnt only while the first record
// is being read.
std::string_view RowReader::Raw(std::string_view name, char& type) {
  if (next_slot_ < slots_.size() && ((slots_[next_slot_].passed == name.data() &&
                                      slots_[next_slot_].name.size() == name.size()) ||
                                     slots_[next_slot_].name == name)) {
    const Slot& slot = slots_[next_slot_++];
    type = slot.type;
    return record_.substr(slot.offset, slot.width);
  }
  const dbf::DbfField& field = table_.FieldInfo(table_.FieldIndex(name));
  if (next_slot_ == slots_.size()) {
    slots_.push_back({std::string(name), name.data(), field.offset, field.width, field.type});
    next_slot_ = slots_.size();
  }
  type = field.type;
  return record_.substr(field.offset, field.width);
}

// The table layer already gives the empty text for a blank field, and the
// stored text for plain ASCII in a character field.
std::string_view RowReader::ReadTextField(std::string_view name) {
  char type = 0;
  const std::string_view text = dbf::TrimTrailingBlanks(Raw(name, type));
  if (type == 'C' && files::IsAscii(text)) return text;
  text_ = table_.FieldByName(name).AsText();
  return text_;
}

double RowReader::ReadNumberField(std::string_view name) {
  char type = 0;
  const std::string_view raw = Raw(name, type);
  double value = 0;
  if (IsNumberType(type)) {
    switch (dbf::ParseDbfNumber(raw, value)) {
      case dbf::DbfParse::kNull:
        return empty_number_;
      case dbf::DbfParse::kValue:
        return value;
      case dbf::DbfParse::kInvalid:
        break;
    }
  }
  return table_.FieldByName(name).AsFloatOr(empty_number_);
}

bool RowReader::ReadBooleanField(std::string_view name) {
  char type = 0;
  const std::string_view raw = Raw(name, type);
  bool value = false;
  if (type == 'L' && dbf::ParseDbfLogical(raw, value) == dbf::DbfParse::kValue) {
    return value;
  }
  return table_.FieldByName(name).AsBoolean();
}

std::string_view RowReader::ReadDateField(std::string_view name) {
  char type = 0;
  const std::string_view raw = Raw(name, type);
  dbf::DbfDate date;
  if (type == 'D' && dbf::ParseDbfDate(raw, date) == dbf::DbfParse::kValue) {
    return dates_.Text(date);
  }
  return dates_.Text(table_.FieldByName(name).AsDate());
}

std::string_view RowReader::ReadOptionalDateField(std::string_view name) {
  char type = 0;
  const std::string_view raw = Raw(name, type);
  if (type == 'D') {
    dbf::DbfDate date;
    switch (dbf::ParseDbfDate(raw, date)) {
      case dbf::DbfParse::kNull:
        return {};
      case dbf::DbfParse::kValue:
        return dates_.Text(date);
      case dbf::DbfParse::kInvalid:
        break;
    }
  }
  const dbf::Field field = table_.FieldByName(name);
  return field.IsNull() ? std::string_view() : std::string_view(dates_.Text(field.AsDate()));
}

// Every record is expected to carry its creation date, so only the change
// date may be blank.
void RowReader::ReadAuditFields(AuditFields& audit) {
  audit.add_name = ReadTextField("ADD_NAME");
  audit.add_date = ReadDateField("ADD_DATE");
  audit.add_time = ReadTextField("ADD_TIME");
  audit.mod_name = ReadTextField("MOD_NAME");
  audit.mod_date = ReadOptionalDateField("MOD_DATE");
  audit.mod_time = ReadTextField("MOD_TIME");
}

}  // namespace tablescope
