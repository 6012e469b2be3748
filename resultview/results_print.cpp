// SPDX-License-Identifier: MIT
#include "resultview/results_print.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "files/error.h"

namespace resultview {

namespace {
constexpr int kLeftMargin = 10;
constexpr int kPageLimit = 72;
// A new page goes on below this position; the title lines take 2 and 3.
constexpr int kPositionBeforeText = 2;
constexpr int kFirstTitlePosition = 2;
constexpr int kSecondTitlePosition = 3;
// The lowest last position that leaves room for a line below the titles.
constexpr int kSmallestLastPosition = kSecondTitlePosition + 1;

// Where the layout of a report file goes: onto the printer, or into the
// measure taken before a job begins.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // An empty piece takes its position and draws nothing.
  virtual void Draw(int position, std::string_view text) = 0;
  virtual void NewPage() = 0;
};

class PageWriter : public PageSink {
 public:
  PageWriter(print::PrintTarget& printer, int line_height)
      : printer_(printer), line_height_(line_height) {}

  void Draw(int position, std::string_view text) override {
    if (text.empty()) return;
    printer_.TextOut(kLeftMargin, position * line_height_, text);
    page_has_text_ = true;
  }
  void NewPage() override {
    printer_.NewPage();
    page_has_text_ = false;
  }
  bool PageHasText() const { return page_has_text_; }

 private:
  print::PrintTarget& printer_;
  int line_height_;
  bool page_has_text_ = false;
};

// The text that reaches furthest right in the printer's current font.
class WidestText : public PageSink {
 public:
  explicit WidestText(const print::PrintTarget& printer) : printer_(printer) {}

  void Draw(int, std::string_view text) override {
    const int width = printer_.TextWidth(text);
    if (width <= width_) return;
    width_ = width;
    text_ = text;
  }
  void NewPage() override {}
  const std::string& Text() const { return text_; }

 private:
  const print::PrintTarget& printer_;
  int width_ = 0;
  std::string text_;
};

// The host's page rules: pages break at its form feeds and after
// `last_position`; a form feed followed by a record draws the record first
// on the new page.
void LayOut(PageSink& page, files::TextFile& file, const TitleLines* titles, int last_position) {
  int position = 1;
  if (titles != nullptr) {
    page.Draw(kFirstTitlePosition, titles->first);
    page.Draw(kSecondTitlePosition, titles->second);
    position = kSecondTitlePosition;
  }
  std::string piece;
  while (ReadTextLine(piece, file) == ReadStatus::kMore) {
    ++position;
    if (IsPageBreak(piece)) {
      page.NewPage();
      position = kPositionBeforeText;
      if (!PageBreakHoldsText(piece)) continue;
      ++position;
      BlankFormFeed(piece);
    }
    page.Draw(position, piece);
    if (position >= last_position) {
      page.NewPage();
      position = kPositionBeforeText;
    }
  }
}

// A copy of a held file shares its text and reads it from its beginning.
files::TextFile HeldOrRead(const std::optional<files::TextFile>& held,
                           const std::filesystem::path& path) {
  return held ? *held : OpenResultFile(path);
}

void RunJob(print::PrintTarget& printer, const std::function<void()>& draw) {
  printer.BeginDoc();
  try {
    draw();
  } catch (...) {
    printer.Abort();
    throw;
  }
  printer.EndDoc();
}
}  // namespace

int LineHeight(const print::PrintTarget& printer) {
  const int font_height = print::MulDiv(printer.FontSize(), printer.LogPixelsY(), 72);
  // 1.2 times, truncated, in whole numbers: a height that is a multiple of 5
  // gives its exact product, which floating point may miss by one.
  const int height = std::abs(font_height) * 6 / 5;
  if (height <= 0) {
    throw files::Error("The printer reports a resolution of " +
                       std::to_string(printer.LogPixelsY()) +
                       " dots per inch, on which no line can be placed.");
  }
  return height;
}

int LastPosition(const print::PrintTarget& printer, int line_height) {
  // Position p fills the band from p to p + 1 line heights.
  const int last = std::min(kPageLimit, printer.PageHeight() / line_height - 1);
  if (last < kSmallestLastPosition) {
    throw files::Error("The printer's page is " + std::to_string(printer.PageHeight()) +
                       " dots high, too small for the lines of a report.");
  }
  return last;
}

bool PrintReportFile(print::PrintTarget& printer, const print::PrintFont& font,
                     files::TextFile& file, const TitleLines* titles) {
  printer.SetFont(font);
  const int line_height = LineHeight(printer);
  PageWriter page(printer, line_height);
  LayOut(page, file, titles, LastPosition(printer, line_height));
  return page.PageHasText();
}

print::PrintFont FitToPage(print::PrintTarget& printer, const print::PrintFont& font,
                           std::initializer_list<JobPart> parts) {
  printer.SetFont(font);
  WidestText widest(printer);
  for (const JobPart& part : parts) {
    files::TextFile unread = *part.file;
    LayOut(widest, unread, part.titles, kPageLimit);
  }
  const auto fits = [&] {
    return kLeftMargin + printer.TextWidth(widest.Text()) <= printer.PageWidth();
  };
  printer.SetOrientation(print::PageOrientation::kPortrait);
  if (fits()) return font;
  printer.SetOrientation(print::PageOrientation::kLandscape);
  print::PrintFont fitted = font;
  while (!fits()) {
    if (fitted.point_size <= 1) {
      throw files::Error("The printer's page is " + std::to_string(printer.PageWidth()) +
                         " dots wide, too narrow for the lines of this report even in "
                         "landscape at 1 point.");
    }
    --fitted.point_size;
    printer.SetFont(fitted);
  }
  return fitted;
}

void PrintSummary(print::PrintTarget& printer, const print::PrintFont& font,
                  const ResultsState& state, const HeldTexts& held) {
  files::TextFile summary = HeldOrRead(held.summary, state.SummaryPath);
  const print::PrintFont fitted = FitToPage(printer, font, {{&summary, nullptr}});
  RunJob(printer, [&] { PrintReportFile(printer, fitted, summary, nullptr); });
}

void PrintDetailed(print::PrintTarget& printer, const print::PrintFont& font,
                   const ResultsState& state, const HeldTexts& held) {
  if (state.RunMode == Mode::kNameFile) {
    files::TextFile detail = HeldOrRead(held.detail, state.DetailPath);
    const print::PrintFont fitted = FitToPage(printer, font, {{&detail, nullptr}});
    RunJob(printer, [&] { PrintReportFile(printer, fitted, detail, nullptr); });
    return;
  }
  files::TextFile summary = HeldOrRead(held.summary, state.SummaryPath);
  files::TextFile detail = HeldOrRead(held.detail, state.DetailPath);
  TitleLines titles;
  if (held.titles) {
    titles = *held.titles;
  } else {
    files::TextFile title_file = files::TextFile::Open(state.TitlePath);
    titles = ReadTitleLines(title_file);
  }
  const print::PrintFont fitted =
      FitToPage(printer, font, {{&summary, nullptr}, {&detail, &titles}});
  RunJob(printer, [&] {
    // The title lines would otherwise be drawn over the summary's last page.
    if (PrintReportFile(printer, fitted, summary, nullptr)) printer.NewPage();
    PrintReportFile(printer, fitted, detail, &titles);
  });
}

}  // namespace resultview
