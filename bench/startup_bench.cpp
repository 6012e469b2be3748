// SPDX-License-Identifier: MIT
// Start-up of each program to its first painted window, headless:
//   startup_bench tablescope|scoreview|resultview FOLDER
// Runs the program's own entry (ui::RunProgram) with the window its
// main makes, and closes the window at the first paint that shows the
// loaded data. The time counts from the kernel's start of this process, so
// loading the libraries is in it.

#include <unistd.h>

#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "resultview/results_form.h"
#include "scoreview/report_form.h"
#include "tablescope/browse_window.h"
#include "ui/application.h"
#include "ui/qt_printer.h"

namespace {

// The printer must outlive the form that prints on it, as in the programs.
template <typename Form>
struct WithPrinter : private ui::QtPrinter, public Form {
  template <typename... Args>
  explicit WithPrinter(ui::Dialogs& dialogs, Args... args)
      : Form(args..., dialogs, static_cast<ui::QtPrinter&>(*this)) {}
};

struct Started {
  std::unique_ptr<QWidget> window;
  QWidget* watched;
  std::function<bool()> ready;
};

Started Make(const std::string& program, ui::Dialogs& dialogs) {
  if (program == "tablescope") {
    auto form =
        std::make_unique<tablescope::BrowseWindow>(std::vector<std::string>{"chemical"}, dialogs);
    ui::StringGrid* grid = form->ChemGrid;
    QWidget* page = form->ChemicalPage;
    return {std::move(form), grid->viewport(), [page] { return page->isVisible(); }};
  }
  if (program == "scoreview") {
    auto form = std::make_unique<WithPrinter<scoreview::ReportWindow>>(dialogs);
    auto* raw = form.get();
    return {std::move(form), raw->Report->viewport(),
            [raw] { return !raw->StartDir().empty() && !raw->Loading(); }};
  }
  auto form =
      std::make_unique<WithPrinter<resultview::ResultsWindow>>(dialogs, resultview::Mode::kTmpRes);
  auto* raw = form.get();
  return {std::move(form), raw->Details->viewport(), [raw] { return !raw->Loading(); }};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : "";
  if (argc < 3 || chdir(argv[2]) != 0 ||
      (program != "tablescope" && program != "scoreview" && program != "resultview")) {
    std::fprintf(stderr, "usage: startup_bench tablescope|scoreview|resultview FOLDER\n");
    return 2;
  }
  bench::UseOffscreenPlatform();
  double seconds = -1;
  ui::RunProgram(
      argc, argv, program.c_str(),
      [&](ui::Dialogs& dialogs) {
        Started started = Make(program, dialogs);
        QWidget* window = started.window.get();
        auto* watch = new bench::PaintWatch(started.watched, started.ready);
        // Checked after every event: the first counted paint ends the run.
        auto* poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [&seconds, watch, window] {
          if (watch->Paints() == 0 || seconds >= 0) return;
          seconds = bench::SecondsSinceProcessStart();
          window->close();
        });
        poll->start(0);
        return std::move(started.window);
      },
      0);
  if (seconds < 0) return 1;
  bench::Figures figures = bench::Phase().Stop();
  figures.wall_s = seconds;
  figures.cpu_s = 0;
  bench::Print(program + ".startup", figures, 1);
  return 0;
}
