// SPDX-License-Identifier: MIT
#include "scoreview/report_load.h"

#include <utility>

#include "files/codepage.h"
#include "files/error.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_line.h"

namespace scoreview {

namespace {
// A file that cannot be read is shown as an empty one, so the rules for short
// files decide what the grids hold; the reason is kept for the user.
files::TextReader OpenOrEmpty(const std::filesystem::path& path,
                              std::vector<std::string>& unreadable_files) {
  try {
    return files::TextReader(path);
  } catch (const files::Error& error) {
    unreadable_files.emplace_back(error.what());
    return files::TextReader();
  }
}

std::string NextLine(files::TextReader& file) {
  std::string text;
  ReadReportLine(file, text);
  return text;
}

// Hands the record's cells over without keeping them.
void TakeCells(const std::vector<std::string>& cells, const TakeRow& take) {
  std::vector<std::string_view> views(cells.begin(), cells.end());
  take(views);
}
}  // namespace

ReportReading::ReportReading(std::filesystem::path folder) : folder_(std::move(folder)) {}

void ReportReading::ReadTitles() {
  files::TextReader title = OpenOrEmpty(folder_ / kTitleFile, contents_.unreadable_files);
  contents_.report_title = files::DecodeToUtf8(NextLine(title));
  detail_ = OpenOrEmpty(folder_ / kDetailFile, contents_.unreadable_files);
  for (int line = 0; line < kDetailLinesAhead; ++line) NextLine(detail_);
}

// The first record decides the hazard-score column of both grids, so the
// summary's head is read then: the window shows every heading while the
// rest of the report is still being read.
void ReportReading::ReadSummaryHead() {
  headings_known_ = true;
  contents_.report_headings =
      HeadingRow({}, kDetailColumns, kDetailHazardColumn, contents_.has_hazard_scores);
  summary_ = OpenOrEmpty(folder_ / kSummaryFile, contents_.unreadable_files);
  contents_.summary_title = files::DecodeToUtf8(NextLine(summary_));
  NextLine(summary_);
  NextLine(summary_);
  const std::string heading_line = NextLine(summary_);
  // Without the line below the headings the file holds no usable heading line.
  summary_head_complete_ = ReadReportLine(summary_, record_) == LineStatus::kLineRead;
  contents_.summary_headings =
      HeadingRow(summary_head_complete_ ? heading_line : std::string(), kSummaryColumns,
                 kSummaryHazardColumn, contents_.has_hazard_scores);
}

bool ReportReading::Step(std::size_t rows, const TakeRow& report_row, const TakeRow& summary_row) {
  if (stage_ == Stage::kTitles) {
    ReadTitles();
    stage_ = Stage::kReport;
  }
  std::size_t taken = 0;
  while (stage_ == Stage::kReport && taken < rows) {
    if (ReadReportLine(detail_, record_) != LineStatus::kLineRead) {
      if (!headings_known_) ReadSummaryHead();
      stage_ = summary_head_complete_ ? Stage::kSummary : Stage::kDone;
      break;
    }
    const std::vector<std::string> cells = CutColumns(record_, kDetailColumns);
    if (!headings_known_) {
      contents_.has_hazard_scores = !cells[kDetailHazardColumn].empty();
      ReadSummaryHead();
    }
    TakeCells(cells, report_row);
    ++taken;
  }
  while (stage_ == Stage::kSummary && taken < rows) {
    if (ReadReportLine(summary_, record_) != LineStatus::kLineRead) {
      stage_ = Stage::kDone;
      break;
    }
    TakeCells(CutColumns(record_, kSummaryColumns), summary_row);
    ++taken;
  }
  return stage_ != Stage::kDone;
}

ReportContents ReadReports(const std::filesystem::path& folder) {
  ReportReading reading(folder);
  std::vector<std::vector<std::string>> report_rows;
  std::vector<std::vector<std::string>> summary_rows;
  const auto keep = [](std::vector<std::vector<std::string>>& rows) {
    return [&rows](std::span<const std::string_view> cells) {
      rows.emplace_back(cells.begin(), cells.end());
    };
  };
  constexpr std::size_t kRowsAStep = 4096;
  while (reading.Step(kRowsAStep, keep(report_rows), keep(summary_rows))) {
  }
  ReportContents contents = reading.Contents();
  contents.report_rows = std::move(report_rows);
  contents.summary_rows = std::move(summary_rows);
  return contents;
}

}  // namespace scoreview
