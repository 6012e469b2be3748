// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace dbf {

// Field positions by name, matched without regard to ASCII letter case. A
// small open-addressed table of names folded to upper case and padded to 32
// bytes, so the lookup made for every field of every record hashes and
// compares four words instead of walking the name character by character.
class DbfFieldNames {
 public:
  // dBASE 7 allows 31 characters, earlier levels 10.
  static constexpr std::size_t kLongestName = 31;

  // Returns false, adding nothing, when a field of that name is already in
  // or the name is longer than kLongestName.
  bool Add(std::string_view name, int index);
  // The index given to Add, or -1.
  int Find(std::string_view name) const;

 private:
  struct Folded {
    std::array<std::uint64_t, 4> words{};
    // Word by word: the defaulted comparison calls memcmp, which costs more
    // than the whole lookup.
    bool operator==(const Folded& other) const {
      return words[0] == other.words[0] && words[1] == other.words[1] &&
             words[2] == other.words[2] && words[3] == other.words[3];
    }
  };
  struct Slot {
    Folded name;
    int index = -1;
  };
  static Folded Fold(std::string_view name);
  std::size_t SlotOf(const Folded& name) const;
  void Grow();
  std::vector<Slot> slots_ = std::vector<Slot>(16);
  std::size_t used_ = 0;
};

// Field and file names compared with ASCII-only case folding: names are plain
// ASCII in every table we meet, and a byte above 127 has no case we could
// know without the code page.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace dbf
