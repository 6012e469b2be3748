// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "print/print_target.h"
#include "resultview/results_print.h"
#include "resultview/results_reading.h"
#include "resultview/results_state.h"
#include "ui/background_load.h"
#include "ui/dialogs.h"
#include "ui/export_text.h"
#include "ui/find_bar.h"
#include "ui/line_list.h"
#include "ui/print_run.h"
#include "ui/view_zoom.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class StatusLine;
}

namespace resultview {

// The "Printing/Viewing Screen" window: the detailed results on up to three
// list pages and the summary on a fourth, each with buttons to print and
// save. The result files are read off the window's thread from the moment
// the window is made; until they are shown, the status line says how far
// the reading has got, and the views and their buttons wait, disabled.
class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  ResultsWindow(Mode run_mode, ui::Dialogs& dialogs, print::PrintTarget& printer,
                QWidget* parent = nullptr);

  const ResultsState& State() const { return state_; }
  // From the window's making (or a folder chosen) until what its files hold
  // is shown.
  bool Loading() const { return load_.Running(); }

  // Carries the printing font; part of no window.
  QPlainTextEdit* const copy_scratch;
  QTabWidget* const Reports;
  QWidget* const Detailed;
  QWidget* const summary_page;
  QPlainTextEdit* const SummaryList;
  QPushButton* const SaveSummaryButton;
  QPushButton* const PrintSummaryButton;
  QPushButton* const SaveDetailButton;
  QPushButton* const PrintDetailedButton;
  QWidget* const DetailedTab2;
  QWidget* const DetailedTab3;
  ui::LineList* const Details2;
  ui::LineList* const Details3;
  ui::LineList* const Details;
  // Opened by Control+F in any list or in the summary.
  ui::FindBar* const SearchBar;
  // Which line of the file the user is on, and which lines the page holds.
  ui::StatusLine* status_line = nullptr;
  // Control+plus, minus and 0 in the lists and the summary.
  ui::ViewZoom zoom;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Stops a load at once: nothing more is read or shown.
  void closeEvent(QCloseEvent* event) override;

 private:
  void StartLoad(const std::filesystem::path& folder);
  void ShowLoadProgress();
  void EndLoad();
  void ShowViews(ResultViews& views);
  void EnableViews(bool enabled);
  // A hidden tab cannot be reached, by mouse or by key.
  void ShowTab(QWidget* page, bool shown);
  void ReportUnreadableFiles(const std::vector<std::string>& problems);
  void AddMenus();
  void UpdateStatus();
  // The detailed report's lines (all pages) or the summary's into a file the
  // user names, as CSV (line number and text) or as text.
  void ExportDetails();
  void ExportSummary();
  // Writes one export's rows, off the window's thread.
  using ExportWriter =
      std::function<void(ui::ExportFormat format, ui::ExportOut& out, ui::Progress& progress)>;
  void Export(const QString& suggested_name, const ExportWriter& write);

  void PrintSummaryButtonClick();
  void PrintDetailedButtonClick();
  void SaveDetailButtonClick();
  void SaveSummaryButtonClick();
  print::PrintFont PrintingFont() const;
  void RefusePrintOverHostFile() const;
  void PrintAfterAsking(const std::filesystem::path& file, const ui::PrintJobLayout& job);
  void SaveCopy(const std::filesystem::path& source, bool with_titles);

  ui::Dialogs& dialogs_;
  print::PrintTarget& printer_;
  Mode run_mode_;
  ResultsState state_;
  // What reading the name file found wrong, told with the load's problems.
  std::vector<std::string> name_problems_;
  // What the views were loaded with: the title entries leading the first
  // detail list, and the lines (pieces) of each file.
  int title_lines_ = 0;
  std::size_t detail_pieces_ = 0;
  std::size_t summary_pieces_ = 0;
  // The files' texts as shown, which the prints print.
  HeldTexts held_;
  LoadProgress progress_;
  // Declared last: destroyed first, it stops the reading and waits for it.
  ui::BackgroundLoad<ResultViews> load_;
};

}  // namespace resultview
