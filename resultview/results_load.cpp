// SPDX-License-Identifier: MIT
#include "resultview/results_load.h"

#include <algorithm>

#include "resultview/result_line.h"

namespace resultview {

int DetailBand(std::size_t n) {
  return static_cast<int>(std::min(n / kBandSize, static_cast<std::size_t>(kDetailBands - 1)));
}

bool BandShown(int band, std::size_t pieces) {
  return pieces >= static_cast<std::size_t>(band) * kBandSize;
}

std::size_t ForEachEntry(files::TextFile& file,
                         const std::function<void(std::size_t n, std::string_view entry)>& add) {
  std::string piece;
  for (std::size_t n = 0;; ++n) {
    const ReadStatus status = ReadTextLine(piece, file);
    add(n, ViewEntry(status, piece));
    if (status == ReadStatus::kEnd) return n;
  }
}

std::string SummaryText(files::TextFile& file) {
  std::string text;
  ForEachEntry(file, [&](std::size_t n, std::string_view entry) {
    if (n > 0) text += '\n';
    text += entry;
  });
  return text;
}

}  // namespace resultview
