// SPDX-License-Identifier: MIT
#include "ui/print_run.h"

#include <utility>

#include <algorithm>
#include <bitset>
#include <cstdint>

#include "ui/qt_printer.h"

namespace ui {

namespace {

// Everything a layout asks of the printer, passed on to it.
class ForwardingTarget : public print::PrintTarget {
 public:
  explicit ForwardingTarget(print::PrintTarget& printer) : printer_(printer) {}

  void SetOrientation(print::PageOrientation orientation) override {
    printer_.SetOrientation(orientation);
  }
  print::PageOrientation Orientation() const override { return printer_.Orientation(); }
  int PageHeight() const override { return printer_.PageHeight(); }
  int PageWidth() const override { return printer_.PageWidth(); }
  int LogPixelsY() const override { return printer_.LogPixelsY(); }
  void SetFont(const print::PrintFont& font) override { printer_.SetFont(font); }
  int FontSize() const override { return printer_.FontSize(); }
  int TextWidth(std::string_view text) const override { return printer_.TextWidth(text); }
  std::filesystem::path OutputFile() const override { return printer_.OutputFile(); }

 protected:
  print::PrintTarget& printer_;
};

// The job laid out with nothing drawn: its pages counted, each a step, and
// the bytes of each font noted.
class PageCounter : public ForwardingTarget {
 public:
  PageCounter(print::PrintTarget& printer, Progress& progress)
      : ForwardingTarget(printer), progress_(progress) {}

  void SetFont(const print::PrintFont& font) override {
    ForwardingTarget::SetFont(font);
    const auto known = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& used) {
      return used.first.family == font.family && used.first.point_size == font.point_size;
    });
    font_ = static_cast<std::size_t>(known - fonts_.begin());
    if (known == fonts_.end()) fonts_.emplace_back(font, std::bitset<256>{});
  }

  void BeginDoc() override { pages_ = 1; }
  void EndDoc() override {}
  void Abort() override {}
  void NewPage() override {
    ++pages_;
    progress_.Step();
  }
  void TextOut(int, int, std::string_view text) override {
    if (font_ >= fonts_.size()) return;
    std::bitset<256>& bytes = fonts_[font_].second;
    for (const char c : text) bytes.set(static_cast<unsigned char>(c));
  }

  int Pages() const { return pages_; }
  const FontsUsed& Fonts() const { return fonts_; }

 private:
  Progress& progress_;
  int pages_ = 0;
  FontsUsed fonts_;
  std::size_t font_ = SIZE_MAX;
};

// The job on the printer, each page made a step; a step after Cancel
// throws, and the layout drops the job as after any failure.
class CountedPrinter : public ForwardingTarget {
 public:
  CountedPrinter(print::PrintTarget& printer, Progress& progress)
      : ForwardingTarget(printer), progress_(progress) {}

  void BeginDoc() override {
    progress_.ThrowIfCancelled();
    printer_.BeginDoc();
  }
  // The last page is counted before the job is handed over: past that,
  // Cancel comes too late.
  void EndDoc() override {
    try {
      progress_.Step();
    } catch (...) {
      printer_.Abort();
      throw;
    }
    printer_.EndDoc();
  }
  void Abort() override { printer_.Abort(); }
  void NewPage() override {
    progress_.Step();
    printer_.NewPage();
  }
  void TextOut(int x, int y, std::string_view text) override { printer_.TextOut(x, y, text); }

 private:
  Progress& progress_;
};

// Our PDF writer learns from the count whether it can write the job as it
// is made.
int CountedPages(print::PrintTarget& printer, Progress& progress, const PrintJobLayout& job) {
  PageCounter counter(printer, progress);
  job(counter);
  if (auto* qt_printer = dynamic_cast<QtPrinter*>(&printer))
    qt_printer->PlanNextJob(counter.Fonts());
  return counter.Pages();
}

}  // namespace

namespace {
ProgressTask PrintTask(const QString& caption, std::function<void(Progress&)> work) {
  ProgressTask task;
  task.caption = caption;
  task.counted = QStringLiteral("Page %1 of %2");
  task.counting = QStringLiteral("Counting pages: %1");
  task.work = std::move(work);
  return task;
}
}  // namespace

std::optional<int> CountPages(Dialogs& dialogs, print::PrintTarget& printer, const QString& caption,
                              const PrintJobLayout& job) {
  int pages = 0;
  const bool counted = dialogs.RunWithProgress(PrintTask(
      caption, [&](Progress& progress) { pages = CountedPages(printer, progress, job); }));
  if (!counted) return std::nullopt;
  return pages;
}

bool RunPrint(Dialogs& dialogs, print::PrintTarget& printer, const QString& caption,
              const PrintJobLayout& job) {
  return dialogs.RunWithProgress(PrintTask(caption, [&](Progress& progress) {
    const int pages = CountedPages(printer, progress, job);
    progress.Restart(pages);
    CountedPrinter counted(printer, progress);
    job(counted);
  }));
}

}  // namespace ui
