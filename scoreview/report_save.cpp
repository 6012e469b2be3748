// SPDX-License-Identifier: MIT
#include "scoreview/report_save.h"

#include <string_view>

#include "files/atomic_file.h"
#include "files/error.h"
#include "files/text_file.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_line.h"

namespace scoreview {

namespace {
// Joins the detailed report and the summary into one text in memory and writes the destination
// only after both were read, so a report file that cannot be read leaves the destination as it
// was.
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void CopyReportFile(const std::filesystem::path& source, std::string& saved, CopyMode mode) {
  // Opened before `saved` is touched, so a failed open leaves the text gathered so far intact.
  files::TextFile file = files::TextFile::Open(source);
  if (mode == CopyMode::kReplace) saved.clear();
  if (mode == CopyMode::kAppend) saved += kLineEnd;
  std::string text;
  while (ReadReportLine(file, text) == LineStatus::kLineRead) {
    // Each piece gets its own line end: a line of 450 characters arrives as 199, 199 and 52 and is
    // saved as three lines.
    saved += text.empty() ? std::string_view(" ") : std::string_view(text);
    saved += kLineEnd;
  }
}

void SaveReports(const std::filesystem::path& folder, const std::filesystem::path& destination) {
  files::RefuseToReplaceShownFile(
      destination, {folder / kTitleFile, folder / kDetailFile, folder / kSummaryFile});
  std::string saved;
  CopyReportFile(folder / kDetailFile, saved, CopyMode::kReplace);
  CopyReportFile(folder / kSummaryFile, saved, CopyMode::kAppend);
  files::WriteFileAtomically(destination, saved);
}

}  // namespace scoreview
