// SPDX-License-Identifier: MIT
#include "resultview/results_load.h"

#include <algorithm>

#include "resultview/result_line.h"

namespace resultview {

// Cuts a report file into view entries and sorts detail entries into lists by index: 31,999 goes
// to band 0, 32,000 to band 1, and everything from 64,000 on to band 2. ForEachEntry passes one
// entry at a time to its callback, which SummaryText uses to join them.
int DetailBand(std::size_t n) {
  return static_cast<int>(std::min(n / kBandSize, static_cast<std::size_t>(kDetailBands - 1)));
}

bool BandShown(int band, std::size_t pieces) {
  // The end's blank entry has index `pieces`, so exactly 32,000 pieces already need band 1.
  return pieces >= static_cast<std::size_t>(band) * kBandSize;
}

// Only a page break's piece is copied, to blank its form feed.
std::size_t ForEachEntry(files::TextFile& file, const std::function<void(const Entry&)>& add,
                         const std::atomic<bool>* stop) {
  std::string page_break;
  for (std::size_t n = 0;; ++n) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) return n;
    const std::size_t begin = file.Position();
    std::string_view piece;
    const ReadStatus status = ReadTextLine(piece, file);
    if (status == ReadStatus::kMore && IsPageBreak(piece)) {
      page_break.assign(piece);
      piece = ViewEntry(status, page_break);
    } else if (status == ReadStatus::kEnd) {
      piece = ViewEntry(status, page_break);
    }
    // The text may view `page_break`, which the next page break overwrites, so `add` must copy
    // what it keeps.
    add(Entry{n, piece, status == ReadStatus::kEnd ? kAtEnd : begin});
    if (status == ReadStatus::kEnd) return n;
  }
}

std::string SummaryText(files::TextFile& file) {
  std::string text;
  ForEachEntry(file, [&](const Entry& entry) {
    if (entry.n > 0) text += '\n';
    text += entry.text;
  });
  return text;
}

}  // namespace resultview
