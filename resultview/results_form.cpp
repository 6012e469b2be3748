// SPDX-License-Identifier: MIT
#include "resultview/results_form.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "files/atomic_file.h"
#include "files/codepage.h"
#include "files/error.h"
#include "files/message_text.h"
#include "resultview/result_line.h"
#include "resultview/results_load.h"
#include "resultview/results_print.h"
#include "resultview/results_save.h"
#include "resultview/results_status.h"
#include "ui/anchored_layout.h"
#include "ui/application.h"
#include "ui/busy_cursor.h"
#include "ui/export_run.h"
#include "ui/export_text.h"
#include "ui/fonts.h"
#include "ui/print_run.h"
#include "ui/save_run.h"
#include "ui/status_line.h"
#include "ui/view_menu.h"
#include "ui/window_access.h"
#include "ui/window_memory.h"

namespace resultview {

namespace {
// Small enough for a corner of the screen, big enough that both buttons of
// a page stay in it, below its list.
constexpr QSize kMinimumSize(610, 330);

const char kSummaryHint[] = "Summary Report - Press 'Print Summary' button for hard copy";

// It belongs to no window: the user never meets it, by key or by ear.
QPlainTextEdit* MakeFakeMemo(QWidget* form) {
  auto* memo = new QPlainTextEdit;
  ui::KeepOutOfWindows(*memo, *form);
  QFont font(QString::fromStdString(kPrintFont.family));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(kPrintFont.point_size);
  memo->setFont(font);
  return memo;
}

QTabWidget* MakeReports(QWidget* form) {
  auto* reports = new QTabWidget(form);
  reports->setGeometry(2, 46, 771, 367);
  return reports;
}

QWidget* MakePage(QTabWidget* reports, const char* caption) {
  auto* page = new QWidget(reports);
  reports->addTab(page, QString::fromLatin1(caption));
  return page;
}

ui::LineList* MakeList(QWidget* page, const QRect& geometry, int font_pixels, int item_height) {
  auto* list = new ui::LineList(page);
  list->setGeometry(geometry);
  list->setFont(ui::FixedPitchFont(font_pixels));
  list->SetItemHeight(item_height);
  return list;
}

QPlainTextEdit* MakeSummaryList(QWidget* page) {
  auto* memo = new QPlainTextEdit(page);
  memo->setGeometry(4, 8, 711, 281);
  memo->setFont(ui::FixedPitchFont(13));
  memo->setReadOnly(true);
  // The caret shows where the user is, and the arrows move it; Tab goes on
  // to the next control.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo->setTabChangesFocus(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setToolTip(QString::fromLatin1(kSummaryHint));
  return memo;
}

QPushButton* MakeButton(QWidget* page, const char* caption, const QRect& geometry) {
  auto* button = new QPushButton(QString::fromLatin1(caption), page);
  button->setGeometry(geometry);
  return button;
}

// The window's font is drawn by a substitute wider than the host's, so a
// caption may need more room than the host's button had; the left edge stays.
void FitCaption(QPushButton* button) {
  button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
}

// A file the mode reads is not there, or the name file named none.
bool LacksAResultFile(const ResultsState& state) {
  std::vector<std::filesystem::path> paths = {state.DetailPath, state.SummaryPath};
  if (state.RunMode == Mode::kTmpRes) paths.push_back(state.TitlePath);
  std::error_code error;
  return std::any_of(paths.begin(), paths.end(), [&](const std::filesystem::path& path) {
    return path.empty() || !std::filesystem::exists(path, error);
  });
}

// The save dialog may move the current directory; the host's files are
// looked up from the start folder.
class StartDirRestorer {
 public:
  explicit StartDirRestorer(std::filesystem::path start_dir) : start_dir_(std::move(start_dir)) {}
  ~StartDirRestorer() {
    std::error_code ignored;
    std::filesystem::current_path(start_dir_, ignored);
  }
  StartDirRestorer(const StartDirRestorer&) = delete;
  StartDirRestorer& operator=(const StartDirRestorer&) = delete;

 private:
  std::filesystem::path start_dir_;
};
}  // namespace

ResultsWindow::ResultsWindow(Mode run_mode, ui::Dialogs& dialogs, print::PrintTarget& printer,
                             QWidget* parent)
    : QWidget(parent, Qt::Window),
      copy_scratch(MakeFakeMemo(this)),
      Reports(MakeReports(this)),
      Detailed(MakePage(Reports, "Detailed Results")),
      summary_page(new QWidget(Reports)),
      SummaryList(MakeSummaryList(summary_page)),
      SaveSummaryButton(
          MakeButton(summary_page, "Save Summary to a file", QRect(188, 304, 125, 25))),
      PrintSummaryButton(MakeButton(summary_page, "Print Summary", QRect(424, 304, 103, 25))),
      SaveDetailButton(
          MakeButton(Detailed, "Save Detailed Report to a file", QRect(188, 304, 167, 25))),
      PrintDetailedButton(MakeButton(Detailed, "Print Detailed Report", QRect(424, 304, 159, 25))),
      DetailedTab2(MakePage(Reports, "Detailed Results Page 2")),
      DetailedTab3(MakePage(Reports, "Detailed Results Page 3")),
      Details2(MakeList(DetailedTab2, QRect(4, 10, 703, 275), 13, 16)),
      Details3(MakeList(DetailedTab3, QRect(4, 10, 703, 275), 13, 16)),
      Details(MakeList(Detailed, QRect(2, 30, 761, 259), 11, 14)),
      SearchBar(new ui::FindBar(*this)),
      dialogs_(dialogs),
      printer_(printer),
      run_mode_(run_mode),
      load_([this] { ShowLoadProgress(); },
            [this] { ui::RunHandler(dialogs_, [this] { EndLoad(); }); }) {
  setWindowTitle(QStringLiteral("Printing/Viewing Screen"));
  // The host's names for its controls, for anything that finds them by name.
  setObjectName(QStringLiteral("Results"));
  for (const auto& [widget, name] : std::initializer_list<std::pair<QObject*, const char*>>{
           {copy_scratch, "FakeMemo"},
           {Reports, "Reports"},
           {Detailed, "Detailed"},
           {summary_page, "TabSheet1"},
           {SummaryList, "SummaryList"},
           {SaveSummaryButton, "SaveSummaryButton"},
           {PrintSummaryButton, "PrintSummaryButton"},
           {SaveDetailButton, "SaveDetailButton"},
           {PrintDetailedButton, "PrintDetailedButton"},
           {DetailedTab2, "DetailedTab2"},
           {DetailedTab3, "DetailedTab3"},
           {Details2, "Details2"},
           {Details3, "Details3"},
           {Details, "Details"},
           {SearchBar, "SearchBar"}}) {
    widget->setObjectName(QLatin1String(name));
  }
  setGeometry(-2, 111, 784, 461);
  // Below the designed window, which grows by its height.
  status_line = new ui::StatusLine(*this);
  setFont(ui::FormFont());
  for (QPushButton* button :
       {SaveSummaryButton, PrintSummaryButton, SaveDetailButton, PrintDetailedButton}) {
    FitCaption(button);
  }
  // The summary page comes last although it is made before the extra pages.
  Reports->addTab(summary_page, QStringLiteral("Summary Results"));
  Reports->setCurrentWidget(Detailed);

  const auto on_click = [this](QPushButton* button, void (ResultsWindow::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { ui::RunHandler(dialogs_, [&] { (this->*handler)(); }); });
  };
  on_click(PrintSummaryButton, &ResultsWindow::PrintSummaryButtonClick);
  on_click(PrintDetailedButton, &ResultsWindow::PrintDetailedButtonClick);
  on_click(SaveDetailButton, &ResultsWindow::SaveDetailButtonClick);
  on_click(SaveSummaryButton, &ResultsWindow::SaveSummaryButtonClick);

  // A search runs over the whole detailed report, page after page, and
  // over the summary too while it is in front.
  std::vector<ui::FindPage> find_pages;
  for (const auto& [page, list] : {std::pair<QWidget*, ui::LineList*>{Detailed, Details},
                                   {DetailedTab2, Details2},
                                   {DetailedTab3, Details3}}) {
    find_pages.push_back({page, ui::ListFindTarget(*list), false});
  }
  find_pages.push_back({summary_page, ui::MemoFindTarget(*SummaryList), true});
  SearchBar->Attach(ui::PagedFindTarget(*Reports, std::move(find_pages)));

  auto* layout = new ui::AnchoredLayout(*this, kMinimumSize);
  for (QWidget* view :
       std::initializer_list<QWidget*>{Reports, Details, Details2, Details3, SummaryList}) {
    layout->Add(view, ui::kGrow);
  }
  for (QPushButton* button :
       {SaveSummaryButton, PrintSummaryButton, SaveDetailButton, PrintDetailedButton}) {
    layout->Add(button, ui::kFollowBottom);
  }
  layout->Add(status_line, ui::kGrowWidth | ui::kFollowBottom);
  for (QWidget* keys_from :
       std::initializer_list<QWidget*>{Reports, Details, Details2, Details3, SummaryList}) {
    keys_from->installEventFilter(this);
  }

  // A view is named by its page's caption; Tab goes from the page's view to
  // its buttons, as they stand below it.
  for (QWidget* page : {Detailed, DetailedTab2, DetailedTab3, summary_page}) {
    QWidget* view = page == summary_page ? static_cast<QWidget*>(SummaryList)
                                         : page->findChild<ui::LineList*>();
    view->setAccessibleName(Reports->tabText(Reports->indexOf(page)));
  }
  const std::initializer_list<QWidget*> tab_order{
      Reports->tabBar(),  Details,         SaveDetailButton,      PrintDetailedButton,
      Details2,           Details3,        SummaryList,           SaveSummaryButton,
      PrintSummaryButton, SearchBar->Text, SearchBar->NextButton, SearchBar->PreviousButton};
  for (auto next = tab_order.begin() + 1; next != tab_order.end(); ++next) {
    setTabOrder(*(next - 1), *next);
  }
  AddMenus();
  for (ui::LineList* list : {Details, Details2, Details3}) {
    zoom.Add(*list);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ResultsWindow::UpdateStatus);
  }
  zoom.Add(*SummaryList);
  connect(SummaryList, &QPlainTextEdit::cursorPositionChanged, this, &ResultsWindow::UpdateStatus);
  connect(Reports, &QTabWidget::currentChanged, this, &ResultsWindow::UpdateStatus);

  ui::RingFocus(*this);
  ui::RememberWindow(*this, &zoom, QStringLiteral("resultview"));
  ui::FitOnScreenWhenShown(*this);
  Details->setFocus();

  StartLoad(std::filesystem::current_path());
}

void ResultsWindow::AddMenus() {
  const auto handler = [this](void (ResultsWindow::*work)()) {
    return [this, work] { ui::RunHandler(dialogs_, [&] { (this->*work)(); }); };
  };
  for (ui::LineList* list : {Details, Details2, Details3}) {
    ui::ViewMenuActions actions;
    actions.copy = [list] { list->CopySelection(); };
    actions.select_all = [list] { list->selectAll(); };
    actions.find = [this, list] { SearchBar->OpenOn(*list); };
    actions.export_view = handler(&ResultsWindow::ExportDetails);
    ui::AddViewMenu(*list, std::move(actions));
  }
  ui::ViewMenuActions actions;
  actions.copy = [this] { SummaryList->copy(); };
  actions.select_all = [this] { SummaryList->selectAll(); };
  actions.find = [this] { SearchBar->OpenOn(*SummaryList); };
  actions.export_view = handler(&ResultsWindow::ExportSummary);
  ui::AddViewMenu(*SummaryList, std::move(actions));
}

void ResultsWindow::UpdateStatus() {
  if (Loading()) {
    ShowLoadProgress();
    return;
  }
  if (Reports->currentWidget() == summary_page) {
    status_line->Show(SummaryStatus(SummaryList->textCursor().blockNumber(), summary_pieces_));
    return;
  }
  const std::array<ui::LineList*, kDetailBands> lists{Details, Details2, Details3};
  for (int band = 0; band < kDetailBands; ++band) {
    const ui::LineList* list = lists[static_cast<std::size_t>(band)];
    if (Reports->currentWidget() != list->parentWidget()) continue;
    const QModelIndex current = list->currentIndex();
    status_line->Show(DetailStatus(band,
                                   current.isValid() ? std::optional(current.row()) : std::nullopt,
                                   title_lines_, detail_pieces_));
  }
}

// Control+P and Control+S reach the window from whichever control holds the
// focus, and press the page's Print or Save button; the extra detail pages
// print and save the detailed report, as the first one does.
void ResultsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::ControlModifier &&
      (event->key() == Qt::Key_P || event->key() == Qt::Key_S)) {
    const bool summary = Reports->currentWidget() == summary_page;
    QPushButton* const print = summary ? PrintSummaryButton : PrintDetailedButton;
    QPushButton* const save = summary ? SaveSummaryButton : SaveDetailButton;
    (event->key() == Qt::Key_P ? print : save)->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  // Qt's page control turns pages on Control+Tab alone, and a list or the
  // memo would take Control+PageDown and Control+PageUp as its own page keys;
  // here they turn the pages as Control+Tab and Control+Shift+Tab do.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::ControlModifier &&
        (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
      const bool forward = key->key() == Qt::Key_PageDown;
      QKeyEvent turn(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                     forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
      QCoreApplication::sendEvent(Reports, &turn);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ResultsWindow::StartLoad(const std::filesystem::path& folder) {
  SearchBar->Close();
  for (ui::LineList* list : {Details, Details2, Details3}) list->Clear();
  SummaryList->clear();
  title_lines_ = 0;
  detail_pieces_ = 0;
  summary_pieces_ = 0;
  held_ = {};
  name_problems_.clear();
  state_ = FixResultPaths(run_mode_, folder, name_problems_);
  progress_.file = run_mode_ == Mode::kTmpRes ? ResultFile::kTitle : ResultFile::kDetail;
  progress_.pieces_read = 0;
  progress_.pieces_in_file = 0;
  progress_.bytes_read = 0;
  progress_.bytes_in_file = 0;
  // Until the detail file is counted, its later pages are not known.
  ShowTab(DetailedTab2, false);
  ShowTab(DetailedTab3, false);
  EnableViews(false);
  load_.Start([this, state = state_](const std::atomic<bool>& stop) {
    return ReadResultViews(state, progress_, stop);
  });
}

// First the file's bytes are read, then its lines cut into entries.
void ResultsWindow::ShowLoadProgress() {
  const ResultFile file = progress_.file;
  const std::filesystem::path& path = file == ResultFile::kTitle    ? state_.TitlePath
                                      : file == ResultFile::kDetail ? state_.DetailPath
                                                                    : state_.SummaryPath;
  const QString name = QString::fromStdString(files::Printable(path.filename().string()));
  if (const std::size_t pieces = progress_.pieces_in_file; pieces > 0) {
    status_line->Show(
        ui::ReadingStatus(name, progress_.pieces_read, pieces, QStringLiteral("lines")));
    return;
  }
  constexpr int kMegabyte = 20;
  const std::uint64_t bytes = progress_.bytes_in_file;
  status_line->Show(ui::ReadingStatus(
      name, static_cast<std::size_t>(progress_.bytes_read >> kMegabyte),
      static_cast<std::size_t>((bytes + (std::uint64_t{1} << kMegabyte) - 1) >> kMegabyte),
      QStringLiteral("MB")));
}

// Started from the menu, the program stands in the user's home folder: once
// told what is missing, the user may point it at the results folder, as
// often as the folder chosen still lacks a result file.
void ResultsWindow::EndLoad() {
  ResultViews views;
  try {
    views = load_.Take();
  } catch (...) {
    // The reading failed outside any one file: what the views hold stays.
    EnableViews(true);
    UpdateStatus();
    throw;
  }
  ShowViews(views);
  EnableViews(true);
  UpdateStatus();
  std::vector<std::string> problems = std::move(name_problems_);
  problems.insert(problems.end(), views.problems.begin(), views.problems.end());
  ReportUnreadableFiles(problems);
  if (!LacksAResultFile(state_)) return;
  const std::optional<std::filesystem::path> chosen =
      dialogs_.ChooseFolder(QStringLiteral("Folder holding the result files"), state_.StartDir);
  if (chosen) StartLoad(*chosen);
}

void ResultsWindow::ShowViews(ResultViews& views) {
  if (state_.RunMode == Mode::kTmpRes) {
    const TitleLines titles = views.titles.value_or(TitleLines{});
    Details->AddLine(files::DecodeToUtf8(titles.first));
    Details->AddLine(files::DecodeToUtf8(titles.second));
    title_lines_ = 2;
  }
  const std::array<ui::LineList*, kDetailBands> lists{Details, Details2, Details3};
  if (views.detail) {
    for (std::size_t band = 0; band < lists.size(); ++band) {
      lists[band]->AddHostLines(std::move(views.bands[band]));
    }
    // The blank of the read that found the end of the file.
    lists[static_cast<std::size_t>(DetailBand(views.detail_pieces))]->AddLine(" ");
  }
  detail_pieces_ = views.detail_pieces;
  held_ = {views.detail, views.summary, views.titles};
  ShowTab(DetailedTab2, BandShown(1, detail_pieces_));
  ShowTab(DetailedTab3, BandShown(2, detail_pieces_));
  if (views.summary) {
    SummaryList->setPlainText(QString::fromStdString(views.summary_entries));
    // The text ends with the blank of the read that found the file's end.
    summary_pieces_ = static_cast<std::size_t>(SummaryList->document()->blockCount() - 1);
  }
}

// Until the files are shown, nothing offers to print, save, find or copy
// what is not there yet.
void ResultsWindow::EnableViews(bool enabled) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{Details, Details2, Details3, SummaryList, SaveSummaryButton,
                                       PrintSummaryButton, SaveDetailButton, PrintDetailedButton}) {
    widget->setEnabled(enabled);
  }
  if (!enabled) return;
  QWidget* const page = Reports->currentWidget();
  (page == summary_page ? static_cast<QWidget*>(SummaryList) : page->findChild<ui::LineList*>())
      ->setFocus();
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
  load_.Stop();
  QWidget::closeEvent(event);
}

void ResultsWindow::ShowTab(QWidget* page, bool shown) {
  const int index = Reports->indexOf(page);
  Reports->setTabVisible(index, shown);
  // Control+Tab and Control+PageDown pass over disabled tabs only.
  Reports->setTabEnabled(index, shown);
}

// Where files are missing, the user is told what to do about it: the
// folder dialog that follows offers the place to look.
void ResultsWindow::ReportUnreadableFiles(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  QString text;
  for (const std::string& problem : problems) text += QString::fromStdString(problem) + '\n';
  text += QStringLiteral("What could not be read is shown empty.");
  if (LacksAResultFile(state_)) {
    text += QStringLiteral(
        "\nStart resultview in the folder holding the host's result files, or choose that "
        "folder in the dialog that follows.");
  }
  dialogs_.ShowError(text);
}

void ResultsWindow::ExportDetails() {
  const std::array<const ui::LineList*, kDetailBands> lists{Details, Details2, Details3};
  Export(QStringLiteral("detailed-results.csv"),
         [this, lists](ui::ExportFormat format, ui::ExportOut& out, ui::Progress& progress) {
           if (format == ui::ExportFormat::kCsv) out.Text() = "Line,Text\r\n";
           long long lines = 0;
           for (const ui::LineList* list : lists) lines += list->Count();
           progress.SetTotal(lines);
           std::string scratch;
           for (int band = 0; band < kDetailBands; ++band) {
             const ui::LineList& list = *lists[static_cast<std::size_t>(band)];
             for (int row = 0; row < list.Count(); ++row) {
               progress.Step();
               std::string number;
               if (band > 0 || row >= title_lines_) {
                 const std::size_t index =
                     static_cast<std::size_t>(band) * kBandSize +
                     static_cast<std::size_t>(row - (band == 0 ? title_lines_ : 0));
                 // The blank after the last line is no line of the file.
                 if (index >= detail_pieces_) continue;
                 number = std::to_string(index + 1);
               }
               if (format == ui::ExportFormat::kCsv) {
                 const std::string_view fields[] = {number, list.LineText(row, scratch)};
                 ui::AppendCsvRecord(out.Text(), fields);
               } else {
                 out.Text().append(list.LineText(row, scratch)).append("\r\n");
               }
               out.RowDone();
             }
           }
         });
}

// The summary's lines are taken here: its document is the window's.
void ResultsWindow::ExportSummary() {
  std::vector<std::string> lines;
  QTextBlock line = SummaryList->document()->firstBlock();
  for (std::size_t index = 0; index < summary_pieces_ && line.isValid();
       ++index, line = line.next()) {
    lines.push_back(line.text().toStdString());
  }
  Export(QStringLiteral("summary-results.csv"),
         [lines = std::move(lines)](ui::ExportFormat format, ui::ExportOut& out,
                                    ui::Progress& progress) {
           if (format == ui::ExportFormat::kCsv) out.Text() = "Line,Text\r\n";
           progress.SetTotal(static_cast<long long>(lines.size()));
           for (std::size_t index = 0; index < lines.size(); ++index) {
             progress.Step();
             if (format == ui::ExportFormat::kCsv) {
               const std::string number = std::to_string(index + 1);
               const std::string_view fields[] = {number, lines[index]};
               ui::AppendCsvRecord(out.Text(), fields);
             } else {
               out.Text().append(lines[index]).append("\r\n");
             }
             out.RowDone();
           }
         });
}

// Never over a file the window shows or reads, nor over a host table. The
// export runs off the window's thread; Cancel leaves the old file.
void ResultsWindow::Export(const QString& suggested_name, const ExportWriter& write) {
  const StartDirRestorer restorer(state_.StartDir);
  const std::optional<ui::ExportChoice> choice =
      dialogs_.ChooseExportFile(state_.StartDir, suggested_name);
  if (!choice) return;
  const std::filesystem::path name_file =
      state_.RunMode == Mode::kNameFile ? state_.StartDir / kNameFile : std::filesystem::path();
  files::RefuseToReplaceShownFile(
      choice->file, {state_.DetailPath, state_.SummaryPath, state_.TitlePath, name_file});
  files::RefuseToReplaceHostTable(choice->file);
  ui::RunExport(dialogs_, choice->file, [&](ui::ExportOut& out, ui::Progress& progress) {
    write(choice->format, out, progress);
  });
}

print::PrintFont ResultsWindow::PrintingFont() const {
  return {copy_scratch->font().family().toStdString(), copy_scratch->font().pointSize()};
}

// A print to a file is a save, and refuses the same files.
void ResultsWindow::RefusePrintOverHostFile() const {
  const std::filesystem::path file = printer_.OutputFile();
  if (file.empty()) return;
  files::RefuseToReplaceShownFile(file, {state_.DetailPath, state_.SummaryPath, state_.TitlePath});
  files::RefuseToReplaceHostTable(file);
}

void ResultsWindow::PrintSummaryButtonClick() {
  PrintAfterAsking(state_.SummaryPath,
                   [font = PrintingFont(), state = state_, held = held_](
                       print::PrintTarget& printer) { PrintSummary(printer, font, state, held); });
}

void ResultsWindow::PrintDetailedButtonClick() {
  PrintAfterAsking(state_.DetailPath,
                   [font = PrintingFont(), state = state_, held = held_](
                       print::PrintTarget& printer) { PrintDetailed(printer, font, state, held); });
}

// A job of thousands of pages is never started by one click: the print
// dialog comes first, with the job's page count and orientation, and the
// user may choose pages, another printer, a file or Cancel.
void ResultsWindow::PrintAfterAsking(const std::filesystem::path& file,
                                     const ui::PrintJobLayout& job) {
  const std::string what = "print " + files::Printable(file.string());
  std::optional<int> pages;
  files::NamingMemoryShortage(what, [&] {
    pages = ui::CountPages(dialogs_, printer_, QStringLiteral("Preparing the print"), job);
  });
  if (!pages || !dialogs_.ChoosePrinter(printer_, *pages)) return;
  RefusePrintOverHostFile();
  const ui::BusyCursor busy;
  files::NamingMemoryShortage(
      what, [&] { ui::RunPrint(dialogs_, printer_, QStringLiteral("Printing"), job); });
}

void ResultsWindow::SaveDetailButtonClick() {
  SaveCopy(state_.DetailPath, true);
}

void ResultsWindow::SaveSummaryButtonClick() {
  SaveCopy(state_.SummaryPath, false);
}

void ResultsWindow::SaveCopy(const std::filesystem::path& source, bool with_titles) {
  const StartDirRestorer restorer(state_.StartDir);
  const std::optional<std::filesystem::path> target = dialogs_.ChooseSaveFile({});
  if (!target) return;
  const ui::BusyCursor busy;
  files::NamingMemoryShortage("save a copy of " + files::Printable(source.string()), [&] {
    ui::RunSave(dialogs_, *target, [&] { CopyReport(state_, source, *target, with_titles); });
  });
}

}  // namespace resultview
