#include "scoreview/report_save.h"

#include <string_view>

#include "scoreview/report_layout.h"
#include "scoreview/report_line.h"
#include "files/atomic_file.h"
#include "files/error.h"
#include "files/text_file.h"

namespace report_viewer {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}  // namespace

void CopyReportFile(const std::filesystem::path& source, std::string& saved, CopyMode mode) {
  platform::TextFile file = platform::TextFile::Open(source);
  if (mode == CopyMode::kReplace) saved.clear();
  if (mode == CopyMode::kAppend) saved += kLineEnd;
  std::string text;
  while (ReadReportLine(file, text) == LineStatus::kLineRead) {
    saved += text.empty() ? std::string_view(" ") : std::string_view(text);
    saved += kLineEnd;
  }
}

void SaveReports(const std::filesystem::path& folder, const std::filesystem::path& destination) {
  platform::RefuseToReplaceShownFile(
      destination, {folder / kTitleFile, folder / kDetailFile, folder / kSummaryFile});
  std::string saved;
  CopyReportFile(folder / kDetailFile, saved, CopyMode::kReplace);
  CopyReportFile(folder / kSummaryFile, saved, CopyMode::kAppend);
  platform::WriteFileAtomically(destination, saved);
}

}  // namespace report_viewer
