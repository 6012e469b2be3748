// SPDX-License-Identifier: MIT
#include "resultview/results_save.h"

#include <optional>
#include <string_view>

#include "files/atomic_file.h"
#include "files/error.h"

namespace resultview {

namespace {
// Composes a saved copy whole in memory before the target is written, so a source that fails to
// open leaves the target untouched. CopyReport checks the target and opens the sources;
// ComposeCopy then pulls lines through ReadRawLine and gives each its new ending through
// AppendLine.
constexpr std::string_view kSavedLineEnd = "\r\n";
constexpr std::string_view kBlankLine = " ";
constexpr int kTitleLines = 2;

void AppendLine(std::string& copy, std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  copy += line;
  copy += kSavedLineEnd;
}
}  // namespace

RawLine ReadRawLine(files::TextFile& file) {
  RawLine line;
  for (int c = file.GetChar(); c != -1; c = file.GetChar()) {
    line.text.push_back(static_cast<char>(c));
    if (c == '\n') return line;
  }
  line.at_end = true;
  return line;
}

std::string ComposeCopy(files::TextFile& source, files::TextFile* title_file) {
  std::string copy;
  if (title_file != nullptr) {
    // A title file of one line still yields two, the second one empty, so the report starts at the
    // same line.
    for (int i = 0; i < kTitleLines; ++i) AppendLine(copy, ReadRawLine(*title_file).text);
    AppendLine(copy, kBlankLine);
  }
  for (;;) {
    const RawLine line = ReadRawLine(source);
    // A last line without a line feed arrives with `at_end` set and is still saved; after a final
    // line feed the last read is empty and adds nothing.
    if (!line.text.empty()) AppendLine(copy, line.text);
    if (line.at_end) return copy;
  }
}

void CopyReport(const ResultsState& state, const std::filesystem::path& source,
                const std::filesystem::path& target, bool with_titles) {
  files::RefuseToReplaceShownFile(target, {state.DetailPath, state.SummaryPath, state.TitlePath});
  files::TextFile source_file = OpenResultFile(source);
  std::optional<files::TextFile> title_file;
  if (with_titles && state.RunMode == Mode::kTmpRes) {
    title_file = files::TextFile::Open(state.TitlePath);
  }
  files::WriteFileAtomically(target, ComposeCopy(source_file, title_file ? &*title_file : nullptr));
}

}  // namespace resultview
