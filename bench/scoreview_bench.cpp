// scoreview on a big report folder, headless:
//   scoreview_bench FOLDER [record | pdf FILE]
// Prints a BENCH line for the load (from the window's first show until the
// report grid holds every record and has painted) and, when a printer is
// named, one for the Print button's whole job on it.

#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "bench/print_target.h"
#include "platform/dialogs.h"
#include "report_viewer/report_form.h"

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: scoreview_bench FOLDER [record | pdf FILE]\n");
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
  const std::size_t lines = bench::LineCount("test.txt");
  platform::ScriptedDialogs dialogs;
  report_viewer::TForm1 form(dialogs, *printer);
  bench::PaintWatch watch(form.Report->viewport(), [&] { return !form.StartDir().empty(); });

  const bench::Phase load;
  form.show();
  const bool loaded = bench::ProcessEventsUntil([&] { return watch.Paints() > 0; });
  const bench::Figures load_figures = load.Stop();
  if (!loaded || !dialogs.errors.empty()) {
    std::fprintf(stderr, "the load did not finish\n");
    return 1;
  }
  bench::Print("scoreview.load", load_figures, lines);
  if (argc < 3) return 0;

  dialogs.print_answers.push_back(true);
  const bench::Phase print;
  form.PrintIt->click();
  const bench::Figures print_figures = print.Stop();
  if (!dialogs.errors.empty()) {
    std::fprintf(stderr, "the print failed: %s\n", qPrintable(dialogs.errors.front()));
    return 1;
  }
  bench::Print("scoreview.print-" + kind, print_figures, lines);
  return 0;
}
