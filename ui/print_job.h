// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A print job as it was asked for, kept until it is ended: a job of a million
// lines is its bytes end to end and a few numbers a line, each font once.
struct PrintJob {
  struct Text {
    int x;
    int y;
    std::uint32_t font;  // in fonts
    std::size_t end;     // in bytes, where the next text begins
  };

  std::vector<QFont> fonts;
  std::string bytes;
  std::vector<Text> texts;
  // Index in texts of the first text of each page.
  std::vector<std::size_t> page_starts;

  std::string_view TextBytes(std::size_t text) const {
    const std::size_t begin = text == 0 ? 0 : texts[text - 1].end;
    return std::string_view(bytes).substr(begin, texts[text].end - begin);
  }
  // Index in texts just past the last text of `page`.
  std::size_t PageEnd(std::size_t page) const {
    return page + 1 < page_starts.size() ? page_starts[page + 1] : texts.size();
  }
};

}  // namespace ui
