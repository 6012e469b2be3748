// resultview on a big detail file, headless:
//   resultview_bench FOLDER [record | pdf FILE]
// FOLDER holds the name file and the files it names. Prints a BENCH line for
// the start (the window made, which loads every view, shown and painted)
// and, when a printer is named, one for "Print Detailed Report" on it.

#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "bench/print_target.h"
#include "platform/dialogs.h"
#include "results_viewer/results_form.h"

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: resultview_bench FOLDER [record | pdf FILE]\n");
    return 2;
  }
  const std::string kind = argc > 2 ? argv[2] : "record";
  bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const std::unique_ptr<platform::PrintTarget> printer =
      bench::MakePrintTarget(kind, argc > 3 ? argv[3] : "");
  if (!printer) {
    std::fprintf(stderr, "name a printer: record, or pdf FILE\n");
    return 2;
  }
  platform::ScriptedDialogs dialogs;

  const bench::Phase load;
  results_viewer::TResults form(results_viewer::Mode::kNameFile, dialogs, *printer);
  bench::PaintWatch watch(form.Details->viewport());
  form.show();
  const bool loaded = bench::ProcessEventsUntil([&] { return watch.Paints() > 0; });
  const bench::Figures load_figures = load.Stop();
  if (!loaded || !dialogs.errors.empty()) {
    std::fprintf(stderr, "the load did not finish\n");
    return 1;
  }
  const std::size_t lines = bench::LineCount(form.State().DetailPath.string());
  bench::Print("resultview.load", load_figures, lines);
  if (argc < 3) return 0;

  const bench::Phase print;
  form.PrintDetailedButton->click();
  const bench::Figures print_figures = print.Stop();
  if (!dialogs.errors.empty()) {
    std::fprintf(stderr, "the print failed: %s\n", qPrintable(dialogs.errors.front()));
    return 1;
  }
  bench::Print("resultview.print-" + kind, print_figures, lines);
  return 0;
}
