// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "grid_copy/grid_copy.h"
#include "print/print_target.h"
#include "scoreview/report_batch.h"
#include "scoreview/report_load.h"
#include "ui/background_load.h"
#include "ui/dialogs.h"
#include "ui/find_bar.h"
#include "ui/string_grid.h"
#include "ui/view_zoom.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {
class StatusLine;
}

namespace scoreview {

// The "View Table" window: the detailed hazard report and its summary in two
// grids, each under a panel with its title, with buttons to print and save.
class ReportWindow : public QWidget {
  Q_OBJECT

 public:
  ReportWindow(ui::Dialogs& dialogs, print::PrintTarget& printer, QWidget* parent = nullptr);
  ~ReportWindow() override;

  // The folder the reports are loaded from; empty before the load.
  const std::filesystem::path& StartDir() const { return start_dir_; }
  // From the first activation (or a folder chosen) until the reports are
  // shown.
  bool Loading() const { return reading_ != nullptr; }

  // Controls, in tab order.
  QLabel* const report_caption;
  ui::StringGrid* const Report;
  QLabel* const summary_caption;
  ui::StringGrid* const Summary;
  // Scratch area of the grid copy; part of no window.
  QTextEdit* const copy_scratch;
  QPushButton* const print_button;
  QPushButton* const save_button;
  // Opened by Control+F in either grid.
  ui::FindBar* const SearchBar;
  // The records of each grid, and where the user is in the grid in use.
  ui::StatusLine* status_line = nullptr;
  // Control+plus, minus and 0 in either grid.
  ui::ViewZoom zoom;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Stops a load at once: nothing more is read or shown.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormActivate();
  void PrintItClick();
  void BitBtn1Click();
  void ReportKeyDown(int key);
  void SummaryKeyDown(int key);

  void StartLoad(const std::filesystem::path& folder);
  void ReadNextStep();
  void TakeStep();
  void ShowHeadings();
  void EndLoad();
  void ShowLoadProgress();
  void EnableViews(bool enabled);
  void NameGrids();
  void ReportUnreadableFiles(const ReportContents& contents);
  void UpdateStatus();
  // Writes the grid's records, under its headings, into a file the user
  // names, as CSV or as text.
  void ExportGrid(const ui::StringGrid& grid);

  ui::Dialogs& dialogs_;
  print::PrintTarget& printer_;
  // Control then C in either grid, with the key before it.
  grid_copy::GridCopy grid_copy_{*copy_scratch};
  std::filesystem::path start_dir_;
  bool loaded_ = false;
  // Of the summary grid, whose empty rows below them hold none.
  int summary_records_ = 0;
  // The grid the user was last in; the status line speaks of its place.
  const ui::StringGrid* in_use_ = nullptr;
  // Cut when the window goes: the application reports a focus change while
  // the window's base is still being taken down.
  QMetaObject::Connection follow_focus_;
  // While the reports are read: what is read, and how far.
  std::unique_ptr<ReportReading> reading_;
  int report_rows_read_ = 0;
  bool headings_shown_ = false;
  std::uint64_t report_bytes_ = 0;
  std::uint64_t report_bytes_read_ = 0;
  // Declared last: destroyed first, it waits for the step under way.
  ui::BackgroundLoad<ReportBatch> load_;
};

}  // namespace scoreview
