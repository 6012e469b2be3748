// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/locale_text.h"

namespace tablescope {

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
//
// One reader serves a whole fill. A view reads the same names in the same
// order on every record, so each name is looked up once, on the first
// record, and later records take the field by its place in the record. A
// value the quick reading does not take is read again through the table
// layer, which raises its own error for it.
class RowReader {
 public:
  // `empty_number` is what a blank numeric field reads as in this table;
  // dates are written through `dates`, which a fill keeps for all its rows.
  RowReader(dbf::Table& table, double empty_number, ShortDates& dates)
      : table_(table), empty_number_(empty_number), dates_(dates) {}

  // Stands the reader on the table's current record; called before the
  // record's first field is read.
  void StartRecord();

  // Names are texts that last for the whole fill, as literals do.
  // A blank field reads as the empty text. Texts are valid until the next
  // read.
  std::string_view ReadTextField(std::string_view name);
  double ReadNumberField(std::string_view name);
  // No blank test: a blank logical is an error.
  bool ReadBooleanField(std::string_view name);
  // The user's short date. A blank date is an error.
  std::string_view ReadDateField(std::string_view name);
  // The user's short date, or the empty text for a blank date.
  std::string_view ReadOptionalDateField(std::string_view name);
  void ReadAuditFields(AuditFields& audit);

 private:
  // Where a field stands in every record; copied from the layout, which a
  // new reading of the header may replace.
  struct Slot {
    std::string name;
    const char* passed = nullptr;  // where the name the view passed was
    std::uint32_t offset = 0;
    std::uint32_t width = 0;
    char type = 0;
  };
  // The field's stored bytes in the current record, and its type letter.
  std::string_view Raw(std::string_view name, char& type);

  dbf::Table& table_;
  double empty_number_;
  ShortDates& dates_;
  std::string_view record_;
  std::vector<Slot> slots_;
  std::size_t next_slot_ = 0;
  std::string text_;  // a text the table layer made
};

}  // namespace tablescope
