// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <ostream>

namespace ui {

// What a program says about itself on --help, in the shape help2man reads:
// the man pages are made from this text, so it is their one source.
struct ProgramInfo {
  const char* name;
  // After "Usage: NAME".
  const char* arguments;
  // One paragraph: what the window shows.
  const char* description;
  // Sections of their own ("Mode words:", "Files read from the working
  // directory:"), each a heading line and indented lines, separated by an
  // empty line.
  const char* sections;
};

// Answers a first argument of exactly "--help" or "--version" on `out` and
// returns the exit code; any other command line is the program's own and
// gives nothing. Runs before the application object exists, so it needs no
// display.
std::optional<int> AnswerInfoRequest(int argc, const char* const* argv, const ProgramInfo& info,
                                     std::ostream& out);

}  // namespace ui
