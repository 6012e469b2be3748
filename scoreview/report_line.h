// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "files/text_file.h"

namespace scoreview {

enum class LineStatus { kLineRead, kEndOfFile };

// The host reads into a buffer of 200 characters, one of them the terminator.
inline constexpr std::size_t kPieceChars = 199;

// The next line of a report file as the host's C library hands it over: at
// most 199 characters, so a longer line arrives in several pieces, with the
// line end dropped. At the end of the file `text` is empty. `File` is a
// files::TextFile or, read from the disk a piece at a time, a
// files::TextReader.
template <typename File>
LineStatus ReadReportLine(File& file, std::string& text) {
  if (!file.ReadPiece(text, kPieceChars)) {
    text.clear();
    return LineStatus::kEndOfFile;
  }
  files::DropLineEnd(text);
  return LineStatus::kLineRead;
}

}  // namespace scoreview
