// SPDX-License-Identifier: MIT
#include "tablescope/browse_window.h"

#include <QEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "dbf/dbf_table_file.h"
#include "files/error.h"
#include "grid_copy/grid_copy.h"
#include "tablescope/fill_grid.h"
#include "tablescope/locale_text.h"
#include "ui/anchored_layout.h"
#include "ui/application.h"
#include "ui/busy_cursor.h"
#include "ui/fonts.h"
#include "ui/grid_place.h"

namespace tablescope {

namespace {
// Page order of BrowsePages.
enum Page {
  kChemicalPage,
  kEnvironmentPage,
  kMatEnvPage,
  kPeopleEvtPage,
  kProdChemPage,
  kProdEvtPage,
  kProdForPage,
  kPageCount
};

struct PageSettings {
  const char* caption;
  QRect grid_geometry;
  QRgb heading_colour;
  std::vector<int> column_widths;
  // Rows the grid shows before its first fill.
  int design_rows;
};

constexpr QRgb kChemHeadingColour = qRgb(29, 163, 163);
constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr int kGridDefaultRows = 5;
constexpr int kHeadingRows = 2;
// Small enough for a corner of the screen, big enough that the shortest
// grid still shows a record.
constexpr QSize kMinimumSize(420, 400);
// "Add"/"Date" and "Mod"/"Date": the fifth and the second column from the end.
constexpr int kDateColumnsFromEnd[] = {5, 2};

const PageSettings kPages[kPageCount] = {
    {"Chemical File",
     {20, 17, 653, 346},
     kChemHeadingColour,
     {88, 230, 89, 95, 85, 89, 82, 85, 81, 80, 82, 90, 84, 82, 82, 76, 72, 81, 77, 73, 72, 72, 64},
     kGridDefaultRows},
    {"Environment File",
     {20, 17, 653, 246},
     kTeal,
     {88, 156, 89, 95, 85, 89, 82, 85, 81, 80, 82},
     9},
    {"Material Environment File",
     {20, 17, 653, 338},
     kTeal,
     {88, 156, 89, 95, 85, 89, 82, 85, 81, 80, 82, 64, 64, 64, 64},
     9},
    {"People Environment File",
     {18, 17, 653, 338},
     kTeal,
     {88, 87, 89, 95, 85, 89, 82, 85, 81, 80, 82, 64},
     9},
    {"Product Chemical File",
     {18, 17, 653, 338},
     kTeal,
     {88, 98, 89, 95, 85, 89, 82, 85, 81, 80, 82, 64, 64},
     9},
    {"Product Environment File",
     {18, 17, 653, 338},
     kTeal,
     {88, 113, 89, 78, 85, 89, 82, 85, 81, 80, 82, 85, 64, 64, 64, 64, 64, 64},
     9},
    {"Product Formulation File",
     {18, 17, 653, 338},
     kTeal,
     {88, 156, 283, 95, 85, 89, 82, 85, 81, 80, 82, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64},
     9},
};

// The mode that shows the chemical table without its acute, chronic and
// combined rate columns.
constexpr char kHideRatesWord[] = "chemical_no_h";
constexpr int kRateColumns[] = {7, 8, 9};

struct ModeWord {
  const char* word;
  Page page;
};

// Compared whole and with case: the host passes exactly these words.
constexpr ModeWord kModeWords[] = {
    {"chemical", kChemicalPage},       {kHideRatesWord, kChemicalPage},
    {"environment", kEnvironmentPage}, {"material", kMatEnvPage},
    {"people", kPeopleEvtPage},        {"prod_chm", kProdChemPage},
    {"product_evt", kProdEvtPage},     {"product_for", kProdForPage},
};

std::optional<Page> SelectedPage(const std::string& mode_word) {
  for (const ModeWord& mode : kModeWords) {
    if (mode_word == mode.word) return mode.page;
  }
  return std::nullopt;
}

QTextEdit* MakeScratchEditor(QWidget* form) {
  auto* editor = new QTextEdit(form);
  editor->setGeometry(146, 234, 429, 73);
  editor->setFont(ui::FixedPitchFont(11));
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return editor;
}

// Made after the scratch editor, so it lies above it and covers it.
QTabWidget* MakeBrowsePages(QWidget* form) {
  auto* pages = new QTabWidget(form);
  pages->setGeometry(72, 66, 693, 431);
  return pages;
}

QWidget* AddTablePage(QTabWidget* pages, Page page) {
  const PageSettings& settings = kPages[page];
  auto* sheet = new QWidget;
  auto* grid = new ui::StringGrid(sheet);
  grid->setGeometry(settings.grid_geometry);
  grid->setFont(ui::FixedPitchFont(11));
  grid->SetColCount(static_cast<int>(settings.column_widths.size()));
  grid->SetFixedRows(kHeadingRows);
  grid->SetFixedCols(0);
  grid->SetRowCount(settings.design_rows);
  for (std::size_t col = 0; col < settings.column_widths.size(); ++col) {
    grid->SetColWidth(static_cast<int>(col), settings.column_widths[col]);
  }
  // A four-digit year in the user's order may be wider than its column.
  const int date_width = grid->WidthToShow(WidestShortDate().toStdString());
  for (int from_end : kDateColumnsFromEnd) {
    const int col = grid->ColCount() - from_end;
    grid->SetColWidth(col, std::max(grid->ColWidth(col), date_width));
  }
  grid->SetFixedColor(QColor(settings.heading_colour));
  pages->addTab(sheet, QString::fromLatin1(settings.caption));
  return sheet;
}

ui::StringGrid* GridOn(QWidget* sheet) {
  return sheet->findChild<ui::StringGrid*>();
}

std::string ModeWordOf(const std::vector<std::string>& arguments) {
  return arguments.empty() ? std::string() : arguments.front();
}
}  // namespace

BrowseWindow::BrowseWindow(const std::vector<std::string>& arguments, ui::Dialogs& dialogs,
                           QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      copy_scratch(MakeScratchEditor(this)),
      BrowsePages(MakeBrowsePages(this)),
      ChemicalPage(AddTablePage(BrowsePages, kChemicalPage)),
      EnvironmentPage(AddTablePage(BrowsePages, kEnvironmentPage)),
      MatEnvPage(AddTablePage(BrowsePages, kMatEnvPage)),
      PeopleEvtPage(AddTablePage(BrowsePages, kPeopleEvtPage)),
      ProdChemPage(AddTablePage(BrowsePages, kProdChemPage)),
      ProdEvtPage(AddTablePage(BrowsePages, kProdEvtPage)),
      ProdForPage(AddTablePage(BrowsePages, kProdForPage)),
      ChemGrid(GridOn(ChemicalPage)),
      EnvGrid(GridOn(EnvironmentPage)),
      MatGrid(GridOn(MatEnvPage)),
      PeopleGrid(GridOn(PeopleEvtPage)),
      ProdChmGrid(GridOn(ProdChemPage)),
      ProdEvtGrid(GridOn(ProdEvtPage)),
      ProdForGrid(GridOn(ProdForPage)),
      SearchBar(new ui::FindBar(*this)),
      dialogs_(dialogs),
      mode_word_(ModeWordOf(arguments)) {
  setWindowTitle(QStringLiteral("Browse Screen"));
  // The host's names for its controls, for anything that finds them by name.
  setObjectName(QStringLiteral("Form1"));
  for (const auto& [widget, name] :
       std::initializer_list<std::pair<QObject*, const char*>>{{copy_scratch, "RichEdit1"},
                                                               {BrowsePages, "BrowsePages"},
                                                               {ChemicalPage, "ChemicalPage"},
                                                               {EnvironmentPage, "EnvironmentPage"},
                                                               {MatEnvPage, "MatEnvPage"},
                                                               {PeopleEvtPage, "PeopleEvtPage"},
                                                               {ProdChemPage, "ProdChemPage"},
                                                               {ProdEvtPage, "ProdEvtPage"},
                                                               {ProdForPage, "ProdForPage"},
                                                               {ChemGrid, "ChemGrid"},
                                                               {EnvGrid, "EnvGrid"},
                                                               {MatGrid, "MatGrid"},
                                                               {PeopleGrid, "PeopleGrid"},
                                                               {ProdChmGrid, "ProdChmGrid"},
                                                               {ProdEvtGrid, "ProdEvtGrid"},
                                                               {ProdForGrid, "ProdForGrid"},
                                                               {SearchBar, "SearchBar"}}) {
    widget->setObjectName(QLatin1String(name));
  }
  setGeometry(67, 86, 859, 588);
  setFont(ui::FormFont());
  BrowsePages->setCurrentWidget(ChemicalPage);
  ChemicalPage->installEventFilter(this);

  WireKeyDown(*ChemGrid, &BrowseWindow::ChemGridKeyDown);
  WireKeyDown(*EnvGrid, &BrowseWindow::EnvGridKeyDown);
  WireKeyDown(*MatGrid, &BrowseWindow::MatGridKeyDown);
  WireKeyDown(*PeopleGrid, &BrowseWindow::PeopleGridKeyDown);
  WireKeyDown(*ProdChmGrid, &BrowseWindow::ProdChmGridKeyDown);
  WireKeyDown(*ProdEvtGrid, &BrowseWindow::ProdEvtGridKeyDown);
  WireKeyDown(*ProdForGrid, &BrowseWindow::ProdForGridKeyDown);

  // The scratch editor shrinks with the pages, so they cover it at every size.
  auto* layout = new ui::AnchoredLayout(*this, kMinimumSize);
  layout->Add(copy_scratch, ui::kGrow);
  layout->Add(BrowsePages, ui::kGrow);
  for (ui::StringGrid* grid :
       {ChemGrid, EnvGrid, MatGrid, PeopleGrid, ProdChmGrid, ProdEvtGrid, ProdForGrid}) {
    layout->Add(grid, ui::kGrow);
    SearchBar->Attach(ui::GridFindTarget(*grid));
  }
}

bool BrowseWindow::event(QEvent* event) {
  // Without a window manager a new window may never be activated on its
  // own, and would stay empty.
  if (event->type() == QEvent::Show && !shown_) {
    shown_ = true;
    activateWindow();
  }
  if (event->type() == QEvent::WindowActivate) OnActivation();
  if (event->type() == QEvent::WindowDeactivate) OnDeactivation();
  return QWidget::event(event);
}

bool BrowseWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ChemicalPage && event->type() == QEvent::Show) ChemicalPageShow();
  return QWidget::eventFilter(watched, event);
}

// Every activation selects the page again, so the grid shows the table as it
// is now. The one exception is the activation that comes when an error box
// shown by the selection closes: that box must not start another attempt,
// which would fail and show the box again without end. Depending on the
// windowing system, that activation arrives while the box is still being
// dismissed inside the selection, as the next event after it, or not at all.
void BrowseWindow::OnActivation() {
  if (selecting_) {
    activated_while_selecting_ = true;
    return;
  }
  if (skip_next_activation_) {
    skip_next_activation_ = false;
    return;
  }
  selecting_ = true;
  activated_while_selecting_ = false;
  const bool selected = ui::RunHandler(dialogs_, [this] { FormActivate(); });
  selecting_ = false;
  skip_next_activation_ = !selected && !activated_while_selecting_;
}

// The window was given back after the error box, or never taken back at
// all: once the user has left it, coming back is a real activation again.
void BrowseWindow::OnDeactivation() {
  if (!selecting_) skip_next_activation_ = false;
}

// The page is put in front before its fill, so that after an error the
// user sees, beside the message, the rows read before it.
void BrowseWindow::FormActivate() {
  const std::optional<Page> page = SelectedPage(mode_word_);
  if (!page) return;
  BrowsePages->setCurrentIndex(*page);
  for (int index = 0; index < kPageCount; ++index) {
    BrowsePages->setTabVisible(index, index == *page);
  }
  if (!filled_stamp_ || StampOf(PageTable(*page).Path()) != filled_stamp_) RefillPage(*page);
}

namespace {
// Before the first fill the table has not looked for its file yet.
std::optional<FileStamp> StampOfTable(const dbf::Table& table) {
  if (!table.Path().empty()) return StampOf(table.Path());
  try {
    return StampOf(dbf::FindTableFile(table.TableName()));
  } catch (const files::Error&) {
    return std::nullopt;
  }
}
}  // namespace

// The table is read again only when its file changed since the last fill,
// so coming back to the window costs nothing. The stamp is taken before the
// walk reads anything: a change another program makes while the table is
// read shows at the next activation. The chemical view's own write-back is
// such a change too, so a fill that emptied fields is followed by one more
// read, which finds nothing left to empty. The user's place in the grid
// stays where it was.
void BrowseWindow::RefillPage(int page) {
  ui::StringGrid& grid = *GridOn(BrowsePages->widget(page));
  std::optional<ui::GridPlace> place;
  if (grid.currentIndex().isValid()) place = ui::PlaceIn(grid);
  filled_stamp_.reset();
  const std::optional<FileStamp> before_the_walk = StampOfTable(PageTable(page));
  {
    const ui::BusyCursor busy;
    FillPage(page);
  }
  filled_stamp_ = before_the_walk;
  if (place) ui::RestorePlace(grid, *place);
}

dbf::Table& BrowseWindow::PageTable(int page) {
  dbf::Table* const tables[kPageCount] = {&ChemicalTable, &EnvTable,     &MatTable,    &PeopleTable,
                                          &ProdChmTable,  &ProdEvtTable, &ProdForTable};
  return *tables[page];
}

void BrowseWindow::FillPage(int page) {
  switch (page) {
    case kChemicalPage:
      return FillChemicalGrid(ChemicalTable, *ChemGrid, chemical_row_);
    case kEnvironmentPage:
      return FillGrid(EnvTable, *EnvGrid, env_row_, kEnvironmentView);
    case kMatEnvPage:
      return FillGrid(MatTable, *MatGrid, mat_row_, kMaterialView);
    case kPeopleEvtPage:
      return FillGrid(PeopleTable, *PeopleGrid, people_row_, kPeopleView);
    case kProdChemPage:
      return FillGrid(ProdChmTable, *ProdChmGrid, prod_chm_row_, kProdChmView);
    case kProdEvtPage:
      return FillGrid(ProdEvtTable, *ProdEvtGrid, prod_evt_row_, kProdEvtView);
    case kProdForPage:
      return FillGrid(ProdForTable, *ProdForGrid, prod_for_row_, kProdForView);
  }
}

// The rates are hidden, not left out: their cells are filled as in
// "chemical" mode, so a copied block that spans them still holds them.
void BrowseWindow::ChemicalPageShow() {
  if (mode_word_ != kHideRatesWord) return;
  for (int col : kRateColumns) ChemGrid->SetColWidth(col, 0);
}

void BrowseWindow::WireKeyDown(ui::StringGrid& grid, void (BrowseWindow::*handler)(int)) {
  grid.on_key_down = [this, handler](int key) {
    ui::RunHandler(dialogs_, [&] { (this->*handler)(key); });
  };
}

void BrowseWindow::ChemGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *ChemGrid);
}
void BrowseWindow::EnvGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *EnvGrid);
}
void BrowseWindow::MatGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *MatGrid);
}
void BrowseWindow::PeopleGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *PeopleGrid);
}
void BrowseWindow::ProdChmGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *ProdChmGrid);
}
void BrowseWindow::ProdEvtGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *ProdEvtGrid);
}
void BrowseWindow::ProdForGridKeyDown(int key) {
  grid_copy::CopyGridSelection(*copy_scratch, key, *ProdForGrid);
}

}  // namespace tablescope
