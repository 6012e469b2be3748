// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

namespace ui {

class Progress;

// Bytes written through a pointer into room grown ahead, never cleared
// first: a million keys are written into it.
class KeyBytes {
 public:
  std::uint8_t* Room(std::size_t size) {
    if (used_ + size > capacity_) {
      const std::size_t capacity = std::max(capacity_ * 2, used_ + size);
      std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[capacity]);
      if (used_ > 0) std::memcpy(bytes.get(), bytes_.get(), used_);
      bytes_ = std::move(bytes);
      capacity_ = capacity;
    }
    return bytes_.get() + used_;
  }
  void Used(std::size_t size) { used_ += size; }
  std::size_t Size() const { return used_; }
  const std::uint8_t* Data() const { return bytes_.get(); }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// One key in a sort: its id and the 24 bytes of it from where the sort has
// reached, read as three integers, zeros past its end. Most keys differ in
// their first 24 bytes: the sort mostly compares integers.
struct KeyChunk {
  static constexpr std::size_t kBytes = 24;
  // `rest` when the key goes on past the chunk.
  static constexpr std::uint32_t kLonger = kBytes + 1;

  std::uint64_t high = 0;
  std::uint64_t middle = 0;
  std::uint64_t low = 0;
  std::uint32_t id = 0;
  // The key's bytes from the chunk's start, kLonger when more than 24.
  std::uint32_t rest = 0;

  // Reads the chunk from `bytes`, the key's `size` bytes from its start.
  void Read(const std::uint8_t* bytes, std::size_t size);
};

// Where the sort reads its keys from: made when asked, or kept.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The chunk of key `item.id` that starts `depth` bytes into it, into
  // `item`; the key is longer than `depth`.
  virtual void Load(std::size_t depth, KeyChunk& item) const = 0;
};

// Orders `items`, whose first chunks are loaded, by their keys: bytes
// compared as unsigned and a key before the longer ones it begins, the
// greater first when `descending`; items of equal keys by id either way.
// `progress` (may be null) may cancel.
void SortByKeys(std::span<KeyChunk> items, const KeySource& keys, bool descending,
                Progress* progress);

// Moves the items with the lesser keys (the greater when `descending`)
// before the others, so that each side sorts on its own, and returns where
// the second side begins: near the middle when the keys' first bytes allow.
std::size_t SplitInTwo(std::span<KeyChunk> items, bool descending);

}  // namespace ui
