// SPDX-License-Identifier: MIT
#include "ui/row_store.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace ui {

namespace {
// A million rows need a hundred or so. Blocks are left in ordinary pages:
// asking for huge pages has the kernel compact memory on the spot whenever
// none is free, which made a fill on a busy machine up to a second slower.
constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
// A grid's first block: a grid of a few rows, as most are, holds no more, and
// each block after it is twice the one before, up to kBlockBytes.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
// Bytes left behind are reclaimed once there are more of them than this and
// than bytes in use, so a grid never holds much more than twice its rows.
constexpr std::size_t kTolerableDeadBytes = kBlockBytes;
// The last block a row's place can name.
constexpr std::size_t kMaxBlock = (std::size_t{1} << 22) - 1;

char* NewBlock(std::size_t capacity) {
  void* bytes = std::malloc(capacity);
  if (bytes == nullptr) throw std::bad_alloc();
  return static_cast<char*>(bytes);
}

// The first write to a fresh page has the kernel clear it; a block made
// resident on the other core while the rows before it are written keeps
// that off the fill's core. One request for all its pages costs far less
// than a fault on each (most of all in a virtual machine), which is what a
// fill on one core pays; a kernel that does not know the request gets the
// faults.
char* NewResidentBlock(std::size_t capacity) {
  constexpr std::size_t kPageBytes = 4096;
  void* aligned = std::aligned_alloc(kPageBytes, capacity);
  if (aligned == nullptr) throw std::bad_alloc();
  char* const bytes = static_cast<char*>(aligned);
  if (madvise(aligned, capacity, MADV_POPULATE_WRITE) == 0) return bytes;
  volatile char* const pages = bytes;
  for (std::size_t at = 0; at < capacity; at += kPageBytes) pages[at] = 0;
  return bytes;
}
}  // namespace

void RowStore::FreeBytes::operator()(char* bytes) const {
  std::free(bytes);
}

RowStore::RowStore() = default;

RowStore::~RowStore() {
  if (!spare_.Started()) return;
  try {
    std::free(spare_.Wait());
  } catch (const std::bad_alloc&) {
    // The spare block was never made: nothing to give back.
  }
}

// Places past the size are always empty, so rows that come back are too.
void RowStore::Resize(std::size_t rows) {
  for (std::size_t row = rows; row < size_; ++row) {
    Ref& ref = RefOf(row);
    live_bytes_ -= SizeOf(ref);
    dead_bytes_ += SizeOf(ref);
    ref = Ref{};
  }
  const std::size_t pages = (rows + kPageRefs - 1) / kPageRefs;
  if (pages < ref_pages_.size()) ref_pages_.resize(pages);
  while (ref_pages_.size() < pages) ref_pages_.push_back(std::make_unique<Ref[]>(kPageRefs));
  size_ = rows;
  CompactIfWasteful();
}

std::string_view RowStore::Get(std::size_t row) const {
  if (row >= size_) return {};
  const Ref& ref = RefOf(row);
  if (ref.size == 0) return {};
  return {blocks_[ref.block].bytes.get() + ref.offset, SizeOf(ref)};
}

void RowStore::Set(std::size_t row, std::string_view bytes) {
  if (bytes.size() > UINT32_MAX) throw std::length_error("a grid row is longer than 4 GB");
  if (row >= size_) Resize(row + 1);
  Ref& ref = RefOf(row);
  const std::size_t old_size = SizeOf(ref);
  live_bytes_ += bytes.size();
  live_bytes_ -= old_size;
  if (bytes.size() <= old_size && ref.size != kAloneRow) {
    // The old place holds the new bytes; what it had more is left behind.
    if (!bytes.empty()) {
      std::memcpy(blocks_[ref.block].bytes.get() + ref.offset, bytes.data(), bytes.size());
    }
    dead_bytes_ += old_size - bytes.size();
    ref.size = bytes.size();
  } else {
    dead_bytes_ += old_size;
    ref = Append(bytes);
  }
  CompactIfWasteful();
}

RowStore::Ref RowStore::Append(std::string_view bytes) {
  const bool alone = bytes.size() >= kAloneRow;
  if (alone || blocks_.empty() || blocks_.back().capacity - blocks_.back().used < bytes.size()) {
    if (blocks_.size() > kMaxBlock) throw std::length_error("a grid holds too many rows");
    Block block;
    const std::size_t grown =
        blocks_.empty() ? kFirstBlockBytes : std::min(kBlockBytes, 2 * blocks_.back().capacity);
    // A row longer than a block gets whole blocks of its own.
    block.capacity = bytes.size() <= grown
                         ? grown
                         : (bytes.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    const bool spare_fits = block.capacity == kBlockBytes && spare_.Started();
    block.bytes.reset(spare_fits ? spare_.Wait() : NewBlock(block.capacity));
    blocks_.push_back(std::move(block));
    held_bytes_ += blocks_.back().capacity;
    PrepareSpareBlock();
  }
  Block& block = blocks_.back();
  Ref ref;
  ref.block = blocks_.size() - 1;
  ref.offset = block.used;
  std::memcpy(block.bytes.get() + block.used, bytes.data(), bytes.size());
  if (alone) {
    // Nothing else goes into its block.
    block.alone_row = bytes.size();
    block.used = block.capacity;
    ref.size = kAloneRow;
  } else {
    block.used += bytes.size();
    ref.size = bytes.size();
  }
  return ref;
}

// Only for stores grown to full blocks: a small grid keeps no block in
// reserve and starts no thread. Without a thread the block is made when it
// is needed, as any other.
void RowStore::PrepareSpareBlock() {
  if (blocks_.back().capacity < kBlockBytes || spare_.Started()) return;
  spare_.Start([] { return NewResidentBlock(kBlockBytes); });
}

// Moves the rows in use into fresh blocks, in row order.
void RowStore::CompactIfWasteful() {
  if (dead_bytes_ <= kTolerableDeadBytes || dead_bytes_ <= live_bytes_) return;
  // Each row is read from the old blocks before its place names the new.
  RowStore compact;
  for (std::size_t row = 0; row < size_; ++row) {
    Ref& ref = RefOf(row);
    if (ref.size > 0) ref = compact.Append(Get(row));
  }
  blocks_.swap(compact.blocks_);
  std::swap(held_bytes_, compact.held_bytes_);
  dead_bytes_ = 0;
}

}  // namespace ui
