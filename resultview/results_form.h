// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "print/print_target.h"
#include "resultview/results_state.h"
#include "ui/dialogs.h"
#include "ui/find_bar.h"
#include "ui/line_list.h"
#include "ui/print_run.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace resultview {

// The "Printing/Viewing Screen" window: the detailed results on up to three
// list pages and the summary on a fourth, each with buttons to print and
// save. The result files are loaded while the window is made.
class ResultsWindow : public QWidget {
  Q_OBJECT

 public:
  ResultsWindow(Mode run_mode, ui::Dialogs& dialogs, print::PrintTarget& printer,
                QWidget* parent = nullptr);

  const ResultsState& State() const { return state_; }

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadViews(Mode run_mode);
  void ShowTitleLines(std::vector<std::string>& problems);
  void ShowDetails(std::vector<std::string>& problems);
  void ShowSummary(std::vector<std::string>& problems);
  // A hidden tab cannot be reached, by mouse or by key.
  void ShowTab(QWidget* page, bool shown);
  void ReportUnreadableFiles(const std::vector<std::string>& problems);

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
  ResultsState state_;
};

}  // namespace resultview
