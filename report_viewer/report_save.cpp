#include "report_viewer/report_save.h"

#include <string_view>
#include <system_error>

#include "text/atomic_file.h"
#include "text/error.h"
#include "text/text_file.h"
#include "report_viewer/report_layout.h"
#include "report_viewer/report_line.h"

namespace report_viewer {

namespace {
constexpr std::string_view kLineEnd = "\r\n";

// The same file by another spelling of its path or through a link counts too.
bool LeadsTo(const std::filesystem::path& chosen, const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::equivalent(chosen, file, error)) return true;
  const std::filesystem::path chosen_path = std::filesystem::weakly_canonical(chosen, error);
  if (error) return false;
  const std::filesystem::path file_path = std::filesystem::weakly_canonical(file, error);
  return !error && chosen_path == file_path;
}

// Replacing a file the window shows would leave the window, the next print
// and the next save out of step with what the host wrote.
void RefuseReportFile(const std::filesystem::path& folder,
                      const std::filesystem::path& destination) {
  for (const std::string_view name : {kTitleFile, kDetailFile, kSummaryFile}) {
    if (LeadsTo(destination, folder / name)) {
      throw platform::Error(std::string(name) +
                            " is one of the report files shown here; choose another name.");
    }
  }
}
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
  RefuseReportFile(folder, destination);
  std::string saved;
  CopyReportFile(folder / kDetailFile, saved, CopyMode::kReplace);
  CopyReportFile(folder / kSummaryFile, saved, CopyMode::kAppend);
  platform::WriteFileAtomically(destination, saved);
}

}  // namespace report_viewer
