// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "files/text_file.h"

namespace resultview {

enum class ReadStatus { kMore, kEnd };

// The next piece of a result file as the host's C library reads a line into
// a buffer of 200 characters: at most 199 characters, the line end dropped.
// At the end of the file `buffer` is left as it was.
ReadStatus ReadTextLine(std::string& buffer, files::TextFile& file);
// The same piece as a view of the file's text, with no copy.
ReadStatus ReadTextLine(std::string_view& piece, files::TextFile& file);
// How many pieces ReadTextLine finds in `text`, the file's whole text, in
// one pass over its line ends.
std::size_t CountPieces(std::string_view text);

// A piece that begins with a form feed is the host's page break.
bool IsPageBreak(std::string_view piece);
// A page break that also carries a record: something other than blanks
// follows its form feed.
bool PageBreakHoldsText(std::string_view piece);
// Shows a page break's form feed as one blank, so the rest of the line keeps
// its columns.
void BlankFormFeed(std::string& piece);

// What a view shows for one read: the piece, its form feed blanked, or one
// blank for the read that finds the end of the file.
std::string_view ViewEntry(ReadStatus status, std::string& piece);

// The two title lines of the detailed report, as the first two pieces of the
// title file; a line the file lacks is empty.
struct TitleLines {
  std::string first;
  std::string second;
};
TitleLines ReadTitleLines(files::TextFile& title_file);

}  // namespace resultview
