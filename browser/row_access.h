#pragma once

#include <string>
#include <string_view>

#include "browser/locale_text.h"
#include "dbf/dbf_table.h"

namespace browser {

// Who added and last changed a record, and when: the last six members of
// every row buffer and the last six columns of every grid.
struct AuditFields {
  std::string add_name;
  std::string add_date;
  std::string add_time;
  std::string mod_name;
  std::string mod_date;
  std::string mod_time;
};

// Reads fields of the table's current record by name. Every failure (a
// field the table lacks, a value that does not convert) is the table
// layer's error, which names the file, record and field.
class RowReader {
 public:
  // `empty_number` is what a blank numeric field reads as in this table;
  // dates are written through `dates`, which a fill keeps for all its rows.
  RowReader(platform::Table& table, double empty_number, ShortDates& dates)
      : table_(table), empty_number_(empty_number), dates_(dates) {}

  // A blank field reads as the empty text.
  std::string ReadTextField(std::string_view name) const;
  double ReadNumberField(std::string_view name) const;
  // No blank test: a blank logical is an error.
  bool ReadBooleanField(std::string_view name) const;
  // The user's short date. A blank date is an error.
  std::string ReadDateField(std::string_view name) const;
  // The user's short date, or the empty text for a blank date.
  std::string ReadOptionalDateField(std::string_view name) const;
  void ReadAuditFields(AuditFields& audit) const;

 private:
  platform::Table& table_;
  double empty_number_;
  ShortDates& dates_;
};

}  // namespace browser
