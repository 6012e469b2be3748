// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"

namespace scoreview {

// What the window shows of a report folder: the report files cut into grid
// rows and decoded for display.
struct ReportContents {
  std::string report_title;
  std::vector<std::string> report_headings;
  std::vector<std::vector<std::string>> report_rows;
  // Decides the hazard-score column of both grids.
  bool has_hazard_scores = false;
  std::string summary_title;
  std::vector<std::string> summary_headings;
  std::vector<std::vector<std::string>> summary_rows;
  // One sentence for each report file that could not be read; such a file
  // was taken as empty.
  std::vector<std::string> unreadable_files;
};

// Takes one grid row's cells, decoded, as it is read.
using TakeRow = std::function<void(std::span<const std::string_view> cells)>;

// The reading of a report folder in steps, each file read a piece at a
// time from the disk: the rows go where the reader says as they are read,
// so that neither a whole file nor every cell of it is ever held.
class ReportReading {
 public:
  explicit ReportReading(std::filesystem::path folder);

  // Reads up to `rows` records, of the report and then of the summary,
  // handing each to `report_row` or `summary_row`. The first step reads the
  // titles. Returns false once everything is read.
  bool Step(std::size_t rows, const TakeRow& report_row, const TakeRow& summary_row);

  // Everything but the rows; the titles after the first step, the headings
  // once HeadingsKnown().
  const ReportContents& Contents() const { return contents_; }
  // True from the step that read the report's first record, or found none.
  bool HeadingsKnown() const { return headings_known_; }
  // How much of the report file, by far the largest, has been read.
  std::uint64_t ReportBytes() const { return detail_.BytesInFile(); }
  std::uint64_t ReportBytesRead() const { return detail_.BytesRead(); }

 private:
  enum class Stage { kTitles, kReport, kSummary, kDone };
  void ReadTitles();
  void ReadSummaryHead();

  std::filesystem::path folder_;
  Stage stage_ = Stage::kTitles;
  files::TextReader detail_;
  files::TextReader summary_;
  bool summary_head_complete_ = false;
  bool headings_known_ = false;
  std::string record_;
  ReportContents contents_;
};

// Reads the report files of `folder`, every record of both reports, rows
// kept.
ReportContents ReadReports(const std::filesystem::path& folder);

}  // namespace scoreview
