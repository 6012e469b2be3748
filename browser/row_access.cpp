#include "browser/row_access.h"

namespace browser {

// The table layer already gives the empty text for a blank field.
std::string RowReader::ReadTextField(std::string_view name) const {
  return table_.FieldByName(name).AsText();
}

double RowReader::ReadNumberField(std::string_view name) const {
  return table_.FieldByName(name).AsFloatOr(empty_number_);
}

bool RowReader::ReadBooleanField(std::string_view name) const {
  return table_.FieldByName(name).AsBoolean();
}

std::string RowReader::ReadDateField(std::string_view name) const {
  return dates_.Text(table_.FieldByName(name).AsDate());
}

std::string RowReader::ReadOptionalDateField(std::string_view name) const {
  const platform::Field field = table_.FieldByName(name);
  return field.IsNull() ? std::string() : dates_.Text(field.AsDate());
}

// Every record is expected to carry its creation date, so only the change
// date may be blank.
void RowReader::ReadAuditFields(AuditFields& audit) const {
  audit.add_name = ReadTextField("ADD_NAME");
  audit.add_date = ReadDateField("ADD_DATE");
  audit.add_time = ReadTextField("ADD_TIME");
  audit.mod_name = ReadTextField("MOD_NAME");
  audit.mod_date = ReadOptionalDateField("MOD_DATE");
  audit.mod_time = ReadTextField("MOD_TIME");
}

}  // namespace browser
