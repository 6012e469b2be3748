// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "tablescope/stored_values.h"
#include "ui/export_text.h"

namespace tablescope {

// The CSV of what the table at `file` stores (RFC 4180, UTF-8, CR LF):
// the `headings` of `columns` first, then for each of `rows` (the records'
// places among the rows the grid holds, 0 first, in the order shown) the
// stored values of `columns` (numbers as written, dates as YYYY-MM-DD,
// blank fields empty). Reads the file once, off the window's thread;
// throws files::Error naming the file when it holds fewer records than
// the rows need.
void WriteStoredCsv(const StoredTable& stored, const std::filesystem::path& file,
                    std::span<const int> columns, std::span<const std::string> headings,
                    std::span<const std::uint32_t> rows, ui::ExportOut& out,
                    ui::Progress& progress);

}  // namespace tablescope
