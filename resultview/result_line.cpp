// SPDX-License-Identifier: MIT
#include "resultview/result_line.h"

namespace resultview {

namespace {
constexpr std::size_t kPieceChars = 199;
constexpr char kFormFeed = '\f';

// The read status can be dropped: at the end of the file the piece stays as created, empty.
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

ReadStatus ReadTextLine(std::string_view& piece, files::TextFile& file) {
  if (!file.ReadPiece(piece, kPieceChars)) return ReadStatus::kEnd;
  if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
  return ReadStatus::kMore;
}

// A piece takes up to 199 characters of a line, its line end counted.
std::size_t CountPieces(std::string_view text) {
  std::size_t pieces = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    // A last line without a line end counts with the characters it has.
    const std::size_t chars = newline == std::string_view::npos ? text.size() : newline + 1;
    // Rounds up: 199 characters give 397 / 199 = 1 piece, 200 give 398 / 199 = 2, the second
    // perhaps just the line end.
    pieces += (chars + kPieceChars - 1) / kPieceChars;
    text.remove_prefix(chars);
  }
  return pieces;
}

bool IsPageBreak(std::string_view piece) {
  return !piece.empty() && piece.front() == kFormFeed;
}

bool PageBreakHoldsText(std::string_view piece) {
  // The search starts after the form feed, so a lone form feed or one followed by blanks gives
  // false.
  return IsPageBreak(piece) && piece.find_first_not_of(' ', 1) != std::string_view::npos;
}

void BlankFormFeed(std::string& piece) {
  if (IsPageBreak(piece)) piece.front() = ' ';
}

std::string_view ViewEntry(ReadStatus status, std::string& piece) {
  if (status == ReadStatus::kEnd) return " ";
  BlankFormFeed(piece);
  // This view points into the caller's string and holds only until that string changes.
  return piece;
}

TitleLines ReadTitleLines(files::TextFile& title_file) {
  TitleLines titles;
  // Each call moves the file on, so the order decides which title is first.
  titles.first = NextPiece(title_file);
  titles.second = NextPiece(title_file);
  return titles;
}

}  // namespace resultview
