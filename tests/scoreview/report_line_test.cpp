// SPDX-License-Identifier: MIT
#include "scoreview/report_line.h"

#include <gtest/gtest.h>

namespace {

using scoreview::LineStatus;

// Reads report lines from bytes in memory and compares the pieces with those expected for each
// kind of line end and length. This helper collects pieces until the reader reports something
// other than a line. Its text starts as "stale", so the check for "" proves that the reader clears
// it at the end, and one more read must report the end again.
std::vector<std::string> AllLines(std::string_view bytes) {
  files::TextFile file = files::TextFile::FromBytes(bytes);
  std::vector<std::string> lines;
  std::string text = "stale";
  while (scoreview::ReadReportLine(file, text) == LineStatus::kLineRead) lines.push_back(text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(scoreview::ReadReportLine(file, text), LineStatus::kEndOfFile);
  return lines;
}

TEST(ReadReportLine, TakesPiecesOfAtMost199Characters) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The limit lies between these two: 198 characters are read together with their line end, while
  // 199 fill a piece and leave the CR LF to come back as an empty line.
  const std::string a198(198, 'a');
  const std::string a199(199, 'a');
  const Case cases[] = {
      {"CR LF line ends", "one\r\ntwo\r\n", {"one", "two"}},
      {"empty lines stay", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"last line without an end", "one\r\ntwo", {"one", "two"}},
      {"empty file", "", {}},
      {"198 characters whole", a198 + "\r\n", {a198}},
      {"199 characters, then the line end alone", a199 + "\r\n", {a199, ""}},
      {"250 characters in two pieces",
       a199 + std::string(51, 'b') + "\r\n",
       {a199, std::string(51, 'b')}},
      {"450 characters in three pieces",
       a199 + a199 + std::string(52, 'c') + "\n",
       {a199, a199, std::string(52, 'c')}},
      {"a CR alone stays in the text", "a\rb\r\n", {"a\rb"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllLines(c.bytes), c.lines) << c.name;
}

}  // namespace
