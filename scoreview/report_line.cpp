// SPDX-License-Identifier: MIT
#include "scoreview/report_line.h"

namespace scoreview {

namespace {
// The host reads into a buffer of 200 characters, one of them the terminator.
constexpr std::size_t kPieceChars = 199;
}  // namespace

LineStatus ReadReportLine(files::TextFile& file, std::string& text) {
  if (!file.ReadPiece(text, kPieceChars)) {
    text.clear();
    return LineStatus::kEndOfFile;
  }
  files::DropLineEnd(text);
  return LineStatus::kLineRead;
}

}  // namespace scoreview
