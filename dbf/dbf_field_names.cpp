// SPDX-License-Identifier: MIT
#include "dbf/dbf_field_names.h"

#include <cstring>
#include <utility>

namespace dbf {
namespace {

char FoldChar(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-cases the ASCII letters among eight bytes at once: a byte whose low
// seven bits lie in 'a'..'z' and whose top bit is clear loses 0x20.
std::uint64_t FoldWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const std::uint64_t low7 = word & ~kHigh;
  const std::uint64_t from_a = low7 + kOnes * (0x80 - 'a');
  const std::uint64_t past_z = low7 + kOnes * (0x80 - 'z' - 1);
  const std::uint64_t lower = from_a & ~past_z & ~word & kHigh;
  return word - (lower >> 2);
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldChar(a[i]) != FoldChar(b[i])) return false;
  }
  return true;
}

// The name's length goes into the last byte, so "A" and "A\0" stay apart.
DbfFieldNames::Folded DbfFieldNames::Fold(std::string_view name) {
  char bytes[32] = {};
  std::memcpy(bytes, name.data(), name.size());
  bytes[31] = static_cast<char>(name.size());
  Folded folded;
  std::memcpy(folded.words.data(), bytes, sizeof bytes);
  for (std::uint64_t& word : folded.words) word = FoldWord(word);
  return folded;
}

std::size_t DbfFieldNames::SlotOf(const Folded& name) const {
  const std::uint64_t mixed =
      name.words[0] * 0x9E3779B97F4A7C15u ^ name.words[1] * 0xC2B2AE3D27D4EB4Fu ^
      name.words[2] * 0x165667B19E3779F9u ^ name.words[3] * 0xD6E8FEB86659FD93u;
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>(mixed ^ mixed >> 29) & mask;
  while (slots_[slot].index >= 0 && !(slots_[slot].name == name)) slot = (slot + 1) & mask;
  return slot;
}

// Keeping the table at most half full keeps probe runs short and guarantees
// a free slot ends every search.
void DbfFieldNames::Grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.size() * 2));
  for (const Slot& slot : old) {
    if (slot.index >= 0) slots_[SlotOf(slot.name)] = slot;
  }
}

bool DbfFieldNames::Add(std::string_view name, int index) {
  if (name.size() > kLongestName) return false;
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const Folded folded = Fold(name);
  Slot& slot = slots_[SlotOf(folded)];
  if (slot.index >= 0) return false;
  slot = {folded, index};
  ++used_;
  return true;
}

int DbfFieldNames::Find(std::string_view name) const {
  if (name.size() > kLongestName) return -1;
  return slots_[SlotOf(Fold(name))].index;
}

}  // namespace dbf
