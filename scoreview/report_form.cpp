// SPDX-License-Identifier: MIT
#include "scoreview/report_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "files/atomic_file.h"
#include "files/error.h"
#include "files/message_text.h"
#include "grid_copy/grid_copy.h"
#include "grid_copy/grid_menu.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_load.h"
#include "scoreview/report_print.h"
#include "scoreview/report_save.h"
#include "scoreview/report_status.h"
#include "ui/anchored_layout.h"
#include "ui/application.h"
#include "ui/busy_cursor.h"
#include "ui/export_run.h"
#include "ui/export_text.h"
#include "ui/fonts.h"
#include "ui/heading_sort.h"
#include "ui/plain_text.h"
#include "ui/print_run.h"
#include "ui/save_run.h"
#include "ui/status_line.h"
#include "ui/window_access.h"
#include "ui/window_memory.h"

namespace scoreview {

namespace {
bool LacksAReportFile(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::string_view name : {kTitleFile, kDetailFile, kSummaryFile}) {
    if (!std::filesystem::exists(folder / name, error)) return true;
  }
  return false;
}

constexpr std::array kReportWidths{97, 184, 125, 88, 259, 67};
constexpr std::array kSummaryWidths{126, 246, 64, 64, 64, 64, 64, 64, 108};
static_assert(kReportWidths.size() == kDetailColumns.size());
static_assert(kSummaryWidths.size() == kSummaryColumns.size());

// The heading row and seven records; a longer summary gets a row per record.
constexpr int kSummaryRows = 8;
constexpr int kSummaryRowHeight = 24;
const QColor kFixedColor(29, 163, 163);
// Small enough for a corner of the screen, big enough that the report grid
// still shows a few records above the summary.
constexpr QSize kMinimumSize(420, 500);

const char kLandscapeNote[] =
    "Make sure you set your print output to landscape in the upcoming printer dialog box.";

QLabel* MakePanel(QWidget* form, const QRect& geometry) {
  auto* panel = new QLabel(form);
  panel->setGeometry(geometry);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAlignment(Qt::AlignCenter);
  // A title is the host's text, never markup.
  panel->setTextFormat(Qt::PlainText);
  return panel;
}

// The grids draw in the window's font: in it a field's leading blanks are
// narrow, so a hazard score reads whole in its column.
ui::StringGrid* MakeGrid(QWidget* form, const QRect& geometry, std::span<const int> widths,
                         int fixed_cols) {
  auto* grid = new ui::StringGrid(form);
  grid->setGeometry(geometry);
  grid->SetColCount(static_cast<int>(widths.size()));
  grid->SetFixedRows(1);
  grid->SetFixedCols(fixed_cols);
  for (std::size_t col = 0; col < widths.size(); ++col) {
    grid->SetColWidth(static_cast<int>(col), widths[col]);
  }
  grid->SetFixedColor(kFixedColor);
  return grid;
}

ui::StringGrid* MakeSummaryGrid(QWidget* form) {
  auto* grid = MakeGrid(form, QRect(20, 288, 725, 205), kSummaryWidths, 0);
  grid->SetRowCount(kSummaryRows);
  grid->SetDefaultRowHeight(kSummaryRowHeight);
  return grid;
}

// It belongs to no window: the user never meets it, by key or by ear.
QTextEdit* MakeScratchEditor(QWidget* form) {
  auto* editor = new QTextEdit;
  ui::KeepOutOfWindows(*editor, *form);
  editor->setGeometry(170, 86, 429, 73);
  editor->setFont(ui::FixedPitchFont(11));
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return editor;
}

QPushButton* MakeButton(QWidget* form, const char* caption, const QRect& geometry) {
  auto* button = new QPushButton(QString::fromLatin1(caption), form);
  button->setGeometry(geometry);
  return button;
}

// The records the current cell or block of `grid` covers, counted from 1.
GridRecords RecordsOf(const ui::StringGrid& grid, int records, bool in_use) {
  GridRecords place{records, std::nullopt, std::nullopt};
  if (!in_use || !grid.currentIndex().isValid()) return place;
  const ui::GridRect block = grid.Selection();
  place.first = block.top - grid.FixedRows() + 1;
  place.last = block.bottom - grid.FixedRows() + 1;
  return place;
}

QString JoinLines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += QString::fromStdString(line) + '\n';
  return text;
}
}  // namespace

ReportWindow::ReportWindow(ui::Dialogs& dialogs, print::PrintTarget& printer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      report_caption(MakePanel(this, QRect(30, 6, 701, 33))),
      Report(MakeGrid(this, QRect(11, 44, 739, 197), kReportWidths, 1)),
      summary_caption(MakePanel(this, QRect(30, 244, 705, 35))),
      Summary(MakeSummaryGrid(this)),
      copy_scratch(MakeScratchEditor(this)),
      print_button(MakeButton(this, "Print", QRect(474, 508, 105, 25))),
      save_button(MakeButton(this, "Save to text file", QRect(596, 508, 105, 25))),
      SearchBar(new ui::FindBar(*this)),
      dialogs_(dialogs),
      printer_(printer),
      load_([this] { ShowLoadProgress(); },
            [this] { ui::RunHandler(dialogs_, [this] { TakeStep(); }); }) {
  setWindowTitle(QStringLiteral("View Table"));
  // The host's names for its controls, for anything that finds them by name.
  setObjectName(QStringLiteral("Form1"));
  for (const auto& [widget, name] :
       std::initializer_list<std::pair<QObject*, const char*>>{{report_caption, "Panel1"},
                                                               {Report, "Report"},
                                                               {summary_caption, "Panel2"},
                                                               {Summary, "Summary"},
                                                               {copy_scratch, "RichEdit1"},
                                                               {print_button, "PrintIt"},
                                                               {save_button, "BitBtn1"},
                                                               {SearchBar, "SearchBar"}}) {
    widget->setObjectName(QLatin1String(name));
  }
  setGeometry(45, 34, 769, 566);
  // Below the designed window, which grows by its height.
  status_line = new ui::StatusLine(*this);
  setFont(ui::FormFont());
  report_caption->setFont(font());
  summary_caption->setFont(font());
  NameGrids();

  Report->on_key_down = [this](int key) { ui::RunHandler(dialogs_, [&] { ReportKeyDown(key); }); };
  Summary->on_key_down = [this](int key) {
    ui::RunHandler(dialogs_, [&] { SummaryKeyDown(key); });
  };
  connect(print_button, &QPushButton::clicked, this,
          [this] { ui::RunHandler(dialogs_, [this] { PrintItClick(); }); });
  connect(save_button, &QPushButton::clicked, this,
          [this] { ui::RunHandler(dialogs_, [this] { BitBtn1Click(); }); });

  SearchBar->Attach(ui::GridFindTarget(*Report));
  SearchBar->Attach(ui::GridFindTarget(*Summary));
  for (ui::StringGrid* grid : {Report, Summary}) {
    grid_copy::AddGridMenu(
        *grid, grid_copy_, *SearchBar, dialogs_, [this, grid] { ExportGrid(*grid); },
        new ui::HeadingSort(*grid, dialogs_));
    zoom.Add(*grid);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ReportWindow::UpdateStatus);
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ReportWindow::UpdateStatus);
  }
  follow_focus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == Report || now == Summary) {
      in_use_ = static_cast<ui::StringGrid*>(now);
      UpdateStatus();
    }
  });

  // The report takes what the window gains in height: the summary shows its
  // first seven records whatever the size.
  auto* layout = new ui::AnchoredLayout(*this, kMinimumSize);
  layout->Add(report_caption, ui::kGrowWidth);
  layout->Add(Report, ui::kGrow);
  layout->Add(summary_caption, ui::kGrowWidth | ui::kFollowBottom);
  layout->Add(Summary, ui::kGrowWidth | ui::kFollowBottom);
  layout->Add(print_button, ui::kFollowRight | ui::kFollowBottom);
  layout->Add(save_button, ui::kFollowRight | ui::kFollowBottom);
  layout->Add(status_line, ui::kGrowWidth | ui::kFollowBottom);

  ui::RingFocus(*this);
  ui::RememberWindow(*this, &zoom, QStringLiteral("scoreview"));
  ui::FitOnScreenWhenShown(*this);
  // Taken when the window is first activated, after the load.
  Report->setFocus();
}

// Control+P and Control+S reach the window from whichever control holds the
// focus; a grid has seen the key first, as it sees every key.
ReportWindow::~ReportWindow() {
  disconnect(follow_focus_);
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::ControlModifier &&
      (event->key() == Qt::Key_P || event->key() == Qt::Key_S)) {
    (event->key() == Qt::Key_P ? print_button : save_button)->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A grid is named by the title over it, as the user sees it.
void ReportWindow::NameGrids() {
  const auto name = [](const QLabel* caption, const char* fallback) {
    return caption->text().trimmed().isEmpty() ? QString::fromLatin1(fallback)
                                               : caption->text().trimmed();
  };
  Report->setAccessibleName(name(report_caption, "Report"));
  Summary->setAccessibleName(name(summary_caption, "Summary"));
}

bool ReportWindow::event(QEvent* event) {
  // Without a window manager, or under focus-stealing prevention, a new
  // window may never be activated on its own, and would stay empty.
  if (event->type() == QEvent::Show && !loaded_) activateWindow();
  if (event->type() == QEvent::WindowActivate && !loaded_) {
    // Marked first: a message box shown by the load activates the window
    // again when it closes, and the grids must keep what the first load gave.
    loaded_ = true;
    ui::RunHandler(dialogs_, [this] { FormActivate(); });
  }
  return QWidget::event(event);
}

void ReportWindow::FormActivate() {
  StartLoad(std::filesystem::current_path());
}

// The files are read off the window's thread a step at a time; each step's
// rows go into the grids when it is taken back, and the next starts.
void ReportWindow::StartLoad(const std::filesystem::path& folder) {
  load_.Stop();
  start_dir_ = folder;
  // A folder chosen after the first reading replaces everything it showed.
  Report->SetRowCount(1);
  Summary->SetRowCount(1);
  Report->SetColCount(static_cast<int>(kReportWidths.size()));
  Report->SetColWidth(kDetailHazardColumn, kReportWidths[kDetailHazardColumn]);
  Summary->SetColWidth(kSummaryHazardColumn, kSummaryWidths[kSummaryHazardColumn]);
  report_rows_read_ = 0;
  headings_shown_ = false;
  summary_records_ = 0;
  report_bytes_ = 0;
  report_bytes_read_ = 0;
  reading_ = std::make_unique<ReportReading>(folder);
  EnableViews(false);
  ReadNextStep();
}

void ReportWindow::ReadNextStep() {
  load_.Start([reading = reading_.get()](const std::atomic<bool>&) { return ReadBatch(*reading); });
}

void ReportWindow::TakeStep() {
  ReportBatch batch;
  try {
    batch =
        files::NamingMemoryShortage("show the reports of " + files::Printable(start_dir_.string()),
                                    [this] { return load_.Take(); });
  } catch (...) {
    // What was read is shown, and the sentence after it.
    EndLoad();
    throw;
  }
  Report->SetRows(1 + report_rows_read_, batch.report_rows);
  report_rows_read_ += static_cast<int>(batch.report_rows.Size());
  Report->SetRowCount(1 + report_rows_read_);
  Summary->SetRows(1 + summary_records_, batch.summary_rows);
  summary_records_ += static_cast<int>(batch.summary_rows.Size());
  report_bytes_ = batch.report_bytes;
  report_bytes_read_ = batch.report_bytes_read;
  if (!headings_shown_ && reading_->HeadingsKnown()) ShowHeadings();
  if (batch.more) {
    ReadNextStep();
    return;
  }
  const ReportContents contents = reading_->Contents();
  EndLoad();
  ReportUnreadableFiles(contents);
  // Started from the menu, the program stands in the user's home folder:
  // once told what is missing, the user may point it at the report folder,
  // as often as the folder chosen still lacks a report file.
  if (!LacksAReportFile(start_dir_)) return;
  const std::optional<std::filesystem::path> chosen =
      dialogs_.ChooseFolder(QStringLiteral("Folder holding the report files"), start_dir_);
  if (chosen) StartLoad(*chosen);
}

// The captions and headings, shown as soon as the first record has decided
// the hazard-score column, while the rest is still read.
void ReportWindow::ShowHeadings() {
  const ReportContents& contents = reading_->Contents();
  report_caption->setText(ui::VisibleText(QString::fromStdString(contents.report_title)));
  Report->SetRow(0, contents.report_headings);
  if (!contents.has_hazard_scores) Report->SetColCount(kDetailHazardColumn);
  summary_caption->setText(ui::VisibleText(QString::fromStdString(contents.summary_title)));
  Summary->SetRow(0, contents.summary_headings);
  if (!contents.has_hazard_scores) Summary->SetColWidth(kSummaryHazardColumn, 0);
  NameGrids();
  headings_shown_ = true;
}

// A reading stopped by a fault still shows what it knew of the headings.
void ReportWindow::EndLoad() {
  if (!headings_shown_) ShowHeadings();
  Summary->SetRowCount(std::max(kSummaryRows, summary_records_ + 1));
  reading_.reset();
  EnableViews(true);
  Report->ShowFirstCell();
  UpdateStatus();
}

void ReportWindow::ShowLoadProgress() {
  constexpr int kMegabyte = 20;
  status_line->Show(ui::ReadingStatus(
      QString::fromLatin1(kDetailFile.data(), static_cast<qsizetype>(kDetailFile.size())),
      static_cast<std::size_t>(report_bytes_read_ >> kMegabyte),
      static_cast<std::size_t>((report_bytes_ + (std::uint64_t{1} << kMegabyte) - 1) >> kMegabyte),
      QStringLiteral("MB")));
}

// Until the reports are shown, nothing offers to print, save, find or copy
// what is not there yet.
void ReportWindow::EnableViews(bool enabled) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{Report, Summary, print_button, save_button}) {
    widget->setEnabled(enabled);
  }
  if (enabled) Report->setFocus();
}

void ReportWindow::closeEvent(QCloseEvent* event) {
  load_.Stop();
  reading_.reset();
  QWidget::closeEvent(event);
}

void ReportWindow::UpdateStatus() {
  if (Loading()) {
    ShowLoadProgress();
    return;
  }
  const ui::StringGrid* in_use = in_use_ != nullptr ? in_use_ : Report;
  status_line->Show(ReportStatus(RecordsOf(*Report, Report->RowCount() - 1, in_use == Report),
                                 RecordsOf(*Summary, summary_records_, in_use == Summary)));
}

void ReportWindow::ExportGrid(const ui::StringGrid& grid) {
  const bool summary = &grid == Summary;
  const std::optional<ui::ExportChoice> choice =
      dialogs_.ChooseExportFile(start_dir_, summary ? QStringLiteral("hazard-summary.csv")
                                                    : QStringLiteral("hazard-report.csv"));
  if (!choice) return;
  files::RefuseToReplaceShownFile(
      choice->file, {start_dir_ / kTitleFile, start_dir_ / kDetailFile, start_dir_ / kSummaryFile});
  files::RefuseToReplaceHostTable(choice->file);
  // The summary's rows past its records are blank padding, shown last
  // whatever the order.
  const int last_row = summary ? summary_records_ : grid.RowCount() - 1;
  const ui::GridExport plan = ui::PlanGridExport(grid, 1, last_row, choice->format);
  ui::RunExport(dialogs_, choice->file, [&](ui::ExportOut& out, ui::Progress& progress) {
    ui::WriteGridExport(grid, plan, out, &progress);
  });
}

// Where files are missing, the user is told what to do about it: the
// folder dialog that follows offers the place to look.
void ReportWindow::ReportUnreadableFiles(const ReportContents& contents) {
  if (contents.unreadable_files.empty()) return;
  QString text = JoinLines(contents.unreadable_files) +
                 QStringLiteral("The report is shown as if each of them were empty.");
  if (LacksAReportFile(start_dir_)) {
    text += QStringLiteral(
        "\nStart scoreview in the folder holding the host's report files, or choose that "
        "folder in the dialog that follows.");
  }
  dialogs_.ShowError(text);
}

void ReportWindow::PrintItClick() {
  dialogs_.ShowMessage(QStringLiteral("Note"), QString::fromLatin1(kLandscapeNote));
  // The lines are laid out for a landscape page; the user may still turn it.
  printer_.SetOrientation(print::PageOrientation::kLandscape);
  // Cancel means no print: paper is not spent on a job the user called off.
  if (!dialogs_.ChoosePrinter(printer_, 0)) return;
  // A print to a file is a save, and refuses the same files.
  if (const std::filesystem::path file = printer_.OutputFile(); !file.empty()) {
    files::RefuseToReplaceShownFile(
        file, {start_dir_ / kTitleFile, start_dir_ / kDetailFile, start_dir_ / kSummaryFile});
    files::RefuseToReplaceHostTable(file);
  }
  const ui::BusyCursor busy;
  const std::filesystem::path folder = start_dir_;
  files::NamingMemoryShortage("print the reports of " + files::Printable(folder.string()), [&] {
    ui::RunPrint(dialogs_, printer_, QStringLiteral("Printing"),
                 [&folder](print::PrintTarget& printer) { PrintReports(printer, folder); });
  });
}

void ReportWindow::BitBtn1Click() {
  const auto destination = dialogs_.ChooseSaveFile(start_dir_);
  if (!destination) return;
  const ui::BusyCursor busy;
  const std::filesystem::path folder = start_dir_;
  files::NamingMemoryShortage("save the reports of " + files::Printable(folder.string()), [&] {
    ui::RunSave(dialogs_, *destination, [&] { SaveReports(folder, *destination); });
  });
}

void ReportWindow::ReportKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *Report);
}

void ReportWindow::SummaryKeyDown(int key) {
  grid_copy_.CopyGridSelection(key, *Summary);
}

}  // namespace scoreview
