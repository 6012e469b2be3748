// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/off_thread.h"

namespace ui {

// Byte strings for rows 0 to Size() - 1, kept end to end in large blocks
// instead of one allocation each: a grid of a million rows then costs its
// bytes and eight more a row. A row rewritten no longer than before keeps
// its place, so filling a grid again takes no more room; what longer
// rewrites and dropped rows leave behind is reclaimed by compacting once it
// outgrows the rows in use.
class RowStore {
 public:
  RowStore();
  ~RowStore();
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;

  std::size_t Size() const { return size_; }
  // New rows are empty; rows past `rows` are dropped.
  void Resize(std::size_t rows);
  // Empty for a row never set. Valid until the next Set or Resize.
  std::string_view Get(std::size_t row) const;
  // Grows Size() to cover `row` when needed.
  void Set(std::size_t row, std::string_view bytes);

  // Bytes held in blocks, rows in use or not; for tests of the reclaiming.
  std::size_t HeldBytes() const { return held_bytes_; }

 private:
  // Eight bytes a row. Blocks are at most kBlockBytes except those of a
  // row stored alone, which it begins, so an offset takes 21 bits; a row
  // of kAloneRow bytes or more is stored alone and its size kept with its
  // block.
  struct Ref {
    std::uint64_t block : 22 = 0;
    std::uint64_t offset : 21 = 0;
    std::uint64_t size : 21 = 0;
  };
  static constexpr std::size_t kAloneRow = (std::size_t{1} << 21) - 1;
  struct FreeBytes {
    void operator()(char* bytes) const;
  };
  struct Block {
    std::unique_ptr<char[], FreeBytes> bytes;
    std::size_t capacity = 0;
    std::size_t used = 0;
    // The size of the row stored alone in it, if one is.
    std::size_t alone_row = 0;
  };

  // Where each row is, in pages of kPageRefs: a store of a million rows
  // grows by a page at a time, never through a copy of all the places
  // beside the old ones.
  static constexpr std::size_t kPageRefs = 4096;
  Ref& RefOf(std::size_t row) { return ref_pages_[row / kPageRefs][row % kPageRefs]; }
  const Ref& RefOf(std::size_t row) const { return ref_pages_[row / kPageRefs][row % kPageRefs]; }

  std::size_t SizeOf(const Ref& ref) const {
    return ref.size == kAloneRow ? blocks_[ref.block].alone_row : ref.size;
  }
  Ref Append(std::string_view bytes);
  void PrepareSpareBlock();
  void CompactIfWasteful();

  std::vector<std::unique_ptr<Ref[]>> ref_pages_;
  std::size_t size_ = 0;
  std::vector<Block> blocks_;
  std::size_t held_bytes_ = 0;
  std::size_t live_bytes_ = 0;
  std::size_t dead_bytes_ = 0;
  // The next block, made resident on another thread while this one fills.
  OffThread<char*> spare_;
};

}  // namespace ui
