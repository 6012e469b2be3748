// SPDX-License-Identifier: MIT
#include "scoreview/report_load.h"

#include "files/codepage.h"
#include "files/error.h"
#include "files/text_file.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_line.h"

namespace scoreview {

namespace {
// A file that cannot be read is shown as an empty one, so the rules for short
// files decide what the grids hold; the reason is kept for the user.
files::TextFile OpenOrEmpty(const std::filesystem::path& path,
                            std::vector<std::string>& unreadable_files) {
  try {
    return files::TextFile::Open(path);
  } catch (const files::Error& error) {
    unreadable_files.emplace_back(error.what());
    return files::TextFile::FromBytes({});
  }
}

std::string NextLine(files::TextFile& file) {
  std::string text;
  ReadReportLine(file, text);
  return text;
}
}  // namespace

ReportContents ReadReports(const std::filesystem::path& folder) {
  ReportContents contents;

  files::TextFile title = OpenOrEmpty(folder / kTitleFile, contents.unreadable_files);
  contents.report_title = files::DecodeToUtf8(NextLine(title));

  files::TextFile detail = OpenOrEmpty(folder / kDetailFile, contents.unreadable_files);
  for (int line = 0; line < kDetailLinesAhead; ++line) NextLine(detail);
  std::string record;
  while (ReadReportLine(detail, record) == LineStatus::kLineRead) {
    contents.report_rows.push_back(CutColumns(record, kDetailColumns));
  }
  contents.has_hazard_scores =
      !contents.report_rows.empty() && !contents.report_rows.front()[kDetailHazardColumn].empty();
  contents.report_headings =
      HeadingRow({}, kDetailColumns, kDetailHazardColumn, contents.has_hazard_scores);

  files::TextFile summary = OpenOrEmpty(folder / kSummaryFile, contents.unreadable_files);
  contents.summary_title = files::DecodeToUtf8(NextLine(summary));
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

}  // namespace scoreview
