#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "resultview/results_state.h"
#include "print/print_target.h"
#include "ui/dialogs.h"
#include "ui/find_bar.h"
#include "ui/line_list.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace results_viewer {

// The "Printing/Viewing Screen" window: the detailed results on up to three
// list pages and the summary on a fourth, each with buttons to print and
// save. The result files are loaded while the window is made.
class TResults : public QWidget {
  Q_OBJECT

 public:
  TResults(Mode run_mode, platform::Dialogs& dialogs, platform::PrintTarget& printer,
           QWidget* parent = nullptr);

  const ResultsState& State() const { return state_; }

  // Carries the printing font; never shown.
  QPlainTextEdit* const FakeMemo;
  QTabWidget* const Reports;
  QWidget* const Detailed;
  QWidget* const TabSheet1;
  QPlainTextEdit* const SummaryList;
  QPushButton* const SaveSummaryButton;
  QPushButton* const PrintSummaryButton;
  QPushButton* const SaveDetailButton;
  QPushButton* const PrintDetailedButton;
  QWidget* const DetailedTab2;
  QWidget* const DetailedTab3;
  platform::LineList* const Details2;
  platform::LineList* const Details3;
  platform::LineList* const Details;
  // Opened by Control+F in any list or in the summary.
  platform::FindBar* const SearchBar;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  platform::PrintFont PrintingFont() const;
  void SaveCopy(const std::filesystem::path& source, bool with_titles);

  platform::Dialogs& dialogs_;
  platform::PrintTarget& printer_;
  ResultsState state_;
};

}  // namespace results_viewer
