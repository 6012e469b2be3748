// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "dbf/dbf_table.h"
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
#include "ui/string_grid.h"

class QTabWidget;
class QTextEdit;

namespace tablescope {

// The "Browse Screen" window: one tab sheet per host table, each with its
// grid. The mode word (the first command-line argument) picks the table
// that is read and the one tab left visible, every time the window is
// activated.
class BrowseWindow : public QWidget {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program name.
  BrowseWindow(const std::vector<std::string>& arguments, ui::Dialogs& dialogs,
               QWidget* parent = nullptr);

  // Scratch area of the grid copy, hidden behind BrowsePages.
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

  // Each names only its file, found in the current directory when filled.
  dbf::Table ChemicalTable{"CHEMICAL.DBF"};
  dbf::Table EnvTable{"ENVIRNMT.DBF"};
  dbf::Table MatTable{"MAT_EVT.DBF"};
  dbf::Table PeopleTable{"PEOP_EVT.DBF"};
  dbf::Table ProdChmTable{"PROD_CHM.DBF"};
  dbf::Table ProdEvtTable{"PROD_EVT.DBF"};
  dbf::Table ProdForTable{"PROD_FOR.DBF"};

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnActivation();
  void OnDeactivation();
  void FormActivate();
  void RefillPage(int page);
  void FillPage(int page);
  dbf::Table& PageTable(int page);
  void ChemicalPageShow();

  void ChemGridKeyDown(int key);
  void EnvGridKeyDown(int key);
  void MatGridKeyDown(int key);
  void PeopleGridKeyDown(int key);
  void ProdChmGridKeyDown(int key);
  void ProdEvtGridKeyDown(int key);
  void ProdForGridKeyDown(int key);
  void WireKeyDown(ui::StringGrid& grid, void (BrowseWindow::*handler)(int));

  ui::Dialogs& dialogs_;
  const std::string mode_word_;

  // The last record each table's fill read.
  chemical_record chemical_row_;
  env_record env_row_;
  mat_record mat_row_;
  people_record people_row_;
  prod_chm_record prod_chm_row_;
  prod_evt_record prod_evt_row_;
  prod_for_record prod_for_row_;

  // The selected table's file as the last fill that went through left it;
  // nothing before the first fill and after one that failed.
  std::optional<FileStamp> filled_stamp_;

  // See OnActivation.
  bool selecting_ = false;
  bool activated_while_selecting_ = false;
  bool skip_next_activation_ = false;
  bool shown_ = false;
};

}  // namespace tablescope
