// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "files/text_file.h"

namespace resultview {

// The detailed report is shown on up to three lists: 32,000 entries each on
// the first two, and every later entry on the third, however many there are.
inline constexpr std::size_t kBandSize = 32000;
inline constexpr int kDetailBands = 3;

// The list (0 to 2) that shows detail entry `n`.
int DetailBand(std::size_t n);
// Whether the tab of list `band` is shown for a file of `pieces` pieces.
bool BandShown(int band, std::size_t pieces);

// One view entry: its index, what it shows, and where its piece begins in
// the file's text (kAtEnd for the blank of the read that finds the end).
struct Entry {
  std::size_t n;
  std::string_view text;
  std::size_t begin;
};
inline constexpr std::size_t kAtEnd = std::string_view::npos;

// Hands every view entry of `file` to `add`, the blank of the read that
// finds the end included. Returns the number of pieces the file held. Once
// `stop` is set, returns at the next entry with the pieces handed so far.
std::size_t ForEachEntry(files::TextFile& file, const std::function<void(const Entry&)>& add,
                         const std::atomic<bool>* stop = nullptr);

// The summary view's text in one piece: every entry, one per line.
std::string SummaryText(files::TextFile& file);

}  // namespace resultview
