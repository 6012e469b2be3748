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

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_scratch.h"
#include "resultview/result_line.h"
#include "resultview/results_load.h"
#include "resultview/results_print.h"
#include "resultview/results_save.h"
#include "print/print_target.h"
#include "files/text_file.h"

namespace {

using fuzz::Check;
using results_viewer::kBandSize;
using results_viewer::kDetailBands;

constexpr std::size_t kPieceChars = 199;

void CheckEntry(std::string_view entry) {
  Check(entry.size() <= kPieceChars, "an entry is one piece at most");
  Check(entry.find('\n') == std::string_view::npos, "an entry holds no line end");
}

// The detail lists as resultview fills them: entry n on list n / 32,000, all
// from 64,000 on on the third, the tab of a list shown only when the list has
// entries.
void CheckDetailBands(platform::TextFile file) {
  std::array<std::size_t, kDetailBands> listed{};
  std::size_t entries = 0;
  const std::size_t pieces =
      results_viewer::ForEachEntry(file, [&](std::size_t n, std::string_view entry) {
        Check(n == entries++, "entries are numbered in order");
        CheckEntry(entry);
        const int band = results_viewer::DetailBand(n);
        Check(band == static_cast<int>(std::min<std::size_t>(n / kBandSize, kDetailBands - 1)),
              "entry n is on list n / 32000, or on the last list");
        ++listed[static_cast<std::size_t>(band)];
      });
  Check(entries == pieces + 1, "the read that finds the end adds one entry");
  for (int band = 0; band < kDetailBands; ++band) {
    const std::size_t count = listed[static_cast<std::size_t>(band)];
    Check(band == kDetailBands - 1 || count <= kBandSize,
          "a list but the last holds 32000 entries at most");
    Check(results_viewer::BandShown(band, pieces) == (count > 0),
          "a list's tab shows when it has entries");
  }
}

// The summary view: every entry on a line of its own.
void CheckSummary(const platform::TextFile& file) {
  platform::TextFile counted = file;
  const std::size_t pieces = results_viewer::ForEachEntry(
      counted, [](std::size_t, std::string_view entry) { CheckEntry(entry); });
  platform::TextFile shown = file;
  const std::string text = results_viewer::SummaryText(shown);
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
void CheckCopy(const platform::TextFile& source, const platform::TextFile* title) {
  platform::TextFile source_reader = source;
  std::optional<platform::TextFile> title_reader;
  if (title != nullptr) title_reader = *title;
  const std::string copy =
      results_viewer::ComposeCopy(source_reader, title_reader ? &*title_reader : nullptr);
  const std::string expected =
      (title != nullptr ? TwoLines(title->Text()) + " \n" : std::string()) +
      LinesEnded(source.Text());
  Check(platform::TranslateTextMode(copy) == expected, "a copy reads back as its source");
  for (std::size_t at = copy.find('\n'); at != std::string::npos; at = copy.find('\n', at + 1)) {
    Check(at > 0 && copy[at - 1] == '\r', "every line of a copy ends CR LF");
  }
}

void CheckPrinted(const platform::RecordingPrinter& printer, int jobs) {
  Check(!printer.Printing() && printer.JobsEnded() == jobs, "every job is ended");
  for (const platform::RecordingPrinter::Page& page : printer.Pages()) {
    for (const platform::RecordingPrinter::Text& text : page) {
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
  const results_viewer::ResultsState state =
      results_viewer::FixResultPaths(results_viewer::Mode::kTmpRes, dir, problems);
  Check(problems.empty(), "the fixed names need no name file");

  const std::filesystem::path target = dir / "copy.txt";
  results_viewer::CopyReport(state, state.DetailPath, target, true);
  platform::TextFile detail = platform::TextFile::FromBytes(parts[0]);
  platform::TextFile title = platform::TextFile::FromBytes(parts[2]);
  Check(fuzz::ReadBytes(target) == results_viewer::ComposeCopy(detail, &title),
        "the saved copy holds the composed copy");

  constexpr int kDpi[] = {300, 600, 1200};
  const int dpi = kDpi[choice % 3];
  platform::RecordingPrinter printer(dpi, dpi * 11);
  results_viewer::PrintSummary(printer, results_viewer::kPrintFont, state);
  results_viewer::PrintDetailed(printer, results_viewer::kPrintFont, state);
  CheckPrinted(printer, 2);
}

}  // namespace

// The first checks take the files from memory, at the speed of the loader
// alone; the files on disk follow for the saves and the prints.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<platform::TextFile> files;
  for (const std::string_view part :
       fuzz::SplitParts({reinterpret_cast<const char*>(data), size}, 3)) {
    files.push_back(platform::TextFile::FromBytes(part));
  }
  CheckDetailBands(files[0]);
  CheckSummary(files[1]);

  platform::TextFile title = files[2];
  const results_viewer::TitleLines titles = results_viewer::ReadTitleLines(title);
  CheckEntry(titles.first);
  CheckEntry(titles.second);

  CheckCopy(files[0], &files[2]);
  CheckCopy(files[1], nullptr);

  SaveAndPrintFiles(fuzz::SplitParts({reinterpret_cast<const char*>(data), size}, 3), size);
  return 0;
}
