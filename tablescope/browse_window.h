#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "tablescope/chemical_view.h"
#include "tablescope/environment_view.h"
#include "tablescope/file_stamp.h"
#include "tablescope/material_view.h"
#include "tablescope/people_view.h"
#include "tablescope/prod_chm_view.h"
#include "tablescope/prod_evt_view.h"
#include "tablescope/prod_for_view.h"
#include "dbf/dbf_table.h"
#include "ui/dialogs.h"
#include "ui/find_bar.h"
#include "ui/string_grid.h"

class QTabWidget;
class QTextEdit;

namespace browser {

// The "Browse Screen" window: one tab sheet per host table, each with its
// grid. The mode word (the first command-line argument) picks the table
// that is read and the one tab left visible, every time the window is
// activated.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program name.
  TForm1(const std::vector<std::string>& arguments, platform::Dialogs& dialogs,
         QWidget* parent = nullptr);

  // Scratch area of the grid copy, hidden behind BrowsePages.
  QTextEdit* const RichEdit1;
  QTabWidget* const BrowsePages;
  // Tab sheets in page order, and their grids.
  QWidget* const ChemicalPage;
  QWidget* const EnvironmentPage;
  QWidget* const MatEnvPage;
  QWidget* const PeopleEvtPage;
  QWidget* const ProdChemPage;
  QWidget* const ProdEvtPage;
  QWidget* const ProdForPage;
  platform::StringGrid* const ChemGrid;
  platform::StringGrid* const EnvGrid;
  platform::StringGrid* const MatGrid;
  platform::StringGrid* const PeopleGrid;
  platform::StringGrid* const ProdChmGrid;
  platform::StringGrid* const ProdEvtGrid;
  platform::StringGrid* const ProdForGrid;
  // Opened by Control+F in any grid.
  platform::FindBar* const SearchBar;

  // Each names only its file, found in the current directory when filled.
  platform::Table ChemicalTable{"CHEMICAL.DBF"};
  platform::Table EnvTable{"ENVIRNMT.DBF"};
  platform::Table MatTable{"MAT_EVT.DBF"};
  platform::Table PeopleTable{"PEOP_EVT.DBF"};
  platform::Table ProdChmTable{"PROD_CHM.DBF"};
  platform::Table ProdEvtTable{"PROD_EVT.DBF"};
  platform::Table ProdForTable{"PROD_FOR.DBF"};

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnActivation();
  void OnDeactivation();
  void FormActivate();
  void RefillPage(int page);
  void FillPage(int page);
  platform::Table& PageTable(int page);
  void ChemicalPageShow();

  void ChemGridKeyDown(int key);
  void EnvGridKeyDown(int key);
  void MatGridKeyDown(int key);
  void PeopleGridKeyDown(int key);
  void ProdChmGridKeyDown(int key);
  void ProdEvtGridKeyDown(int key);
  void ProdForGridKeyDown(int key);
  void WireKeyDown(platform::StringGrid& grid, void (TForm1::*handler)(int));

  platform::Dialogs& dialogs_;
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

}  // namespace browser
