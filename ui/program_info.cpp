// SPDX-License-Identifier: MIT
#include "ui/program_info.h"

#include <string_view>

namespace ui {

// Answers only when the first argument is exactly one of two words, writing the text from the
// caller's ProgramInfo or the project macros; later arguments are not looked at.
std::optional<int> AnswerInfoRequest(int argc, const char* const* argv, const ProgramInfo& info,
                                     std::ostream& out) {
  // argv[1] is read only once argc shows it is there.
  if (argc < 2) return std::nullopt;
  const std::string_view word = argv[1];
  if (word == "--version") {
    // help2man puts the lines after the first in the man page's COPYRIGHT.
    out << info.name << ' ' << PROJECT_VERSION << '\n'
        << "Copyright (C) " << PROJECT_COPYRIGHT << "\n"
        << "This is free software, released under the MIT licence: you may use, copy,\n"
        << "change and pass it on as long as the copyright and licence notices stay\n"
        << "with it. There is NO WARRANTY, to the extent permitted by law.\n";
    return 0;
  }
  // "-h" or "--helpme" gives nothing, so 0 is returned only after a text was written.
  if (word != "--help") return std::nullopt;
  out << "Usage: " << info.name << ' ' << info.arguments << "\n"
      << info.description << "\n\n"
      << info.sections << "\n"
      << "Options:\n"
      << "  --help     display this help and exit\n"
      << "  --version  output version information and exit\n";
  return 0;
}

}  // namespace ui
