// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/locale_text.h"
#include "ui/grid_sort.h"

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

// The fields a view's LoadRow reads, declared beside it. LoadRow names
// each by its place in the list, `kFields["NAME"]`, found when the program
// is compiled: a name the list lacks does not compile. Fields read in a
// loop stand together, so their places follow one another.
template <std::size_t N>
struct ViewFields {
  std::array<std::string_view, N> names;

  template <typename... Names>
  consteval explicit ViewFields(Names... given) : names{std::string_view(given)...} {}

  consteval std::size_t operator[](std::string_view name) const {
    for (std::size_t place = 0; place < N; ++place) {
      if (names[place] == name) return place;
    }
    throw "the view does not declare this field";
  }
};
template <typename... Names>
ViewFields(Names...) -> ViewFields<sizeof...(Names)>;

// Reads the fields a view declares from the table's current record. Every
// failure (a field the table lacks, a value that does not convert) is the
// table layer's error, which names the file, record and field.
//
// One reader serves a whole fill. It finds each field through the table
// layer the first time it is read, and from then on takes its bytes by
// their place in the record, through the quick readings of dbf_field_value;
// a value they leave is read again through the table layer, which raises
// its own error for it.
class RowReader {
 public:
  // `fields` are the view's (the audit fields come after them, read by
  // ReadAuditFields). `empty_number` is what a blank numeric field reads as
  // in this table; dates are written through `dates`, which a fill keeps
  // for all its rows.
  RowReader(dbf::Table& table, std::span<const std::string_view> fields, double empty_number,
            ShortDates& dates);

  // Stands the reader on the table's current record; called before the
  // record's first field is read.
  void StartRecord();

  // `field` is a place in the view's fields. A blank field reads as the
  // empty text. Texts are valid until the next read.
  std::string_view ReadTextField(std::size_t field);
  double ReadNumberField(std::size_t field);
  // No blank test: a blank logical is an error.
  bool ReadBooleanField(std::size_t field);
  // The user's short date. A blank date is an error.
  std::string_view ReadDateField(std::size_t field);
  // The user's short date, or the empty text for a blank date.
  std::string_view ReadOptionalDateField(std::size_t field);
  void ReadAuditFields(AuditFields& audit);

  // `field` (audit fields counted after the view's) as a sort key: a
  // number as this view reads it, last when it shows "N/A"; a date by its
  // day and a logical false before true, last when blank; a text as it
  // stands, last when blank.
  void AddSortKey(std::size_t field, ui::SortKeys& keys);
  // `field` as the file stores it (dbf::Field::AsText): numbers as
  // written, dates as YYYY-MM-DD, empty when blank.
  std::string StoredText(std::size_t field);

 private:
  // Where a field stands in every record; copied from the layout, which a
  // new reading of the header may replace.
  struct Slot {
    std::string_view name;
    int index = -1;  // in the layout; -1 until the field is first read
    std::uint32_t offset = 0;
    std::uint32_t width = 0;
    char type = 0;
  };
  // The field's slot, found in the layout on its first read.
  const Slot& Find(std::size_t field);
  std::string_view Raw(const Slot& slot) const { return record_.substr(slot.offset, slot.width); }

  dbf::Table& table_;
  double empty_number_;
  ShortDates& dates_;
  std::string_view record_;
  std::size_t audit_ = 0;  // the place of the first audit field
  std::vector<Slot> slots_;
  std::string text_;  // a text the table layer made
};

}  // namespace tablescope
