// SPDX-License-Identifier: MIT
#include "ui/grid_sort_keyed.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/work_progress.h"

namespace ui {

namespace {

std::uint64_t BigEndian(const std::uint8_t* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return __builtin_bswap64(value);
}

bool SameChunk(const KeyChunk& a, const KeyChunk& b) {
  return a.high == b.high && a.middle == b.middle && a.low == b.low;
}

// By the chunks loaded, then by id.
void SortChunks(std::span<KeyChunk> items, bool descending) {
  if (descending) {
    std::sort(items.begin(), items.end(), [](const KeyChunk& a, const KeyChunk& b) {
      if (a.high != b.high) return a.high > b.high;
      if (a.middle != b.middle) return a.middle > b.middle;
      return a.low != b.low ? a.low > b.low : a.id < b.id;
    });
    return;
  }
  std::sort(items.begin(), items.end(), [](const KeyChunk& a, const KeyChunk& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.middle != b.middle) return a.middle < b.middle;
    return a.low != b.low ? a.low < b.low : a.id < b.id;
  });
}

// Items whose keys agree up to `depth`, with the chunks from there loaded:
// sorted by those chunks, then each run of one chunk by the bytes after
// it. Keys that end within a chunk agree with the zeros read past their
// end; the shorter of two such comes first.
void SortFrom(std::span<KeyChunk> items, const KeySource& keys, std::size_t depth, bool descending,
              Progress* progress) {
  if (progress != nullptr) progress->ThrowIfCancelled();
  SortChunks(items, descending);
  const std::size_t next = depth + KeyChunk::kBytes;
  for (std::size_t begin = 0; begin < items.size();) {
    std::size_t end = begin + 1;
    bool longer = items[begin].rest == KeyChunk::kLonger;
    while (end < items.size() && SameChunk(items[end], items[begin])) {
      longer = longer || items[end].rest == KeyChunk::kLonger;
      ++end;
    }
    const std::span<KeyChunk> run = items.subspan(begin, end - begin);
    begin = end;
    if (run.size() < 2) continue;
    if (longer) {
      for (KeyChunk& item : run) {
        if (item.rest == KeyChunk::kLonger) {
          keys.Load(next, item);
        } else {
          item.high = item.middle = item.low = 0;
          item.rest = 0;
        }
      }
      SortFrom(run, keys, next, descending, progress);
      continue;
    }
    std::stable_sort(run.begin(), run.end(), [descending](const KeyChunk& a, const KeyChunk& b) {
      return descending ? a.rest > b.rest : a.rest < b.rest;
    });
  }
}
}  // namespace

void KeyChunk::Read(const std::uint8_t* bytes, std::size_t size) {
  if (size >= kBytes) {
    high = BigEndian(bytes);
    middle = BigEndian(bytes + 8);
    low = BigEndian(bytes + 16);
    rest = size > kBytes ? kLonger : kBytes;
    return;
  }
  std::array<std::uint8_t, kBytes> chunk{};
  if (size > 0) std::memcpy(chunk.data(), bytes, size);
  high = BigEndian(chunk.data());
  middle = BigEndian(chunk.data() + 8);
  low = BigEndian(chunk.data() + 16);
  rest = static_cast<std::uint32_t>(size);
}

void SortByKeys(std::span<KeyChunk> items, const KeySource& keys, bool descending,
                Progress* progress) {
  SortFrom(items, keys, 0, descending, progress);
}

// Keys of one first eight bytes go to one side, so the sides sort apart;
// the value that splits them is the middle of a sample.
std::size_t SplitInTwo(std::span<KeyChunk> items, bool descending) {
  constexpr std::size_t kSample = 1024;
  if (items.size() < 2 * kSample) return items.size();
  std::vector<std::uint64_t> sample;
  sample.reserve(kSample);
  for (std::size_t i = 0; i < kSample; ++i)
    sample.push_back(items[i * items.size() / kSample].high);
  std::nth_element(sample.begin(), sample.begin() + kSample / 2, sample.end());
  const std::uint64_t middle = sample[kSample / 2];
  // Before the middle value, or up to it when few keys are before it.
  const auto before = [&](bool with_middle) {
    return static_cast<std::size_t>(std::partition(items.begin(), items.end(),
                                                   [&](const KeyChunk& item) {
                                                     if (with_middle && item.high == middle)
                                                       return true;
                                                     return descending ? item.high > middle
                                                                       : item.high < middle;
                                                   }) -
                                    items.begin());
  };
  const std::size_t split = before(false);
  return split >= items.size() / 4 ? split : before(true);
}

}  // namespace ui
