// SPDX-License-Identifier: MIT
#include "ui/program_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Passes argument lists to ui::AnswerInfoRequest, which writes help or version text built from
// kInfo to a stream. It returns 0 when it has answered and nullopt when the arguments are not such
// a request.
const ui::ProgramInfo kInfo{"viewer", "[WORD]", "Shows things.", "Mode words:\n  word  a word\n"};

TEST(ProgramInfo, OnlyAFirstArgumentOfHelpOrVersionIsAnswered) {
  struct Case {
    std::vector<const char*> argv;
    std::optional<int> answer;
    std::string starts;
  };
  // Only the argument right after the program name counts, in exact case: "--help word" is
  // answered, "word --help" and "--HELP" are not.
  const Case cases[] = {
      {{"viewer", "--help"}, 0, "Usage: viewer [WORD]\nShows things.\n\nMode words:\n"},
      {{"viewer", "--help", "word"}, 0, "Usage: viewer"},
      {{"viewer", "--version"}, 0, "viewer "},
      {{"viewer"}, std::nullopt, ""},
      {{"viewer", "word"}, std::nullopt, ""},
      {{"viewer", "word", "--help"}, std::nullopt, ""},
      {{"viewer", "--HELP"}, std::nullopt, ""},
      {{"viewer", "-h"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    // Unlike main's argv, the vector has no null at its end, so the count alone bounds the
    // arguments.
    const std::optional<int> answer =
        ui::AnswerInfoRequest(static_cast<int>(c.argv.size()), c.argv.data(), kInfo, out);
    EXPECT_EQ(answer, c.answer) << c.argv.back();
    EXPECT_EQ(out.str().substr(0, c.starts.size()), c.starts) << c.argv.back();
    // An empty prefix matches any output, so silence has to be checked on its own.
    if (!c.answer) {
      EXPECT_TRUE(out.str().empty());
    }
  }
}

TEST(ProgramInfo, VersionNamesTheLicenceAndTheCopyrightHolder) {
  const char* argv[] = {"viewer", "--version"};
  std::ostringstream out;
  ui::AnswerInfoRequest(2, argv, kInfo, out);
  const std::string text = out.str();
  EXPECT_EQ(text.substr(0, 7), "viewer ");
  EXPECT_NE(text.find("\nCopyright (C) "), std::string::npos) << text;
  EXPECT_NE(text.find("MIT licence"), std::string::npos) << text;
  EXPECT_NE(text.find("NO WARRANTY"), std::string::npos) << text;
}

TEST(ProgramInfo, HelpEndsWithTheOptionsHelp2manReads) {
  const char* argv[] = {"viewer", "--help"};
  std::ostringstream out;
  ui::AnswerInfoRequest(2, argv, kInfo, out);
  // The newline in the pattern ties the heading and the option to the start of their lines.
  EXPECT_NE(out.str().find("\nOptions:\n  --help "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\n  --version "), std::string::npos) << out.str();
}

}  // namespace
