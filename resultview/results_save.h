// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "files/text_file.h"
#include "resultview/results_state.h"

namespace resultview {

// One line of a file, read character by character, its line end kept.
struct RawLine {
  std::string text;
  // The read stopped at the end of the file rather than after a line end.
  bool at_end = false;
};
RawLine ReadRawLine(files::TextFile& file);

// The saved text: the two title lines and a line of one blank when a title
// file is given, then every line of `source`. Each line is ended CR LF, the
// last one too when the source lacks it; the bytes are otherwise as read.
std::string ComposeCopy(files::TextFile& source, files::TextFile* title_file);

// Copies the result file `source` to `target`, replacing it whole; led by
// the title lines when `with_titles` is set in "tmp_res" mode. Throws
// files::Error, writing nothing, when `target` is the detail, summary or
// title file of `state`, under any name.
void CopyReport(const ResultsState& state, const std::filesystem::path& source,
                const std::filesystem::path& target, bool with_titles);

}  // namespace resultview
