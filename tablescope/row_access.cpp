// SPDX-License-Identifier: MIT
#include "tablescope/row_access.h"

#include "dbf/dbf_field_value.h"
#include "dbf/dbf_layout.h"

namespace tablescope {

namespace {
// FormatNumber shows this as "N/A".
constexpr double kMissingNumber = -9;

constexpr std::string_view kAuditFields[] = {"ADD_NAME", "ADD_DATE", "ADD_TIME",
                                             "MOD_NAME", "MOD_DATE", "MOD_TIME"};
}  // namespace

// Only names are stored here; Find looks the fields up later, so a field the table lacks raises
// its error at its first read, not here. The slots hold views of the names, which must outlive the
// reader.
RowReader::RowReader(dbf::Table& table, std::span<const std::string_view> fields,
                     double empty_number, ShortDates& dates)
    : table_(table), empty_number_(empty_number), dates_(dates), audit_(fields.size()) {
  // View fields come first, so a place from kFields is also an index into slots_. With 7 view
  // fields, audit_ is 7 and the audit fields take places 7 to 12.
  for (const std::string_view name : fields) slots_.push_back({name});
  for (const std::string_view name : kAuditFields) slots_.push_back({name});
}

void RowReader::StartRecord() {
  // Raw cuts fields from this view, while the fallbacks ask the table for its current record.
  // Moving the table without calling this again would mix two records.
  record_ = table_.CurrentRecord();
}

const RowReader::Slot& RowReader::Find(std::size_t field) {
  Slot& slot = slots_[field];
  if (slot.index < 0) {
    const int index = table_.FieldIndex(slot.name);
    const dbf::DbfField& info = table_.FieldInfo(index);
    slot.offset = info.offset;
    slot.width = info.width;
    slot.type = info.type;
    // Set last because it marks the slot as found: if the lookup throws, it stays -1 and the next
    // read tries again.
    slot.index = index;
  }
  return slot;
}

std::string_view RowReader::ReadTextField(std::size_t field) {
  const Slot& slot = Find(field);
  std::string_view text;
  if (dbf::QuickText(Raw(slot), slot.type, text) == dbf::QuickRead::kValue) return text;
  // Kept in a member so that the returned view outlives this call; the next text the table layer
  // makes overwrites it.
  text_ = table_.FieldAt(slot.index).AsText();
  return text_;
}

double RowReader::ReadNumberField(std::size_t field) {
  const Slot& slot = Find(field);
  double value = 0;
  switch (dbf::QuickNumber(Raw(slot), slot.type, value)) {
    case dbf::QuickRead::kBlank:
      return empty_number_;
    case dbf::QuickRead::kValue:
      return value;
    case dbf::QuickRead::kLeft:
      break;
  }
  // Reached only for kLeft: the table layer converts the value or raises its error, and a null
  // still gives empty_number_.
  return table_.FieldAt(slot.index).AsFloatOr(empty_number_);
}

bool RowReader::ReadBooleanField(std::size_t field) {
  const Slot& slot = Find(field);
  bool value = false;
  if (dbf::QuickBoolean(Raw(slot), slot.type, value) == dbf::QuickRead::kValue) return value;
  return table_.FieldAt(slot.index).AsBoolean();
}

std::string_view RowReader::ReadDateField(std::size_t field) {
  const Slot& slot = Find(field);
  dbf::DbfDate date;
  // A blank isn't kValue, so it falls through to AsDate below instead of giving an empty text.
  if (dbf::QuickDate(Raw(slot), slot.type, date) == dbf::QuickRead::kValue) {
    return dates_.Text(date);
  }
  return dates_.Text(table_.FieldAt(slot.index).AsDate());
}

std::string_view RowReader::ReadOptionalDateField(std::size_t field) {
  const Slot& slot = Find(field);
  dbf::DbfDate date;
  switch (dbf::QuickDate(Raw(slot), slot.type, date)) {
    case dbf::QuickRead::kBlank:
      return {};
    case dbf::QuickRead::kValue:
      return dates_.Text(date);
    case dbf::QuickRead::kLeft:
      break;
  }
  const dbf::Field value = table_.FieldAt(slot.index);
  // A value the quick reading left may still be null, so blankness is tested once more before
  // AsDate.
  return value.IsNull() ? std::string_view() : std::string_view(dates_.Text(value.AsDate()));
}

void RowReader::AddSortKey(std::size_t field, ui::SortKeys& keys) {
  const Slot& slot = Find(field);
  switch (slot.type) {
    case 'N':
    case 'F': {
      const double value = ReadNumberField(field);
      // Compares the value as the view reads it: a stored -9 goes last as well, while a blank in a
      // view whose empty number is 0 sorts as 0.
      return value == kMissingNumber ? keys.AddLast() : keys.AddNumber(value);
    }
    case 'D': {
      dbf::DbfDate date;
      const dbf::QuickRead read = dbf::QuickDate(Raw(slot), slot.type, date);
      if (read == dbf::QuickRead::kBlank) return keys.AddLast();
      if (read == dbf::QuickRead::kLeft) {
        const dbf::Field value = table_.FieldAt(slot.index);
        if (value.IsNull()) return keys.AddLast();
        date = value.AsDate();
      }
      // Packs the date so that numeric order is day order: 15 March 2024 gives 20240000 + 300 + 15
      // = 20240315.
      return keys.AddNumber(date.year * 10000.0 + date.month * 100.0 + date.day);
    }
    case 'L': {
      // Read through the table layer because ReadBooleanField has no way to report a blank.
      const dbf::Field value = table_.FieldAt(slot.index);
      return value.IsNull() ? keys.AddLast() : keys.AddNumber(value.AsBoolean() ? 1 : 0);
    }
    default: {
      const std::string_view text = ReadTextField(field);
      return text.find_first_not_of(' ') == std::string_view::npos ? keys.AddLast()
                                                                   : keys.AddText(text);
    }
  }
}

std::string RowReader::StoredText(std::size_t field) {
  return table_.FieldAt(Find(field).index).AsText();
}

// Every record is expected to carry its creation date, so only the change
// date may be blank.
void RowReader::ReadAuditFields(AuditFields& audit) {
  // Each text is copied into its string before the next read, which may overwrite the one
  // returned.
  audit.add_name = ReadTextField(audit_);
  audit.add_date = ReadDateField(audit_ + 1);
  audit.add_time = ReadTextField(audit_ + 2);
  audit.mod_name = ReadTextField(audit_ + 3);
  audit.mod_date = ReadOptionalDateField(audit_ + 4);
  audit.mod_time = ReadTextField(audit_ + 5);
}

}  // namespace tablescope
