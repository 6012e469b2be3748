#include "scoreview/report_load.h"

#include "files/codepage.h"
#include "files/error.h"
#include "files/text_file.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_line.h"

namespace report_viewer {

namespace {
// A file that cannot be read is shown as an empty one, so the rules for short
// files decide what the grids hold; the reason is kept for the user.
platform::TextFile OpenOrEmpty(const std::filesystem::path& path,
                               std::vector<std::string>& unreadable_files) {
  try {
    return platform::TextFile::Open(path);
  } catch (const platform::Error& error) {
    unreadable_files.emplace_back(error.what());
    return platform::TextFile::FromBytes({});
  }
}

std::string NextLine(platform::TextFile& file) {
  std::string text;
  ReadReportLine(file, text);
  return text;
}
}  // namespace

ReportContents ReadReports(const std::filesystem::path& folder) {
  ReportContents contents;

  platform::TextFile title = OpenOrEmpty(folder / kTitleFile, contents.unreadable_files);
  contents.report_title = platform::DecodeToUtf8(NextLine(title));

  platform::TextFile detail = OpenOrEmpty(folder / kDetailFile, contents.unreadable_files);
  for (int line = 0; line < kDetailLinesAhead; ++line) NextLine(detail);
  std::string record;
  while (ReadReportLine(detail, record) == LineStatus::kLineRead) {
    contents.report_rows.push_back(CutColumns(record, kDetailColumns));
  }
  contents.has_hazard_scores =
      !contents.report_rows.empty() && !contents.report_rows.front()[kDetailHazardColumn].empty();
  contents.report_headings =
      HeadingRow({}, kDetailColumns, kDetailHazardColumn, contents.has_hazard_scores);

  platform::TextFile summary = OpenOrEmpty(folder / kSummaryFile, contents.unreadable_files);
  contents.summary_title = platform::DecodeToUtf8(NextLine(summary));
  NextLine(summary);
  NextLine(summary);
  const std::string heading_line = NextLine(summary);
  // Without the line below the headings the file holds no usable heading line.
  const bool complete_head = ReadReportLine(summary, record) == LineStatus::kLineRead;
  contents.summary_headings =
      HeadingRow(complete_head ? heading_line : std::string(), kSummaryColumns,
                 kSummaryHazardColumn, contents.has_hazard_scores);
  while (complete_head && ReadReportLine(summary, record) == LineStatus::kLineRead) {
    contents.summary_rows.push_back(CutColumns(record, kSummaryColumns));
  }
  return contents;
}

}  // namespace report_viewer
