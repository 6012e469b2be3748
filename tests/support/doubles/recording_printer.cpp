// SPDX-License-Identifier: MIT
#include "files/error.h"
#include "print/print_target.h"

namespace print {

// Keeps printed text in memory as pages. BeginDoc opens a job with one empty page, TextOut and
// NewPage add to that job, and only EndDoc moves its pages to the kept ones; Abort drops them.
// Outside a job the drawing calls and EndDoc throw, while Abort does not check.
void RecordingPrinter::BeginDoc() {
  if (printing_) throw files::Error("A print job is already in progress.");
  printing_ = true;
  job_.assign(1, Page{});
}

void RecordingPrinter::EndDoc() {
  if (!printing_) throw files::Error("No print job is in progress.");
  pages_.insert(pages_.end(), job_.begin(), job_.end());
  job_.clear();
  printing_ = false;
  ++jobs_ended_;
}

void RecordingPrinter::Abort() {
  job_.clear();
  printing_ = false;
  ++jobs_aborted_;
}

void RecordingPrinter::NewPage() {
  if (!printing_) throw files::Error("No print job is in progress.");
  job_.emplace_back();
}

int RecordingPrinter::TextWidth(std::string_view text) const {
  // 0.6 em a character, rounded up: chars * points * dpi * 0.6 / 72.
  const std::int64_t scaled =
      static_cast<std::int64_t>(text.size()) * font_.point_size * log_pixels_y_;
  // 120 is 72 / 0.6. One character at 9 points and 300 dpi gives 2700, or 22.5 units; adding 119
  // before the division makes that 23.
  constexpr std::int64_t kPerDevice = 120;
  return static_cast<int>((scaled + kPerDevice - 1) / kPerDevice);
}

void RecordingPrinter::TextOut(int x, int y, std::string_view text) {
  if (!printing_) throw files::Error("No print job is in progress.");
  job_.back().push_back(Text{x, y, std::string(text)});
}

}  // namespace print
