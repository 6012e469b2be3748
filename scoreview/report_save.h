// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace scoreview {

enum class CopyMode {
  kReplace,  // the copy starts the saved text
  kAppend,   // the copy follows an empty line after what is there
};

// Adds every line of the report file at `source` to `saved`, as the host's
// text mode writes it: CR LF after each, an empty line written as one blank,
// bytes otherwise as read. Throws files::Error naming an unreadable file.
void CopyReportFile(const std::filesystem::path& source, std::string& saved, CopyMode mode);

// Saves the detailed report and the summary of `folder` into `destination`,
// replacing it whole. A destination that is one of the report files of
// `folder` is refused with files::Error, and nothing is written.
void SaveReports(const std::filesystem::path& folder, const std::filesystem::path& destination);

}  // namespace scoreview
