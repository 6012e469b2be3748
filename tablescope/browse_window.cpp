// SPDX-License-Identifier: MIT
#include "tablescope/browse_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "dbf/dbf_table_file.h"
#include "files/atomic_file.h"
#include "files/error.h"
#include "grid_copy/grid_menu.h"
#include "tablescope/fill_grid.h"
#include "tablescope/locale_text.h"
#include "tablescope/stored_export.h"
#include "tablescope/stored_values.h"
#include "ui/anchored_layout.h"
#include "ui/application.h"
#include "ui/export_run.h"
#include "ui/fonts.h"
#include "ui/grid_place.h"
#include "ui/heading_sort.h"
#include "ui/status_line.h"
#include "ui/window_access.h"
#include "ui/window_memory.h"

namespace tablescope {

namespace {
// Page order of BrowsePages, for the members named after the pages.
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

// Everything that makes one page, so a page is one row of kPages.
struct PageSpec {
  const char* caption;
  // The host's names of the tab sheet and its grid.
  const char* sheet_name;
  const char* grid_name;
  // The table's file, found in the current directory when filled.
  const char* file;
  // The mode words that show the page, compared whole and with case: the
  // host passes exactly these words.
  std::vector<std::string_view> mode_words;
  // The walk that reads the table into the grid through the view of its
  // records, leaving the last record read in its row buffer.
  std::unique_ptr<TableWalk> (*walk)(dbf::Table& table, RowBuffers& rows);
  // The table as its file stores it, for a sort and an export.
  StoredTable stored;
  void (BrowseWindow::*key_down)(int key);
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

// The mode that shows the chemical table without its acute, chronic and
// combined rate columns.
constexpr char kHideRatesWord[] = "chemical_no_h";
constexpr int kRateColumns[] = {7, 8, 9};

// In page order.
const PageSpec kPages[kPageCount] = {
    {.caption = "Chemical File",
     .sheet_name = "ChemicalPage",
     .grid_name = "ChemGrid",
     .file = "CHEMICAL.DBF",
     .mode_words = {"chemical", kHideRatesWord},
     .walk = [](dbf::Table& table, RowBuffers& rows) { return ChemicalWalk(table, rows.chemical); },
     .stored = StoredTableOf(kChemicalView),
     .key_down = &BrowseWindow::ChemGridKeyDown,
     .grid_geometry = {20, 17, 653, 346},
     .heading_colour = kChemHeadingColour,
     .column_widths = {88, 230, 89, 95, 85, 89, 82, 85, 81, 80, 82, 90,
                       84, 82,  82, 76, 72, 81, 77, 73, 72, 72, 64},
     .design_rows = kGridDefaultRows},
    {.caption = "Environment File",
     .sheet_name = "EnvironmentPage",
     .grid_name = "EnvGrid",
     .file = "ENVIRNMT.DBF",
     .mode_words = {"environment"},
     .walk = [](dbf::Table& table,
                RowBuffers& rows) { return WalkOf(table, rows.env, kEnvironmentView); },
     .stored = StoredTableOf(kEnvironmentView),
     .key_down = &BrowseWindow::EnvGridKeyDown,
     .grid_geometry = {20, 17, 653, 246},
     .heading_colour = kTeal,
     .column_widths = {88, 156, 89, 95, 85, 89, 82, 85, 81, 80, 82},
     .design_rows = 9},
    {.caption = "Material Environment File",
     .sheet_name = "MatEnvPage",
     .grid_name = "MatGrid",
     .file = "MAT_EVT.DBF",
     .mode_words = {"material"},
     .walk = [](dbf::Table& table,
                RowBuffers& rows) { return WalkOf(table, rows.mat, kMaterialView); },
     .stored = StoredTableOf(kMaterialView),
     .key_down = &BrowseWindow::MatGridKeyDown,
     .grid_geometry = {20, 17, 653, 338},
     .heading_colour = kTeal,
     .column_widths = {88, 156, 89, 95, 85, 89, 82, 85, 81, 80, 82, 64, 64, 64, 64},
     .design_rows = 9},
    {.caption = "People Environment File",
     .sheet_name = "PeopleEvtPage",
     .grid_name = "PeopleGrid",
     .file = "PEOP_EVT.DBF",
     .mode_words = {"people"},
     .walk = [](dbf::Table& table,
                RowBuffers& rows) { return WalkOf(table, rows.people, kPeopleView); },
     .stored = StoredTableOf(kPeopleView),
     .key_down = &BrowseWindow::PeopleGridKeyDown,
     .grid_geometry = {18, 17, 653, 338},
     .heading_colour = kTeal,
     .column_widths = {88, 87, 89, 95, 85, 89, 82, 85, 81, 80, 82, 64},
     .design_rows = 9},
    {.caption = "Product Chemical File",
     .sheet_name = "ProdChemPage",
     .grid_name = "ProdChmGrid",
     .file = "PROD_CHM.DBF",
     .mode_words = {"prod_chm"},
     .walk = [](dbf::Table& table,
                RowBuffers& rows) { return WalkOf(table, rows.prod_chm, kProdChmView); },
     .stored = StoredTableOf(kProdChmView),
     .key_down = &BrowseWindow::ProdChmGridKeyDown,
     .grid_geometry = {18, 17, 653, 338},
     .heading_colour = kTeal,
     .column_widths = {88, 98, 89, 95, 85, 89, 82, 85, 81, 80, 82, 64, 64},
     .design_rows = 9},
    {.caption = "Product Environment File",
     .sheet_name = "ProdEvtPage",
     .grid_name = "ProdEvtGrid",
     .file = "PROD_EVT.DBF",
     .mode_words = {"product_evt"},
     .walk = [](dbf::Table& table,
                RowBuffers& rows) { return WalkOf(table, rows.prod_evt, kProdEvtView); },
     .stored = StoredTableOf(kProdEvtView),
     .key_down = &BrowseWindow::ProdEvtGridKeyDown,
     .grid_geometry = {18, 17, 653, 338},
     .heading_colour = kTeal,
     .column_widths = {88, 113, 89, 78, 85, 89, 82, 85, 81, 80, 82, 85, 64, 64, 64, 64, 64, 64},
     .design_rows = 9},
    {.caption = "Product Formulation File",
     .sheet_name = "ProdForPage",
     .grid_name = "ProdForGrid",
     .file = "PROD_FOR.DBF",
     .mode_words = {"product_for"},
     .walk = [](dbf::Table& table,
                RowBuffers& rows) { return WalkOf(table, rows.prod_for, kProdForView); },
     .stored = StoredTableOf(kProdForView),
     .key_down = &BrowseWindow::ProdForGridKeyDown,
     .grid_geometry = {18, 17, 653, 338},
     .heading_colour = kTeal,
     .column_widths = {88, 156, 283, 95, 85, 89, 82, 85, 81, 80, 82,
                       64, 64,  64,  64, 64, 64, 64, 64, 64, 64},
     .design_rows = 9},
};

std::optional<int> SelectedPage(const std::string& mode_word) {
  for (int page = 0; page < kPageCount; ++page) {
    for (const std::string_view word : kPages[page].mode_words) {
      if (mode_word == word) return page;
    }
  }
  return std::nullopt;
}

// It belongs to no window: the user never meets it, by key or by ear.
QTextEdit* MakeScratchEditor(QWidget* form) {
  auto* editor = new QTextEdit;
  editor->setObjectName(QStringLiteral("RichEdit1"));
  ui::KeepOutOfWindows(*editor, *form);
  editor->setGeometry(146, 234, 429, 73);
  editor->setFont(ui::FixedPitchFont(11));
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return editor;
}

QWidget* AddTablePage(QTabWidget* pages, const PageSpec& spec) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QLatin1String(spec.sheet_name));
  auto* grid = new ui::StringGrid(sheet);
  grid->setObjectName(QLatin1String(spec.grid_name));
  grid->setGeometry(spec.grid_geometry);
  grid->setFont(ui::FixedPitchFont(11));
  grid->SetColCount(static_cast<int>(spec.column_widths.size()));
  grid->SetFixedRows(kHeadingRows);
  grid->SetFixedCols(0);
  grid->SetRowCount(spec.design_rows);
  for (std::size_t col = 0; col < spec.column_widths.size(); ++col) {
    grid->SetColWidth(static_cast<int>(col), spec.column_widths[col]);
  }
  // A four-digit year in the user's order may be wider than its column.
  const int date_width = grid->WidthToShow(WidestShortDate().toStdString());
  for (int from_end : kDateColumnsFromEnd) {
    const int col = grid->ColCount() - from_end;
    grid->SetColWidth(col, std::max(grid->ColWidth(col), date_width));
  }
  grid->SetFixedColor(QColor(spec.heading_colour));
  grid->setAccessibleName(QString::fromLatin1(spec.caption));
  pages->addTab(sheet, QString::fromLatin1(spec.caption));
  return sheet;
}

// The tab widget with every page of kPages, in order.
QTabWidget* MakeBrowsePages(QWidget* form) {
  auto* pages = new QTabWidget(form);
  pages->setObjectName(QStringLiteral("BrowsePages"));
  pages->setGeometry(72, 66, 693, 431);
  for (const PageSpec& spec : kPages) AddTablePage(pages, spec);
  return pages;
}

// The table layer's sentence, and where the user can act on it, what to do.
std::string WithWhatToDo(const std::string& sentence) {
  const auto says = [&](std::string_view words) {
    return sentence.find(words) != std::string::npos;
  };
  if (says(": no such file in ")) {
    return sentence + " Start tablescope in the folder that holds the host's tables.";
  }
  if (says(" is damaged: ") || says(" is empty (0 bytes)") ||
      says(" is too short for a dBASE table") || says(" as its deletion flag")) {
    return sentence + " The host's own copy of the table, or a backup of it, is needed to read it.";
  }
  return sentence;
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
      ChemicalPage(BrowsePages->widget(kChemicalPage)),
      EnvironmentPage(BrowsePages->widget(kEnvironmentPage)),
      MatEnvPage(BrowsePages->widget(kMatEnvPage)),
      PeopleEvtPage(BrowsePages->widget(kPeopleEvtPage)),
      ProdChemPage(BrowsePages->widget(kProdChemPage)),
      ProdEvtPage(BrowsePages->widget(kProdEvtPage)),
      ProdForPage(BrowsePages->widget(kProdForPage)),
      ChemGrid(GridOn(ChemicalPage)),
      EnvGrid(GridOn(EnvironmentPage)),
      MatGrid(GridOn(MatEnvPage)),
      PeopleGrid(GridOn(PeopleEvtPage)),
      ProdChmGrid(GridOn(ProdChemPage)),
      ProdEvtGrid(GridOn(ProdEvtPage)),
      ProdForGrid(GridOn(ProdForPage)),
      SearchBar(new ui::FindBar(*this)),
      dialogs_(dialogs),
      mode_word_(ModeWordOf(arguments)),
      shown_page_(SelectedPage(mode_word_)) {
  setWindowTitle(QStringLiteral("Browse Screen"));
  // The host's names, for anything that finds the controls by name; the
  // pages and grids have theirs from kPages.
  setObjectName(QStringLiteral("Form1"));
  SearchBar->setObjectName(QStringLiteral("SearchBar"));
  setGeometry(67, 86, 859, 588);
  setFont(ui::FormFont());
  BrowsePages->setCurrentWidget(ChemicalPage);
  ChemicalPage->installEventFilter(this);

  status_line = new ui::StatusLine(*this);
  auto* layout = new ui::AnchoredLayout(*this, kMinimumSize + QSize(0, ui::StatusLine::kHeight));
  anchored_layout_ = layout;
  layout->Add(BrowsePages, ui::kGrow);
  layout->Add(status_line, ui::kGrowWidth | ui::kFollowBottom);
  for (int page = 0; page < kPageCount; ++page) {
    const PageSpec& spec = kPages[page];
    ui::StringGrid* grid = GridOn(BrowsePages->widget(page));
    tables_.push_back(std::make_unique<dbf::Table>(spec.file));
    grid->on_key_down = [this, handler = spec.key_down](int key) {
      ui::RunHandler(dialogs_, [&] { (this->*handler)(key); });
    };
    layout->Add(grid, ui::kGrow);
    SearchBar->Attach(ui::GridFindTarget(*grid));
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShowWhereTheUserIs(); });
    grid->FreezeFirstColumn();
    sorts_.push_back(new ui::HeadingSort(*grid, dialogs_,
                                         [this, page](int col) { return SortKeysOf(page, col); }));
    grid_copy::AddGridMenu(
        *grid, grid_copy_, *SearchBar, dialogs_, [this, page] { ExportPage(page); }, sorts_.back());
    zoom.Add(*grid);
  }

  // Set here rather than left to the order the controls were made in: the
  // keyboard goes from the tabs (the tab widget's own order) through the
  // grids in page order to the find bar.
  QWidget* previous = GridOn(BrowsePages->widget(0));
  for (int page = 1; page < kPageCount; ++page) {
    QWidget* grid = GridOn(BrowsePages->widget(page));
    setTabOrder(previous, grid);
    previous = grid;
  }
  setTabOrder(previous, SearchBar);
  ui::RingFocus(*this);
  ui::RememberWindow(*this, &zoom, QStringLiteral("tablescope"));
  ui::FitOnScreenWhenShown(*this);
}

bool BrowseWindow::IsModeWord(const std::string& word) {
  return SelectedPage(word).has_value();
}

BrowseWindow::BrowseWindow(UnchangedView view, ui::Dialogs& dialogs, QWidget* parent)
    : BrowseWindow(std::vector<std::string>{}, dialogs, parent) {
  shown_page_ = std::clamp(view.table, 0, kPageCount - 1);
  unchanged_ = true;
  for (const auto& table : tables_) table->KeepUnchanged();
  const QString file = QString::fromStdString(tables_[*shown_page_]->TableName());
  setWindowTitle(QStringLiteral("Browse Screen - %1 (shown without changes)").arg(file));
  unchanged_note = new QLabel(this);
  unchanged_note->setObjectName(QStringLiteral("UnchangedNote"));
  unchanged_note->setGeometry(72, 505, 693, 22);
  unchanged_note->setTextFormat(Qt::PlainText);
  unchanged_note->setText(
      QStringLiteral("%1 is shown without changes: nothing is written to it.").arg(file));
  anchored_layout_->Add(unchanged_note, ui::kGrowWidth | ui::kFollowBottom);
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
  PlaceUser();
}

// The user starts in the shown grid, on its first cell, also after a fill
// error; later activations leave the focus where the user put it.
void BrowseWindow::PlaceUser() {
  if (!SelectedPage(mode_word_)) return;
  ui::StringGrid& grid = *GridOn(BrowsePages->currentWidget());
  grid.ShowFirstCell();
  if (!user_placed_) grid.setFocus(Qt::ActiveWindowFocusReason);
  user_placed_ = true;
}

// The window was given back after the error box, or never taken back at
// all: once the user has left it, coming back is a real activation again.
void BrowseWindow::OnDeactivation() {
  if (!selecting_) skip_next_activation_ = false;
}

// The page is put in front before its fill, so that after an error the
// user sees, beside the message, the rows read before it.
void BrowseWindow::FormActivate() {
  const std::optional<int> page = shown_page_;
  if (!page) return;
  BrowsePages->setCurrentIndex(*page);
  for (int index = 0; index < kPageCount; ++index) {
    BrowsePages->setTabVisible(index, index == *page);
  }
  // A fill under way goes on; the next activation after it looks again.
  if (Filling()) return;
  if (!filled_stamp_ || StampOf(tables_[*page]->Path()) != filled_stamp_) RefillPage(*page);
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
//
// The walk runs off the window's thread: the rows show as they are read,
// and the window answers the user meanwhile.
void BrowseWindow::RefillPage(int page) {
  ui::StringGrid& grid = *GridOn(BrowsePages->widget(page));
  filled_stamp_.reset();
  shown_stamp_.reset();
  const std::optional<FileStamp> before_the_walk = StampOfTable(*tables_[page]);
  std::unique_ptr<TableWalk> walk = unchanged_ && page == kChemicalPage
                                        ? ChemicalWalkUnchanged(*tables_[page], rows_.chemical)
                                        : kPages[page].walk(*tables_[page], rows_);
  fill_.reset();
  fill_ = std::make_unique<BackgroundFill>(
      std::move(walk), grid, [this](const FillProgress& progress) { ShowFillProgress(progress); },
      [this, page, before_the_walk](std::exception_ptr stop) {
        OnFillEnded(page, before_the_walk, std::move(stop));
      });
  BrowsePages->widget(page)->setCursor(Qt::BusyCursor);
  // The rows are written in the file's order while the fill reads.
  sorts_[page]->SetReady(false);
  fill_->Start();
}

// What a sort or an export reads from the file must be what the grid
// shows: the file as the last fill left it, write-back included.
void BrowseWindow::RequireFileAsShown(int page) const {
  const dbf::Table& table = *tables_[page];
  if (!shown_stamp_ || Filling() || table.Path().empty() || StampOf(table.Path()) != shown_stamp_) {
    throw files::Error(table.TableName() +
                       " changed since it was shown, or was not read whole: it is read again "
                       "when the window is next activated, and can be sorted and exported then.");
  }
}

// The keys come from the table, not the cells: a cell shows three
// significant digits, so 106.167 and 106.2 both show "106", and a date in
// the user's order does not sort as text.
ui::SortKeyWork BrowseWindow::SortKeysOf(int page, int col) {
  RequireFileAsShown(page);
  const ui::StringGrid& grid = *GridOn(BrowsePages->widget(page));
  const dbf::Table& table = *tables_[page];
  const std::string file = table.TableName();
  const auto rows = static_cast<std::size_t>(std::max(0, grid.RowCount() - grid.FixedRows()));
  return [path = table.Path(), file, col, rows,
          &stored = kPages[page].stored](ui::Progress& progress) {
    ui::SortKeys keys = stored.sort_keys(path, col, rows, progress);
    if (keys.Size() != rows) {
      throw files::Error(file +
                         " holds fewer records than are shown: it changed since it was "
                         "read, and is read again when the window is next activated.");
    }
    return keys;
  };
}

// The table shown, or the block selected in it, in the order shown and
// without the columns hidden. As CSV the values are the file's own, read
// from it again (the cells round numbers to three digits and show dates
// in the user's order); as text, the cells as the copy writes them.
void BrowseWindow::ExportPage(int page) {
  const ui::StringGrid& grid = *GridOn(BrowsePages->widget(page));
  const dbf::Table& table = *tables_[page];
  RequireFileAsShown(page);
  const std::filesystem::path path = table.Path();
  const QString suggested =
      QString::fromStdString(path.stem().string()).toLower() + QStringLiteral(".csv");
  const std::optional<ui::ExportChoice> choice =
      dialogs_.ChooseExportFile(std::filesystem::current_path(), suggested);
  if (!choice) return;
  files::RefuseToReplaceShownFile(choice->file, {path});
  files::RefuseToReplaceHostTable(choice->file);
  const ui::GridRect selected = grid.Selection();
  const bool block = selected.left != selected.right || selected.top != selected.bottom;
  const int first_row = block ? selected.top : grid.FixedRows();
  const int last_row = block ? selected.bottom : grid.RowCount() - 1;
  const ui::GridExport plan = block ? ui::PlanGridExport(grid, first_row, last_row, choice->format,
                                                         selected.left, selected.right)
                                    : ui::PlanGridExport(grid, first_row, last_row, choice->format);
  if (choice->format == ui::ExportFormat::kText) {
    ui::RunExport(dialogs_, choice->file, [&](ui::ExportOut& out, ui::Progress& progress) {
      ui::WriteGridExport(grid, plan, out, &progress);
    });
    return;
  }
  std::vector<std::uint32_t> rows;
  for (int row = first_row; row <= last_row; ++row) {
    rows.push_back(static_cast<std::uint32_t>(grid.WrittenRow(row) - grid.FixedRows()));
  }
  ui::RunExport(dialogs_, choice->file, [&](ui::ExportOut& out, ui::Progress& progress) {
    WriteStoredCsv(kPages[page].stored, path, plan.columns, plan.headings, rows, out, progress);
  });
}

bool BrowseWindow::Filling() const {
  return fill_ && fill_->Running();
}

void BrowseWindow::ShowFillProgress(const FillProgress& progress) {
  rows_counted_ = progress.done && progress.opened;
  if (progress.done) {
    if (progress.opened) {
      ShowWhereTheUserIs();
    } else {
      status_line->Show({});
    }
    return;
  }
  const QLocale locale;
  status_line->Show(QStringLiteral("Reading %1: %2 of %3 records")
                        .arg(QString::fromStdString(progress.table),
                             locale.toString(static_cast<qulonglong>(progress.rows)),
                             locale.toString(progress.records_in_file)));
}

// "Record 12,345 of 1,000,000 · CHEMICAL.DBF": the current row among the
// rows shown, and the file they come from.
void BrowseWindow::ShowWhereTheUserIs() {
  if (!shown_page_ || !rows_counted_ || Filling()) return;
  const ui::StringGrid& grid = *GridOn(BrowsePages->widget(*shown_page_));
  const dbf::Table& table = *tables_[*shown_page_];
  const QString file = QString::fromStdString(
      table.Path().empty() ? table.TableName() : table.Path().filename().string());
  const QLocale locale;
  const int records = std::max(0, grid.RowCount() - grid.FixedRows());
  const QModelIndex current = grid.currentIndex();
  if (records == 0 || !current.isValid()) {
    status_line->Show(QStringLiteral("%1 %2 \u00B7 %3")
                          .arg(locale.toString(records),
                               records == 1 ? QStringLiteral("record") : QStringLiteral("records"),
                               file));
    return;
  }
  status_line->Show(QStringLiteral("Record %1 of %2 \u00B7 %3")
                        .arg(locale.toString(current.row() + 1), locale.toString(records), file));
}

// A fill that went through records the file's stamp; one that failed
// shows its sentence, and the activation that comes when that box closes
// must not start another attempt.
void BrowseWindow::OnFillEnded(int page, std::optional<FileStamp> before_the_walk,
                               std::exception_ptr stop) {
  BrowsePages->widget(page)->unsetCursor();
  if (unchanged_note) {
    unchanged_note->setText(QStringLiteral("%1 is shown without changes: nothing is written to it.")
                                .arg(QString::fromStdString(tables_[page]->Path().string())));
  }
  if (!stop) {
    filled_stamp_ = before_the_walk;
    // The file as the grid shows it, the fill's own write-back included.
    shown_stamp_ = StampOfTable(*tables_[page]);
    sorts_[page]->SetReady(true);
    return;
  }
  selecting_ = true;
  activated_while_selecting_ = false;
  ui::RunHandler(dialogs_, [&] {
    try {
      std::rethrow_exception(stop);
    } catch (const files::Error& error) {
      throw files::Error(WithWhatToDo(error.what()));
    }
  });
  selecting_ = false;
  skip_next_activation_ = !activated_while_selecting_;
}

void BrowseWindow::closeEvent(QCloseEvent* event) {
  if (fill_) fill_->Stop();
  QWidget::closeEvent(event);
}

// The rates are hidden, not left out: their cells are filled as in
// "chemical" mode, so a copied block that spans them still holds them.
void BrowseWindow::ChemicalPageShow() {
  if (mode_word_ != kHideRatesWord) return;
  for (int col : kRateColumns) ChemGrid->SetColWidth(col, 0);
}

void BrowseWindow::ChemGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *ChemGrid);
}
void BrowseWindow::EnvGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *EnvGrid);
}
void BrowseWindow::MatGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *MatGrid);
}
void BrowseWindow::PeopleGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *PeopleGrid);
}
void BrowseWindow::ProdChmGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *ProdChmGrid);
}
void BrowseWindow::ProdEvtGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *ProdEvtGrid);
}
void BrowseWindow::ProdForGridKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *ProdForGrid);
}

}  // namespace tablescope
