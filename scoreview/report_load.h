// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

// Reads the report files of `folder`, every record of both reports.
ReportContents ReadReports(const std::filesystem::path& folder);

}  // namespace scoreview
