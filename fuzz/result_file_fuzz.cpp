// Any texts as resultview's detail, summary and title files (cut apart at
// NUL bytes): the entries of the three detail lists and of the summary, the
// title lines, and the saved copies.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_scratch.h"
#include "text/text_file.h"
#include "results_viewer/result_line.h"
#include "results_viewer/results_load.h"
#include "results_viewer/results_save.h"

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

}  // namespace

// The files are taken from memory: reading a file whole is the name-file and
// report targets' part, and this one runs at the speed of the loader alone.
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
  return 0;
}
