// SPDX-License-Identifier: MIT
// resultview on a big detail file, headless:
//   resultview_bench FOLDER [record | pdf FILE]
// FOLDER holds the name file and the files it names. Prints a BENCH line for
// the start (the window made, its files read off the window's thread and
// shown, and painted)
// and, when a printer is named, one for "Print Detailed Report" on it.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <vector>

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
  // Counted once the files are shown: the window paints at once, empty.
  bench::PaintWatch watch(form.Details->viewport(), [&] { return !form.Loading(); });
  form.show();
  const bool loaded = bench::ProcessEventsUntil([&] { return watch.Paints() > 0; });
  const bench::Figures load_figures = load.Stop();
  if (bench::StepFailed("load", dialogs, loaded)) return 1;
  const std::size_t lines = bench::LineCount(form.State().DetailPath.string());
  bench::Print("resultview.load", load_figures, lines);

  // An arrow key on the last detail page shown, handled whole: the list
  // moves and the status line says the line of the file.
  ui::LineList* list = form.Details;
  for (ui::LineList* page : {form.Details2, form.Details3}) {
    if (page->Count() > 0) list = page;
  }
  form.Reports->setCurrentWidget(list->parentWidget());
  list->setCurrentIndex(list->model()->index(list->Count() / 2, 0));
  std::vector<double> key_seconds;
  for (int press = 0; press < 21; ++press) {
    QKeyEvent key(QEvent::KeyPress, press % 2 == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    const bench::Phase phase;
    QApplication::sendEvent(list, &key);
    key_seconds.push_back(phase.Stop().wall_s);
  }
  std::nth_element(key_seconds.begin(), key_seconds.begin() + 10, key_seconds.end());
  bench::Figures key_figures = bench::Phase().Stop();
  key_figures.wall_s = key_seconds[10];
  key_figures.cpu_s = 0;
  bench::Print("resultview.key", key_figures, 1);

  // A search that no page answers: every line of every page is read once.
  form.SearchBar->OpenOn(*list);
  form.SearchBar->Text->setText(QStringLiteral("no line holds this"));
  const bench::Phase find;
  form.SearchBar->FindNext();
  bench::Print("resultview.find-nothing", find.Stop(), lines);
  if (!run->prints) return 0;

  const bench::Phase print;
  dialogs.print_answers.push_back(true);
  form.PrintDetailedButton->click();
  const bench::Figures print_figures = print.Stop();
  if (bench::StepFailed("print", dialogs)) return 1;
  bench::Print("resultview.print-" + run->kind, print_figures, lines);
  return 0;
}
