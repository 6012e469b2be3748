// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dbf/dbf_key_order.h"
#include "dbf/dbf_table.h"

namespace dbf {

// A table that can be walked in the order of one field's text, as the
// host's keyed positioning does. No program walks by key; the library
// (dbf_keyed) is built for the tests and the fuzz target only, so the
// programs carry none of it.
class KeyedTable : public Table {
 public:
  using Table::Table;

  // Keyed positioning: the index named is the field of that name, ordered by
  // its text; FindNearest moves to the first record whose key is equal to or
  // after the key text, and Next then follows the index order.
  void SetKey();
  void SetIndexName(std::string field_name);
  void FindNearest(std::string_view key);

 private:
  std::size_t OrderSize() override;
  std::uint32_t RecordAt(std::size_t position) override;
  void ForgetOrder() override;
  // Built on first use after a change of index or of the file.
  DbfKeyOrder& KeyOrder();
  int IndexField();

  std::string index_name_;
  std::optional<DbfKeyOrder> key_order_;
};

}  // namespace dbf
