// SPDX-License-Identifier: MIT
#include "resultview/result_line.h"

namespace resultview {

namespace {
constexpr std::size_t kPieceChars = 199;
constexpr char kFormFeed = '\f';

std::string NextPiece(files::TextFile& file) {
  std::string piece;
  ReadTextLine(piece, file);
  return piece;
}
}  // namespace

ReadStatus ReadTextLine(std::string& buffer, files::TextFile& file) {
  if (!file.ReadPiece(buffer, kPieceChars)) return ReadStatus::kEnd;
  files::DropLineEnd(buffer);
  return ReadStatus::kMore;
}

bool IsPageBreak(std::string_view piece) {
  return !piece.empty() && piece.front() == kFormFeed;
}

bool PageBreakHoldsText(std::string_view piece) {
  return IsPageBreak(piece) && piece.find_first_not_of(' ', 1) != std::string_view::npos;
}

void BlankFormFeed(std::string& piece) {
  if (IsPageBreak(piece)) piece.front() = ' ';
}

std::string_view ViewEntry(ReadStatus status, std::string& piece) {
  if (status == ReadStatus::kEnd) return " ";
  BlankFormFeed(piece);
  return piece;
}

TitleLines ReadTitleLines(files::TextFile& title_file) {
  TitleLines titles;
  titles.first = NextPiece(title_file);
  titles.second = NextPiece(title_file);
  return titles;
}

}  // namespace resultview
