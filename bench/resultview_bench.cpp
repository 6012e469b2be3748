// SPDX-License-Identifier: MIT
// resultview on a big detail file, headless:
//   resultview_bench FOLDER [record | pdf FILE]
// FOLDER holds the name file and the files it names. Prints a BENCH line for
// the start (the window made, which loads every view, shown and painted)
// and, when a printer is named, one for "Print Detailed Report" on it.

#include <QApplication>
#include <QPushButton>
#include <optional>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "bench/print_target.h"
#include "bench/viewer_bench.h"
#include "resultview/results_form.h"
#include "ui/dialogs.h"

int main(int argc, char** argv) {
  bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  std::optional<bench::ViewerBenchRun> run = bench::StartViewerBench(argc, argv);
  if (!run) return 2;
  ui::ScriptedDialogs dialogs;

  const bench::Phase load;
  resultview::ResultsWindow form(resultview::Mode::kNameFile, dialogs, *run->printer);
  bench::PaintWatch watch(form.Details->viewport());
  form.show();
  const bool loaded = bench::ProcessEventsUntil([&] { return watch.Paints() > 0; });
  const bench::Figures load_figures = load.Stop();
  if (bench::StepFailed("load", dialogs, loaded)) return 1;
  const std::size_t lines = bench::LineCount(form.State().DetailPath.string());
  bench::Print("resultview.load", load_figures, lines);
  if (!run->prints) return 0;

  const bench::Phase print;
  dialogs.print_answers.push_back(true);
  form.PrintDetailedButton->click();
  const bench::Figures print_figures = print.Stop();
  if (bench::StepFailed("print", dialogs)) return 1;
  bench::Print("resultview.print-" + run->kind, print_figures, lines);
  return 0;
}
