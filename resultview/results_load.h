// SPDX-License-Identifier: MIT
#pragma once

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

// Hands every view entry of `file` to `add` with its index, the blank of the
// read that finds the end included. Returns the number of pieces the file held.
std::size_t ForEachEntry(files::TextFile& file,
                         const std::function<void(std::size_t n, std::string_view entry)>& add);

// The summary view's text in one piece: every entry, one per line.
std::string SummaryText(files::TextFile& file);

}  // namespace resultview
