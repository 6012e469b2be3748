// SPDX-License-Identifier: MIT
// How resultview's window fares while it loads, prints or saves a big
// result, headless, with the real progress dialog and event loop:
//   print_save_bench FOLDER load | print pdf FILE | print cups QUEUE | save FILE
// FOLDER holds the name file and the files it names. Prints one BENCH line
// for the load (the window made and shown until its files are shown and
// painted), for "Print Detailed Report" (answered OK in its print dialog) or
// for "Save Detailed Report to a file", with two more figures: stall_ms, the
// longest the window's event loop went without turning (a timer every 5 ms
// notes each turn), and added_mb, how far the peak of resident memory rose
// above what the window held before.

#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "bench/print_target.h"
#include "bench/viewer_bench.h"
#include "resultview/results_form.h"
#include "ui/dialogs.h"
#include "ui/qt_printer.h"

namespace {

// Scripted answers, but the real progress dialog and its event loop.
class BenchDialogs : public ui::ScriptedDialogs {
 public:
  bool RunWithProgress(const ui::ProgressTask& task) override {
    return real_.RunWithProgress(task);
  }

 private:
  ui::QtDialogs real_;
};

// The longest gap between two turns of the event loop while it lives.
class StallWatch {
 public:
  StallWatch() {
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { longest_ms_ = std::max(longest_ms_, since_.restart()); });
    since_.start();
    timer_.start(5);
  }
  qint64 LongestMs() const { return std::max(longest_ms_, since_.elapsed()); }

 private:
  QTimer timer_;
  QElapsedTimer since_;
  qint64 longest_ms_ = 0;
};

long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string wanted = key;
  while (std::getline(in, line)) {
    if (line.compare(0, wanted.size(), wanted) == 0) return std::stol(line.substr(wanted.size()));
  }
  return 0;
}

// The peak of resident memory starts again from what is resident now.
void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// From the window's making, in a turn of the event loop as at start-up,
// until its files are shown and painted.
int MeasureLoad() {
  BenchDialogs dialogs;
  const std::unique_ptr<print::PrintTarget> printer = bench::MakePrintTarget("record", "");
  const long resident_before = StatusKb("VmRSS:");
  StallWatch stalls;
  const bench::Phase phase;
  std::unique_ptr<resultview::ResultsWindow> form;
  std::unique_ptr<bench::PaintWatch> watch;
  QTimer::singleShot(0, [&] {
    form =
        std::make_unique<resultview::ResultsWindow>(resultview::Mode::kNameFile, dialogs, *printer);
    watch = std::make_unique<bench::PaintWatch>(form->Details->viewport(),
                                                [&] { return !form->Loading(); });
    form->show();
  });
  const bool finished =
      bench::ProcessEventsUntil([&] { return watch != nullptr && watch->Paints() > 0; });
  const bench::Figures figures = phase.Stop();
  if (bench::StepFailed("load", dialogs, finished)) return 1;
  const qint64 stall_ms = stalls.LongestMs();
  const double added_mb = static_cast<double>(StatusKb("VmHWM:") - resident_before) / 1024.0;
  const std::string name = "resultview.load-window";
  bench::Print(name, figures, bench::LineCount(form->State().DetailPath.string()));
  std::printf("STALL %s stall_ms=%lld added_mb=%.1f\n", name.c_str(),
              static_cast<long long>(stall_ms), added_mb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const std::string action = argc > 2 ? argv[2] : "";
  const bool print = action == "print" && argc > 4;
  if (argc < 3 || chdir(argv[1]) != 0 ||
      !(print || action == "load" || (action == "save" && argc > 3))) {
    std::fprintf(stderr, "usage: %s FOLDER load | print pdf FILE | print cups QUEUE | save FILE\n",
                 argv[0]);
    return 2;
  }
  if (action == "load") return MeasureLoad();
  std::unique_ptr<print::PrintTarget> printer;
  std::string name;
  if (print) {
    const std::string kind = argv[3];
    name = "resultview.print-" + kind + "-window";
    if (kind == "cups") {
      auto queue = std::make_unique<ui::QtPrinter>();
      queue->Device().setPrinterName(QString::fromLocal8Bit(argv[4]));
      printer = std::move(queue);
    } else {
      printer = bench::MakePrintTarget(kind, argv[4]);
    }
  } else {
    name = "resultview.save-window";
    printer = bench::MakePrintTarget("record", "");
  }
  if (!printer) return 2;

  BenchDialogs dialogs;
  resultview::ResultsWindow form(resultview::Mode::kNameFile, dialogs, *printer);
  bench::PaintWatch watch(form.Details->viewport(), [&] { return !form.Loading(); });
  form.show();
  if (!bench::ProcessEventsUntil([&] { return watch.Paints() > 0; }) ||
      bench::StepFailed("load", dialogs)) {
    return 1;
  }
  const std::size_t lines = bench::LineCount(form.State().DetailPath.string());

  const long resident_before = StatusKb("VmRSS:");
  ResetPeakMemory();
  StallWatch stalls;
  const bench::Phase phase;
  // Clicked from the event loop, as a user's click comes.
  bool done = false;
  QTimer::singleShot(0, [&] {
    if (print) {
      dialogs.print_answers.push_back(true);
      form.PrintDetailedButton->click();
    } else {
      dialogs.save_answers.push_back(std::filesystem::path(argv[3]));
      form.SaveDetailButton->click();
    }
    done = true;
  });
  const bool finished = bench::ProcessEventsUntil([&] { return done; });
  const bench::Figures figures = phase.Stop();
  if (bench::StepFailed(print ? "print" : "save", dialogs, finished)) return 1;
  const qint64 stall_ms = stalls.LongestMs();
  const double added_mb = static_cast<double>(StatusKb("VmHWM:") - resident_before) / 1024.0;
  bench::Print(name, figures, lines);
  std::printf("STALL %s stall_ms=%lld added_mb=%.1f\n", name.c_str(),
              static_cast<long long>(stall_ms), added_mb);
  return 0;
}
