// SPDX-License-Identifier: MIT
#include "dbf/dbf_keyed_table.h"

#include <utility>

#include "dbf/dbf_file.h"
#include "dbf/dbf_layout.h"
#include "files/error.h"
#include "files/message_text.h"

namespace dbf {

// Keys are given whole to FindNearest, so starting a key search only ends an
// edit, as a move would.
void KeyedTable::SetKey() {
  EndEdit();
}

void KeyedTable::SetIndexName(std::string field_name) {
  index_name_ = std::move(field_name);
  key_order_.reset();
  if (!Active()) return;
  EndEdit();
  const std::optional<std::uint32_t> record = CurrentRecordIndex();
  if (index_name_.empty()) {
    if (record) MoveTo(*record);
    return;
  }
  // Built now, so that a name the table lacks fails here and not at the next move.
  DbfKeyOrder& order = KeyOrder();
  if (record) MoveTo(order.PositionOf(*record));
}

void KeyedTable::FindNearest(std::string_view key) {
  DbfFile& file = OpenFile();
  if (index_name_.empty()) {
    throw files::Error("Cannot search " + file.Name() + " by key: no index is selected.");
  }
  EndEdit();
  MoveTo(KeyOrder().FirstAtOrAfter(key));
}

std::size_t KeyedTable::OrderSize() {
  return index_name_.empty() ? Table::OrderSize() : KeyOrder().Size();
}

std::uint32_t KeyedTable::RecordAt(std::size_t position) {
  return key_order_ ? key_order_->RecordAt(position) : Table::RecordAt(position);
}

void KeyedTable::ForgetOrder() {
  key_order_.reset();
}

DbfKeyOrder& KeyedTable::KeyOrder() {
  if (!key_order_) key_order_.emplace(OpenFile(), IndexField());
  return *key_order_;
}

int KeyedTable::IndexField() {
  DbfFile& file = OpenFile();
  const int index = file.Layout().names.Find(index_name_);
  if (index < 0) {
    throw files::Error("Cannot use the index " + files::Printable(index_name_) + " of " +
                       file.Name() + ": the table has no field of that name.");
  }
  return index;
}

}  // namespace dbf
