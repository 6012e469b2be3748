// SPDX-License-Identifier: MIT
#include "resultview/result_line.h"

#include <gtest/gtest.h>

#include "files/text_file.h"

namespace {

using files::TextFile;
using resultview::ReadStatus;
using resultview::ReadTextLine;

// Read into a buffer and as views of the text, which must agree, as must
// the count of the pieces taken in one pass.
std::vector<std::string> AllPieces(std::string_view bytes) {
  // Reading moves a file's position, so the second pass gets a copy taken before the first read.
  TextFile file = TextFile::FromBytes(bytes);
  TextFile same = file;
  std::vector<std::string> pieces;
  std::string piece;
  while (ReadTextLine(piece, file) == ReadStatus::kMore) pieces.push_back(piece);
  std::vector<std::string> viewed;
  std::string_view view;
  while (ReadTextLine(view, same) == ReadStatus::kMore) viewed.emplace_back(view);
  EXPECT_EQ(viewed, pieces);
  // `file` has been read to its end by now, so the count matches only if Text() still gives the
  // whole text and not what is left to read.
  EXPECT_EQ(resultview::CountPieces(file.Text()), pieces.size());
  return pieces;
}

// A line end is taken together with its piece only when the piece has fewer than 199 characters.
// So 198 characters and CR LF make one piece, while 199 fill a piece and leave the line end to
// make an empty one. In the same way 450 gives 199, 199 and 52, and 398 gives 199, 199 and an
// empty piece. Without a line end nothing is left over: 397 gives 199 and 198.
TEST(ReadTextLine, CutsLinesIntoPiecesOfAtMost199Characters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> pieces;
  };
  const std::string a199(199, 'a');
  // In the Ctrl-Z case the escape stops after 1A because "l" is no hex digit; a word starting with
  // a to f there would be read as part of the escape.
  const Case cases[] = {
      {"CR LF and a bare LF both end a line", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
      {"a 450-character line",
       std::string(450, 'x') + "\r\n",
       {std::string(199, 'x'), std::string(199, 'x'), std::string(52, 'x')}},
      {"a 199-character line, then its line end alone", a199 + "\r\nnext\r\n", {a199, "", "next"}},
      {"a 198-character line read whole", std::string(198, 'b') + "\r\n", {std::string(198, 'b')}},
      {"an empty line stays empty", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"a last line without a line end", "a\r\nlast", {"a", "last"}},
      {"an empty file", "", {}},
      {"text ends at Ctrl-Z", "kept\r\n\x1Alost\r\n", {"kept"}},
      {"a lone CR stays in the line", "a\rb\r\n", {"a\rb"}},
      {"a 397-character last line without a line end",
       std::string(397, 'z'),
       {std::string(199, 'z'), std::string(198, 'z')}},
      {"a 398-character line, then its line end alone",
       std::string(398, 'y') + "\n",
       {std::string(199, 'y'), std::string(199, 'y'), ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AllPieces(c.bytes), c.pieces);
  }
}

// At the end the buffer still holds the last piece, so a caller has to go by the status and not by
// the text.
TEST(ReadTextLine, LeavesTheBufferAsItWasAtTheEnd) {
  TextFile file = TextFile::FromBytes("only\r\n");
  std::string buffer;
  ASSERT_EQ(ReadTextLine(buffer, file), ReadStatus::kMore);
  EXPECT_EQ(ReadTextLine(buffer, file), ReadStatus::kEnd);
  EXPECT_EQ(buffer, "only");
}

// Just the first character is looked at: "\f\f" becomes a blank and a form feed, and " \f" stays
// as it is. With kEnd the piece is ignored and the entry is one blank, which is the closing entry
// that the loaded lists end with.
TEST(ViewEntry, ShowsAPageBreaksFormFeedAsABlankAndTheEndAsABlank) {
  struct Case {
    ReadStatus status;
    std::string piece;
    std::string entry;
  };
  const Case cases[] = {
      {ReadStatus::kMore, "text", "text"},
      {ReadStatus::kMore, "", ""},
      {ReadStatus::kMore, "\f", " "},
      {ReadStatus::kMore, "\fpage 2 heading", " page 2 heading"},
      {ReadStatus::kMore, "\f\f", " \f"},
      {ReadStatus::kMore, " \f", " \f"},
      {ReadStatus::kEnd, "stale buffer", " "},
  };
  for (const Case& c : cases) {
    std::string piece = c.piece;
    EXPECT_EQ(resultview::ViewEntry(c.status, piece), c.entry) << c.piece;
  }
}

// The form feed has to come first, so " \frecord" gives false although text follows it. Spaces
// after it do not count as text, but a second form feed does.
TEST(PageBreakHoldsText, WhenAnythingButBlanksFollowsTheFormFeed) {
  using resultview::PageBreakHoldsText;
  EXPECT_FALSE(PageBreakHoldsText("\f"));
  EXPECT_FALSE(PageBreakHoldsText("\f   "));
  EXPECT_FALSE(PageBreakHoldsText("record"));
  EXPECT_FALSE(PageBreakHoldsText(" \frecord"));
  EXPECT_TRUE(PageBreakHoldsText("\fADHESIVE-0011"));
  EXPECT_TRUE(PageBreakHoldsText("\f    7"));
  EXPECT_TRUE(PageBreakHoldsText("\f\f"));
}

// Lines after the second are left out, and a missing line comes back empty instead of as a
// failure, so even an empty file gives a usable pair.
TEST(ReadTitleLines, GivesEmptyLinesWhereTheFileIsShort) {
  struct Case {
    std::string bytes;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {"Title\r\nHeading\r\nignored\r\n", "Title", "Heading"},
      {"Title only\r\n", "Title only", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    TextFile file = TextFile::FromBytes(c.bytes);
    const resultview::TitleLines titles = resultview::ReadTitleLines(file);
    EXPECT_EQ(titles.first, c.first) << c.bytes;
    EXPECT_EQ(titles.second, c.second) << c.bytes;
  }
}

}  // namespace
