// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

class DbfFile;

// The live records of a file ordered by one field's text (as Field::AsText
// gives it, compared byte by byte), ties in record order: the index that
// keyed positioning walks.
class DbfKeyOrder {
 public:
  // Reads every record once; a value that does not convert throws.
  DbfKeyOrder(DbfFile& file, int field);

  std::size_t Size() const { return records_.size(); }
  std::uint32_t RecordAt(std::size_t position) const { return records_[position]; }
  // Position of the first key equal to or after `key`; Size() when none is.
  std::size_t FirstAtOrAfter(std::string_view key) const;
  // Position of `record`, or Size() when it is not in the order.
  std::size_t PositionOf(std::uint32_t record) const;

 private:
  std::vector<std::string> keys_;
  std::vector<std::uint32_t> records_;
};

}  // namespace dbf
