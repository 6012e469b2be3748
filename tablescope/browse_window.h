// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dbf/dbf_table.h"
#include "grid_copy/grid_copy.h"
#include "tablescope/background_fill.h"
#include "tablescope/chemical_view.h"
#include "tablescope/environment_view.h"
#include "tablescope/file_stamp.h"
#include "tablescope/material_view.h"
#include "tablescope/people_view.h"
#include "tablescope/prod_chm_view.h"
#include "tablescope/prod_evt_view.h"
#include "tablescope/prod_for_view.h"
#include "ui/dialogs.h"
#include "ui/find_bar.h"
#include "ui/heading_sort.h"
#include "ui/string_grid.h"
#include "ui/view_zoom.h"

class QLabel;
namespace ui {
class AnchoredLayout;
class StatusLine;
}  // namespace ui
class QTabWidget;
class QTextEdit;

namespace tablescope {

// The last record each table's fill read.
struct RowBuffers {
  chemical_record chemical;
  env_record env;
  mat_record mat;
  people_record people;
  prod_chm_record prod_chm;
  prod_evt_record prod_evt;
  prod_for_record prod_for;
};

// A table the user opened from the desktop rather than the host: shown as
// it is, and never written.
struct UnchangedView {
  // In page order: 0 is CHEMICAL.DBF ... 6 is PROD_FOR.DBF.
  int table = 0;
};

// The "Browse Screen" window: one tab sheet per host table, each with its
// grid. The mode word (the first command-line argument) picks the table
// that is read and the one tab left visible, every time the window is
// activated. The pages are made, in page order, from one table in
// browse_window.cpp: caption, file, mode words, view and fill of each.
class BrowseWindow : public QWidget {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program name.
  BrowseWindow(const std::vector<std::string>& arguments, ui::Dialogs& dialogs,
               QWidget* parent = nullptr);
  // One of the host's mode words, exactly as the host passes it.
  static bool IsModeWord(const std::string& word);
  // Shows `view`'s table of the current directory, every table opened for
  // reading only: the chemical view's zeros stay as they are.
  BrowseWindow(UnchangedView view, ui::Dialogs& dialogs, QWidget* parent = nullptr);

  // Scratch area of the grid copy; part of no window.
  QTextEdit* const copy_scratch;
  QTabWidget* const BrowsePages;
  // Tab sheets in page order, and their grids.
  QWidget* const ChemicalPage;
  QWidget* const EnvironmentPage;
  QWidget* const MatEnvPage;
  QWidget* const PeopleEvtPage;
  QWidget* const ProdChemPage;
  QWidget* const ProdEvtPage;
  QWidget* const ProdForPage;
  ui::StringGrid* const ChemGrid;
  ui::StringGrid* const EnvGrid;
  ui::StringGrid* const MatGrid;
  ui::StringGrid* const PeopleGrid;
  ui::StringGrid* const ProdChmGrid;
  ui::StringGrid* const ProdEvtGrid;
  ui::StringGrid* const ProdForGrid;
  // Opened by Control+F in any grid.
  ui::FindBar* const SearchBar;
  // Under the pages of an unchanged view, saying so; null in the host's modes.
  QLabel* unchanged_note = nullptr;
  // Along the window's bottom: how far the fill has got, what it holds.
  ui::StatusLine* status_line = nullptr;
  // Control+plus, minus and 0 in any grid.
  ui::ViewZoom zoom;

  // A fill runs: its rows show as they are read.
  bool Filling() const;

  // Each grid's key-down handler, named as the host names it and wired from
  // the page table: each hands the key and its own grid to the copy.
  void ChemGridKeyDown(int key);
  void EnvGridKeyDown(int key);
  void MatGridKeyDown(int key);
  void PeopleGridKeyDown(int key);
  void ProdChmGridKeyDown(int key);
  void ProdEvtGridKeyDown(int key);
  void ProdForGridKeyDown(int key);

 protected:
  bool event(QEvent* event) override;
  // Stops a fill under way: what it wrote is synced, the rest left for the
  // next fill.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnActivation();
  void OnDeactivation();
  void PlaceUser();
  void FormActivate();
  void RefillPage(int page);
  void ShowFillProgress(const FillProgress& progress);
  void ShowWhereTheUserIs();
  void OnFillEnded(int page, std::optional<FileStamp> before_the_walk, std::exception_ptr stop);
  void ChemicalPageShow();
  void RequireFileAsShown(int page) const;
  ui::SortKeyWork SortKeysOf(int page, int col);
  void ExportPage(int page);

  ui::Dialogs& dialogs_;
  const std::string mode_word_;
  // Control then C in any grid, with the key before it.
  grid_copy::GridCopy grid_copy_{*copy_scratch};
  // The page every activation shows and fills; none leaves every grid empty.
  std::optional<int> shown_page_;
  bool unchanged_ = false;
  ui::AnchoredLayout* anchored_layout_ = nullptr;

  // Each page's table (the host's ChemicalTable ... ProdForTable), in page
  // order; each names only its file, found in the current directory when
  // filled.
  std::vector<std::unique_ptr<dbf::Table>> tables_;
  RowBuffers rows_;
  // Each page's sort by a heading, in page order; owned by its grid.
  std::vector<ui::HeadingSort*> sorts_;

  // The selected table's file as the last fill that went through left it;
  // nothing before the first fill and after one that failed.
  std::optional<FileStamp> filled_stamp_;
  // The selected table's file when the last fill that went through ended,
  // its write-back done: what a sort or an export reads must still be it.
  std::optional<FileStamp> shown_stamp_;
  // The shown page's last fill opened its table: the status line tells
  // where the user is in its rows.
  bool rows_counted_ = false;

  // Declared after the tables and row buffers it reads and writes:
  // destroyed first, it stops its walk and waits for it.
  std::unique_ptr<BackgroundFill> fill_;

  // See OnActivation.
  bool selecting_ = false;
  bool activated_while_selecting_ = false;
  bool skip_next_activation_ = false;
  bool shown_ = false;
  bool user_placed_ = false;
};

}  // namespace tablescope
