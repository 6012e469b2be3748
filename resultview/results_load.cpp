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

std::size_t ForEachEntry(files::TextFile& file, const std::function<void(const Entry&)>& add) {
  std::string piece;
  for (std::size_t n = 0;; ++n) {
    const std::size_t begin = file.Position();
    const ReadStatus status = ReadTextLine(piece, file);
    add(Entry{n, ViewEntry(status, piece), status == ReadStatus::kEnd ? kAtEnd : begin});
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
