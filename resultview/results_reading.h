// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "resultview/result_line.h"
#include "resultview/results_load.h"
#include "resultview/results_state.h"
#include "ui/line_list.h"

namespace resultview {

// The result files in the order a load reads them.
enum class ResultFile { kTitle, kDetail, kSummary };

// How far a load has got: written by the loading thread, read by the
// window's for its status line.
struct LoadProgress {
  std::atomic<ResultFile> file = ResultFile::kTitle;
  // While the file's bytes are read.
  std::atomic<std::uint64_t> bytes_in_file = 0;
  std::atomic<std::uint64_t> bytes_read = 0;
  // Then while its lines are cut into entries.
  std::atomic<std::size_t> pieces_read = 0;
  // Nought until the file is read and its pieces counted.
  std::atomic<std::size_t> pieces_in_file = 0;
};

// What the views show, read off the window's thread: the files' texts, and
// the detail entries as pieces of the detail file's text, in their bands.
struct ResultViews {
  // One sentence for each file that could not be read, or shown whole.
  std::vector<std::string> problems;
  // In "tmp_res" mode, as the title file holds them; none when unreadable.
  std::optional<TitleLines> titles;
  // The detail file's text, which its entries share; none when unreadable.
  std::optional<files::TextFile> detail;
  std::array<ui::HostLines, kDetailBands> bands;
  std::size_t detail_pieces = 0;
  // The summary file's text, and the memo's text made of it (UTF-8).
  std::optional<files::TextFile> summary;
  std::string summary_entries;
  // Stopped before its end: nothing of it is to be shown.
  bool stopped = false;
};

// Reads the files `state` names for the views. Once `stop` is set, returns
// at the next entry, marked stopped.
ResultViews ReadResultViews(const ResultsState& state, LoadProgress& progress,
                            const std::atomic<bool>& stop);

}  // namespace resultview
