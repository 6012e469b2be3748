// SPDX-License-Identifier: MIT
#include "ui/print_run.h"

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

// The job laid out with nothing drawn: its pages counted, each a step.
class PageCounter : public ForwardingTarget {
 public:
  PageCounter(print::PrintTarget& printer, Progress& progress)
      : ForwardingTarget(printer), progress_(progress) {}

  void BeginDoc() override { pages_ = 1; }
  void EndDoc() override {}
  void Abort() override {}
  void NewPage() override {
    ++pages_;
    progress_.Step();
  }
  void TextOut(int, int, std::string_view) override {}

  int Pages() const { return pages_; }

 private:
  Progress& progress_;
  int pages_ = 0;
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

int CountedPages(print::PrintTarget& printer, Progress& progress, const PrintJobLayout& job) {
  PageCounter counter(printer, progress);
  job(counter);
  return counter.Pages();
}

}  // namespace

std::optional<int> CountPages(Dialogs& dialogs, print::PrintTarget& printer, const QString& caption,
                              const PrintJobLayout& job) {
  int pages = 0;
  const bool counted = dialogs.RunWithProgress(
      {caption, QStringLiteral("Page %1 of %2"), QStringLiteral("Counting pages: %1"),
       [&](Progress& progress) { pages = CountedPages(printer, progress, job); }});
  if (!counted) return std::nullopt;
  return pages;
}

bool RunPrint(Dialogs& dialogs, print::PrintTarget& printer, const QString& caption,
              const PrintJobLayout& job) {
  return dialogs.RunWithProgress({caption, QStringLiteral("Page %1 of %2"),
                                  QStringLiteral("Counting pages: %1"), [&](Progress& progress) {
                                    const int pages = CountedPages(printer, progress, job);
                                    progress.Restart(pages);
                                    CountedPrinter counted(printer, progress);
                                    job(counted);
                                  }});
}

}  // namespace ui
