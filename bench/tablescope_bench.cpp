// SPDX-License-Identifier: MIT
// tablescope's views on big tables, headless:
//   tablescope_bench FOLDER [--no-copy] [--view MODE]
// FOLDER holds the view's table (CHEMICAL.DBF unless a mode word names
// another view). Prints one BENCH line for each of
//   fill  from the window's first show (the page selection) until every
//         row is in the grid and the grid has painted;
//   first-row  from the same show until the first record's row is painted;
//   fill-stall  the longest the event loop went without a turn during the
//         fill (a 1 ms timer's longest gap between ticks);
//   key   one arrow key in the filled grid, no copy, until repainted
//         (the median of 21 presses);
//   activate  the user switching away and back to the window with the
//         table unchanged, until repainted (the median of 21 switches);
//   sort-weight, sort-name  a click on the molecular weight's (numbers)
//         and on the chemical name's (texts) heading until the sorted grid
//         has painted: the keys read from the table again, and the sort;
//   sorted-key  one arrow key in the sorted grid (the median of 21);
//   export  the menu's Export of the whole table as CSV of its stored
//         values, read from the file again, until the file is written;
//   copy  Control then C over the whole block of records and columns.
// For the chemical view the lines are tablescope.fill, .key, .activate,
// .sort-weight, .sort-name, .sorted-key, .export and .copy; any other view prints
// its fill alone, as tablescope.MODE.fill.

#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/measure.h"
#include "bench/paint_watch.h"
#include "tablescope/browse_window.h"
#include "ui/dialogs.h"

namespace {

constexpr int kHeadingRows = 2;
constexpr int kKeyPresses = 21;

struct View {
  const char* mode;
  const char* file;
  ui::StringGrid* const tablescope::BrowseWindow::*grid;
};

const View kViews[] = {
    {"chemical", "CHEMICAL.DBF", &tablescope::BrowseWindow::ChemGrid},
    {"environment", "ENVIRNMT.DBF", &tablescope::BrowseWindow::EnvGrid},
    {"material", "MAT_EVT.DBF", &tablescope::BrowseWindow::MatGrid},
    {"people", "PEOP_EVT.DBF", &tablescope::BrowseWindow::PeopleGrid},
    {"prod_chm", "PROD_CHM.DBF", &tablescope::BrowseWindow::ProdChmGrid},
    {"product_evt", "PROD_EVT.DBF", &tablescope::BrowseWindow::ProdEvtGrid},
    {"product_for", "PROD_FOR.DBF", &tablescope::BrowseWindow::ProdForGrid},
};

const View* ViewOf(const std::string& mode) {
  for (const View& view : kViews) {
    if (mode == view.mode) return &view;
  }
  return nullptr;
}

// The record count as the table's header states it (bytes 4 to 7).
int RecordCount(const char* table) {
  std::ifstream in(table, std::ios::binary);
  unsigned char header[8] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  return static_cast<int>(std::uint32_t{header[4]} | std::uint32_t{header[5]} << 8 |
                          std::uint32_t{header[6]} << 16 | std::uint32_t{header[7]} << 24);
}

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
}

// A key pressed and the grid repainted: what the user waits for.
double KeySeconds(ui::StringGrid& grid, bench::PaintWatch& watch, int key) {
  const bench::Phase phase;
  const int paints = watch.Paints();
  Press(&grid, key);
  bench::ProcessEventsUntil([&] { return watch.Paints() > paints; }, std::chrono::seconds(10));
  return phase.Stop().wall_s;
}

// The window left and given back, as the window system tells it, and the
// grid repainted.
double ActivateSeconds(QWidget& form, ui::StringGrid& grid, bench::PaintWatch& watch) {
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(&form, &deactivate);
  const bench::Phase phase;
  const int paints = watch.Paints();
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);
  grid.viewport()->update();
  bench::ProcessEventsUntil([&] { return watch.Paints() > paints; }, std::chrono::seconds(60));
  return phase.Stop().wall_s;
}

// A click on the heading of `col`, until the grid shows the new order.
double SortSeconds(ui::StringGrid& grid, bench::PaintWatch& watch, int col) {
  const bench::Phase phase;
  const int paints = watch.Paints();
  grid.on_heading_click(col);
  bench::ProcessEventsUntil([&] { return watch.Paints() > paints; }, std::chrono::seconds(60));
  return phase.Stop().wall_s;
}

// The grid's menu opened from the keyboard and its Export chosen.
void ChooseExport(ui::StringGrid& grid) {
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0), grid.mapToGlobal(QPoint()));
  QApplication::sendEvent(&grid, &event);
  auto* menu = grid.findChild<QMenu*>(QStringLiteral("ViewMenu"));
  if (menu == nullptr) return;
  for (QAction* action : menu->actions()) {
    if (action->text().startsWith(QStringLiteral("Export"))) action->trigger();
  }
  menu->close();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  bool copy = true;
  std::string mode = "chemical";
  for (int arg = 2; arg < argc; ++arg) {
    if (std::string(argv[arg]) == "--no-copy") {
      copy = false;
    } else if (std::string(argv[arg]) == "--view" && arg + 1 < argc) {
      mode = argv[++arg];
    } else {
      mode.clear();
    }
  }
  const View* view = ViewOf(mode);
  if (argc < 2 || view == nullptr || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: tablescope_bench FOLDER [--no-copy] [--view MODE]\n");
    return 2;
  }
  const bool chemical = view == &kViews[0];
  bench::UseOffscreenPlatform();
  QApplication app(argc, argv);
  const int records = RecordCount(view->file);
  ui::ScriptedDialogs dialogs;
  tablescope::BrowseWindow form({mode}, dialogs);
  ui::StringGrid& grid = *(form.*(view->grid));
  bench::PaintWatch watch(grid.viewport(),
                          [&] { return grid.RowCount() == records + kHeadingRows; });

  // The first record's row painted: what the user waits for before reading.
  bench::PaintWatch first_row(grid.viewport(), [&] {
    return grid.RowCount() > kHeadingRows && !grid.CellView(0, kHeadingRows).empty();
  });
  double first_row_s = -1;
  // A timer on the event loop: the longest gap between its ticks is the
  // longest the window could not answer during the fill.
  QTimer tick;
  std::chrono::steady_clock::time_point last_tick;
  double longest_stall_s = 0;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const auto now = std::chrono::steady_clock::now();
    longest_stall_s =
        std::max(longest_stall_s, std::chrono::duration<double>(now - last_tick).count());
    last_tick = now;
  });

  const bench::Phase fill;
  form.show();
  last_tick = std::chrono::steady_clock::now();
  tick.start(1);
  const bool filled = bench::ProcessEventsUntil([&] {
    if (first_row_s < 0 && first_row.Paints() > 0) first_row_s = fill.Stop().wall_s;
    return !dialogs.errors.empty() || watch.Paints() > 0;
  });
  const bench::Figures fill_figures = fill.Stop();
  tick.stop();
  if (!filled || !dialogs.errors.empty()) {
    std::fprintf(stderr, "the fill did not finish: %s\n",
                 dialogs.errors.empty() ? "timed out" : qPrintable(dialogs.errors.front()));
    return 1;
  }
  if (!chemical) {
    bench::Print("tablescope." + mode + ".fill", fill_figures, static_cast<std::size_t>(records));
    return 0;
  }
  bench::Print("tablescope.fill", fill_figures, static_cast<std::size_t>(records));
  bench::Figures first_row_figures = fill_figures;
  first_row_figures.wall_s = first_row_s;
  first_row_figures.cpu_s = 0;
  bench::Print("tablescope.first-row", first_row_figures, 1);
  bench::Figures stall_figures = fill_figures;
  stall_figures.wall_s = longest_stall_s;
  stall_figures.cpu_s = 0;
  bench::Print("tablescope.fill-stall", stall_figures, 1);

  grid.setFocus();
  std::vector<double> key_seconds;
  for (int press = 0; press < kKeyPresses; ++press) {
    key_seconds.push_back(KeySeconds(grid, watch, press % 2 == 0 ? Qt::Key_Down : Qt::Key_Up));
  }
  bench::Figures key_figures = bench::Phase().Stop();
  key_figures.wall_s = Median(key_seconds);
  key_figures.cpu_s = 0;
  bench::Print("tablescope.key", key_figures, 1);

  std::vector<double> activate_seconds;
  for (int round = 0; round < kKeyPresses; ++round) {
    activate_seconds.push_back(ActivateSeconds(form, grid, watch));
  }
  bench::Figures activate_figures = bench::Phase().Stop();
  activate_figures.wall_s = Median(activate_seconds);
  activate_figures.cpu_s = 0;
  bench::Print("tablescope.activate", activate_figures, 1);
  if (grid.RowCount() != records + kHeadingRows) {
    std::fprintf(stderr, "an activation changed the grid\n");
    return 1;
  }

  constexpr int kNameColumn = 1;
  constexpr int kWeightColumn = 2;
  for (const auto& [name, col] : {std::pair("tablescope.sort-weight", kWeightColumn),
                                  std::pair("tablescope.sort-name", kNameColumn)}) {
    bench::Figures sort_figures = bench::Phase().Stop();
    sort_figures.wall_s = SortSeconds(grid, watch, col);
    if (grid.SortColumn() != col || !dialogs.errors.empty()) {
      std::fprintf(stderr, "the sort did not finish\n");
      return 1;
    }
    bench::Print(name, sort_figures, static_cast<std::size_t>(records));
  }
  std::vector<double> sorted_key_seconds;
  sorted_key_seconds.reserve(kKeyPresses);
  for (int press = 0; press < kKeyPresses; ++press) {
    sorted_key_seconds.push_back(
        KeySeconds(grid, watch, press % 2 == 0 ? Qt::Key_Down : Qt::Key_Up));
  }
  bench::Figures sorted_key_figures = bench::Phase().Stop();
  sorted_key_figures.wall_s = Median(sorted_key_seconds);
  sorted_key_figures.cpu_s = 0;
  bench::Print("tablescope.sorted-key", sorted_key_figures, 1);
  grid.ClearRowOrder();

  const std::filesystem::path exported =
      std::filesystem::temp_directory_path() / "tablescope-bench-export.csv";
  dialogs.export_answers.push_back(ui::ExportChoice{exported});
  const bench::Phase export_phase;
  ChooseExport(grid);
  const bench::Figures export_figures = export_phase.Stop();
  if (!dialogs.errors.empty()) {
    std::fprintf(stderr, "the export failed: %s\n", qPrintable(dialogs.errors.front()));
    return 1;
  }
  bench::Print("tablescope.export", export_figures, static_cast<std::size_t>(records));
  std::printf("exported %lld bytes\n",
              static_cast<long long>(std::filesystem::file_size(exported)));
  std::filesystem::remove(exported);

  if (!copy) return 0;
  grid.SetSelection({0, kHeadingRows, grid.ColCount() - 1, grid.RowCount() - 1});
  const bench::Phase copy_phase;
  Press(&grid, Qt::Key_Control, Qt::ControlModifier);
  Press(&grid, Qt::Key_C, Qt::ControlModifier);
  const bench::Figures copy_figures = copy_phase.Stop();
  const auto copied =
      QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).size();
  bench::Print("tablescope.copy", copy_figures,
               static_cast<std::size_t>(records) * static_cast<std::size_t>(grid.ColCount()));
  std::printf("copied %lld bytes\n", static_cast<long long>(copied));
  return 0;
}
