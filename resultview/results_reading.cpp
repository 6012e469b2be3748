// SPDX-License-Identifier: MIT
#include "resultview/results_reading.h"

#include <new>
#include <string_view>

#include "files/codepage.h"
#include "files/error.h"
#include "files/message_text.h"

namespace resultview {

namespace {
// How often the count the status line shows is brought up to date.
constexpr std::size_t kProgressEvery = 4096;

// A file the views cannot read is reported and shown empty. An empty path
// was reported already, with the name file that should have named it.
std::optional<files::TextFile> OpenForView(const std::filesystem::path& path,
                                           std::vector<std::string>& problems,
                                           LoadProgress& progress, const std::atomic<bool>& stop) {
  if (path.empty()) return std::nullopt;
  try {
    return files::TextFile::Open(path, {&progress.bytes_in_file, &progress.bytes_read, &stop});
  } catch (const files::Error& error) {
    problems.emplace_back(error.what());
    return std::nullopt;
  }
}

// Running out of memory while a file is put on view leaves what was read
// of it, and a sentence for the user; the other views are still filled.
template <typename Read>
void ReadOrReport(const std::filesystem::path& path, std::vector<std::string>& problems,
                  Read read) {
  try {
    read();
  } catch (const std::bad_alloc&) {
    problems.push_back("There is not enough memory to show " + files::Printable(path.string()) +
                       "; only its beginning, if anything, is shown.");
  }
}

void ReadDetails(ResultViews& views, const std::filesystem::path& path, LoadProgress& progress,
                 const std::atomic<bool>& stop) {
  views.detail = OpenForView(path, views.problems, progress, stop);
  if (!views.detail) return;
  // The lists keep pieces of the file's text, not copies: a million lines
  // then cost little more than the file.
  const std::shared_ptr<const std::string>& text = views.detail->SharedText();
  progress.pieces_in_file = CountPieces(*text);
  for (ui::HostLines& band : views.bands) band = ui::HostLines(text);
  files::TextFile reader = *views.detail;
  views.detail_pieces = ForEachEntry(
      reader,
      [&](const Entry& entry) {
        if (entry.n % kProgressEvery == 0) progress.pieces_read = entry.n;
        if (entry.begin == kAtEnd) return;
        const std::string_view piece =
            std::string_view(*text).substr(entry.begin, entry.text.size());
        views.bands[static_cast<std::size_t>(DetailBand(entry.n))].Add(entry.begin, piece.size(),
                                                                       IsPageBreak(piece));
      },
      &stop);
}

void ReadSummary(ResultViews& views, const std::filesystem::path& path, LoadProgress& progress,
                 const std::atomic<bool>& stop) {
  views.summary = OpenForView(path, views.problems, progress, stop);
  if (!views.summary) return;
  progress.pieces_in_file = CountPieces(views.summary->Text());
  files::TextFile reader = *views.summary;
  views.summary_entries = files::DecodeToUtf8(SummaryText(reader));
}

ResultViews ReadViews(const ResultsState& state, LoadProgress& progress,
                      const std::atomic<bool>& stop) {
  ResultViews views;
  const auto begin = [&](ResultFile file) {
    progress.bytes_in_file = 0;
    progress.bytes_read = 0;
    progress.pieces_in_file = 0;
    progress.pieces_read = 0;
    progress.file = file;
    views.stopped = stop;
    return !views.stopped;
  };
  if (state.RunMode == Mode::kTmpRes && begin(ResultFile::kTitle)) {
    ReadOrReport(state.TitlePath, views.problems, [&] {
      std::optional<files::TextFile> title_file =
          OpenForView(state.TitlePath, views.problems, progress, stop);
      if (title_file) views.titles = ReadTitleLines(*title_file);
    });
  }
  if (begin(ResultFile::kDetail)) {
    ReadOrReport(state.DetailPath, views.problems,
                 [&] { ReadDetails(views, state.DetailPath, progress, stop); });
  }
  if (begin(ResultFile::kSummary)) {
    ReadOrReport(state.SummaryPath, views.problems,
                 [&] { ReadSummary(views, state.SummaryPath, progress, stop); });
  }
  views.stopped = stop;
  return views;
}

}  // namespace

ResultViews ReadResultViews(const ResultsState& state, LoadProgress& progress,
                            const std::atomic<bool>& stop) {
  try {
    return ReadViews(state, progress, stop);
  } catch (const files::ReadStopped&) {
    ResultViews views;
    views.stopped = true;
    return views;
  }
}

}  // namespace resultview
