// SPDX-License-Identifier: MIT
// scoreview on a big report folder, headless:
//   scoreview_bench FOLDER [record | pdf FILE]
// Prints a BENCH line for the load (from the window's first show until the
// report grid holds every record and has painted) and, when a printer is
// named, one for the Print button's whole job on it.

#include <QApplication>
#include <QPushButton>
#include <optional>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "bench/print_target.h"
#include "bench/viewer_bench.h"
#include "scoreview/report_form.h"
#include "ui/dialogs.h"

int main(int argc, char** argv) {
  bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  std::optional<bench::ViewerBenchRun> run = bench::StartViewerBench(argc, argv);
  if (!run) return 2;
  const std::size_t lines = bench::LineCount("test.txt");
  ui::ScriptedDialogs dialogs;
  scoreview::ReportWindow form(dialogs, *run->printer);
  bench::PaintWatch watch(form.Report->viewport(),
                          [&] { return !form.StartDir().empty() && !form.Loading(); });

  const bench::Phase load;
  form.show();
  const bool loaded = bench::ProcessEventsUntil([&] { return watch.Paints() > 0; });
  const bench::Figures load_figures = load.Stop();
  if (bench::StepFailed("load", dialogs, loaded)) return 1;
  bench::Print("scoreview.load", load_figures, lines);
  if (!run->prints) return 0;

  dialogs.print_answers.push_back(true);
  const bench::Phase print;
  form.print_button->click();
  const bench::Figures print_figures = print.Stop();
  if (bench::StepFailed("print", dialogs)) return 1;
  bench::Print("scoreview.print-" + run->kind, print_figures, lines);
  return 0;
}
