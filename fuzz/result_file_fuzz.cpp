// SPDX-License-Identifier: MIT
// Any texts as resultview's detail, summary and title files (cut apart at
// NUL bytes): the entries of the three detail lists and of the summary, the
// title lines, and the saved copies; then the same texts as the files of a
// "tmp_res" folder: the copy saved into a file and both print jobs on the
// recording printer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_scratch.h"
#include "print/print_target.h"
#include "resultview/result_line.h"
#include "resultview/results_load.h"
#include "resultview/results_print.h"
#include "resultview/results_save.h"

namespace {

using fuzz::Check;
using resultview::kBandSize;
using resultview::kDetailBands;

constexpr std::size_t kPieceChars = 199;

void CheckEntry(std::string_view entry) {
  Check(entry.size() <= kPieceChars, "an entry is one piece at most");
  Check(entry.find('\n') == std::string_view::npos, "an entry holds no line end");
}

// The detail lists as resultview fills them: entry n on list n / 32,000, all
// from 64,000 on on the third, the tab of a list shown only when the list has
// entries.
void CheckDetailBands(files::TextFile file) {
  std::array<std::size_t, kDetailBands> listed{};
  std::size_t entries = 0;
  const std::size_t pieces = resultview::ForEachEntry(file, [&](const resultview::Entry& entry) {
    const std::size_t n = entry.n;
    Check(n == entries++, "entries are numbered in order");
    CheckEntry(entry.text);
    // The lists keep the piece of the file's text an entry stands at.
    if (entry.begin != resultview::kAtEnd) {
      std::string piece = file.Text().substr(entry.begin, entry.text.size());
      resultview::BlankFormFeed(piece);
      Check(piece == entry.text, "an entry is the piece of the text it stands at");
    }
    const int band = resultview::DetailBand(n);
    Check(band == static_cast<int>(std::min<std::size_t>(n / kBandSize, kDetailBands - 1)),
          "entry n is on list n / 32000, or on the last list");
    ++listed[static_cast<std::size_t>(band)];
  });
  Check(entries == pieces + 1, "the read that finds the end adds one entry");
  for (int band = 0; band < kDetailBands; ++band) {
    const std::size_t count = listed[static_cast<std::size_t>(band)];
    Check(band == kDetailBands - 1 || count <= kBandSize,
          "a list but the last holds 32000 entries at most");
    Check(resultview::BandShown(band, pieces) == (count > 0),
          "a list's tab shows when it has entries");
  }
}

// The summary view: every entry on a line of its own.
void CheckSummary(const files::TextFile& file) {
  files::TextFile counted = file;
  const std::size_t pieces = resultview::ForEachEntry(
      counted, [](const resultview::Entry& entry) { CheckEntry(entry.text); });
  files::TextFile shown = file;
  const std::string text = resultview::SummaryText(shown);
  Check(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == pieces,
        "the summary shows every entry on a line of its own");
}

// `text` with a line end after its last line, as a copy writes it.
std::string LinesEnded(std::string text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

// The first two lines of `text`, each ended; a line it lacks is empty.
std::string TwoLines(const std::string& text) {
  std::string lines;
  std::size_t at = 0;
  for (int line = 0; line < 2; ++line) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.append(text, at, end - at).push_back('\n');
    at = std::min(end + 1, text.size());
  }
  return lines;
}

// A copy is the source's text, read in text mode, with every line ended CR
// LF: read back in text mode, it gives that text again.
void CheckCopy(const files::TextFile& source, const files::TextFile* title) {
  files::TextFile source_reader = source;
  std::optional<files::TextFile> title_reader;
  if (title != nullptr) title_reader = *title;
  const std::string copy =
      resultview::ComposeCopy(source_reader, title_reader ? &*title_reader : nullptr);
  const std::string expected =
      (title != nullptr ? TwoLines(title->Text()) + " \n" : std::string()) +
      LinesEnded(source.Text());
  Check(files::TranslateTextMode(copy) == expected, "a copy reads back as its source");
  for (std::size_t at = copy.find('\n'); at != std::string::npos; at = copy.find('\n', at + 1)) {
    Check(at > 0 && copy[at - 1] == '\r', "every line of a copy ends CR LF");
  }
}

void CheckPrinted(const print::RecordingPrinter& printer, int jobs) {
  Check(!printer.Printing() && printer.JobsEnded() == jobs, "every job is ended");
  for (const print::RecordingPrinter::Page& page : printer.Pages()) {
    for (const print::RecordingPrinter::Text& text : page) {
      Check(text.x == 10, "printed lines start at the left margin");
      Check(text.y > 0 && text.y <= printer.PageHeight(), "printed lines lie inside the page");
      Check(text.text.find('\n') == std::string::npos, "a printed line holds no line end");
    }
  }
}

// The files as a "tmp_res" folder holds them: saved and printed as the
// buttons do, reading the files from disk.
void SaveAndPrintFiles(const std::vector<std::string_view>& parts, std::size_t choice) {
  const std::filesystem::path& dir = fuzz::ScratchDir();
  fuzz::WriteBytes(dir / "test.txt", parts[0]);
  fuzz::WriteBytes(dir / "summary.txt", parts[1]);
  fuzz::WriteBytes(dir / "dettitle.txt", parts[2]);
  std::vector<std::string> problems;
  const resultview::ResultsState state =
      resultview::FixResultPaths(resultview::Mode::kTmpRes, dir, problems);
  Check(problems.empty(), "the fixed names need no name file");

  const std::filesystem::path target = dir / "copy.txt";
  resultview::CopyReport(state, state.DetailPath, target, true);
  files::TextFile detail = files::TextFile::FromBytes(parts[0]);
  files::TextFile title = files::TextFile::FromBytes(parts[2]);
  Check(fuzz::ReadBytes(target) == resultview::ComposeCopy(detail, &title),
        "the saved copy holds the composed copy");

  constexpr int kDpi[] = {300, 600, 1200};
  const int dpi = kDpi[choice % 3];
  print::RecordingPrinter printer(dpi, dpi * 11);
  resultview::PrintSummary(printer, resultview::kPrintFont, state);
  resultview::PrintDetailed(printer, resultview::kPrintFont, state);
  CheckPrinted(printer, 2);
}

}  // namespace

// The first checks take the files from memory, at the speed of the loader
// alone; the files on disk follow for the saves and the prints.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<files::TextFile> files;
  for (const std::string_view part :
       fuzz::SplitParts({reinterpret_cast<const char*>(data), size}, 3)) {
    files.push_back(files::TextFile::FromBytes(part));
  }
  CheckDetailBands(files[0]);
  CheckSummary(files[1]);

  files::TextFile title = files[2];
  const resultview::TitleLines titles = resultview::ReadTitleLines(title);
  CheckEntry(titles.first);
  CheckEntry(titles.second);

  CheckCopy(files[0], &files[2]);
  CheckCopy(files[1], nullptr);

  SaveAndPrintFiles(fuzz::SplitParts({reinterpret_cast<const char*>(data), size}, 3), size);
  return 0;
}
