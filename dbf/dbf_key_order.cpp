// SPDX-License-Identifier: MIT
#include "dbf/dbf_key_order.h"

#include <algorithm>
#include <utility>

#include "dbf/dbf_field_value.h"
#include "dbf/dbf_file.h"

namespace dbf {

// Reads the file's live records in one pass, takes one field's text from each as its key, and
// sorts the pairs into two parallel arrays, so a position names the same entry in both. A key is
// then found by binary search and a record by a linear scan; both give the size of the order when
// nothing matches.
DbfKeyOrder::DbfKeyOrder(DbfFile& file, int field) {
  const DbfLayout& layout = file.Layout();
  const DbfField& info = layout.fields[static_cast<std::size_t>(field)];
  std::vector<std::pair<std::string, std::uint32_t>> entries;
  for (std::uint32_t record = 0; record < file.RecordCount(); ++record) {
    if (file.IsDeleted(record)) continue;
    const std::string_view raw = file.Record(record).substr(info.offset, info.width);
    entries.emplace_back(TextValue({info, raw, record + 1L, file.Name(), layout.code_page}),
                         record);
  }
  // Entries were gathered by ascending record number, so a stable sort on the key alone leaves
  // equal keys in record order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  keys_.reserve(entries.size());
  records_.reserve(entries.size());
  for (auto& [key, record] : entries) {
    keys_.push_back(std::move(key));
    records_.push_back(record);
  }
}

std::size_t DbfKeyOrder::FirstAtOrAfter(std::string_view key) const {
  return static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) -
                                  keys_.begin());
}

std::size_t DbfKeyOrder::PositionOf(std::uint32_t record) const {
  return static_cast<std::size_t>(std::find(records_.begin(), records_.end(), record) -
                                  records_.begin());
}

}  // namespace dbf
