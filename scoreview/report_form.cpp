#include "scoreview/report_form.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <span>

#include "grid_copy/grid_copy.h"
#include "scoreview/report_layout.h"
#include "scoreview/report_load.h"
#include "scoreview/report_print.h"
#include "scoreview/report_save.h"
#include "files/error.h"
#include "files/message_text.h"
#include "ui/anchored_layout.h"
#include "ui/application.h"
#include "ui/busy_cursor.h"
#include "ui/fonts.h"

namespace report_viewer {

namespace {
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
platform::StringGrid* MakeGrid(QWidget* form, const QRect& geometry, std::span<const int> widths,
                               int fixed_cols) {
  auto* grid = new platform::StringGrid(form);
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

platform::StringGrid* MakeSummaryGrid(QWidget* form) {
  auto* grid = MakeGrid(form, QRect(20, 288, 725, 205), kSummaryWidths, 0);
  grid->SetRowCount(kSummaryRows);
  grid->SetDefaultRowHeight(kSummaryRowHeight);
  return grid;
}

QTextEdit* MakeScratchEditor(QWidget* form) {
  auto* editor = new QTextEdit(form);
  editor->setGeometry(170, 86, 429, 73);
  editor->setFont(platform::FixedPitchFont(11));
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return editor;
}

QPushButton* MakeButton(QWidget* form, const char* caption, const QRect& geometry) {
  auto* button = new QPushButton(QString::fromLatin1(caption), form);
  button->setGeometry(geometry);
  return button;
}

QString JoinLines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += QString::fromStdString(line) + '\n';
  return text;
}
}  // namespace

TForm1::TForm1(platform::Dialogs& dialogs, platform::PrintTarget& printer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      Panel1(MakePanel(this, QRect(30, 6, 701, 33))),
      Report(MakeGrid(this, QRect(11, 44, 739, 197), kReportWidths, 1)),
      Panel2(MakePanel(this, QRect(30, 244, 705, 35))),
      Summary(MakeSummaryGrid(this)),
      RichEdit1(MakeScratchEditor(this)),
      PrintIt(MakeButton(this, "Print", QRect(474, 508, 105, 25))),
      BitBtn1(MakeButton(this, "Save to text file", QRect(596, 508, 105, 25))),
      SearchBar(new platform::FindBar(*this)),
      dialogs_(dialogs),
      printer_(printer) {
  setWindowTitle(QStringLiteral("View Table"));
  setGeometry(45, 34, 769, 566);
  setFont(platform::FormFont());
  Panel1->setFont(font());
  Panel2->setFont(font());
  RichEdit1->lower();

  Report->on_key_down = [this](int key) {
    platform::RunHandler(dialogs_, [&] { ReportKeyDown(key); });
  };
  Summary->on_key_down = [this](int key) {
    platform::RunHandler(dialogs_, [&] { SummaryKeyDown(key); });
  };
  connect(PrintIt, &QPushButton::clicked, this,
          [this] { platform::RunHandler(dialogs_, [this] { PrintItClick(); }); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { platform::RunHandler(dialogs_, [this] { BitBtn1Click(); }); });

  SearchBar->Attach(platform::GridFindTarget(*Report));
  SearchBar->Attach(platform::GridFindTarget(*Summary));

  // The report takes what the window gains in height: the summary shows its
  // first seven records whatever the size. The scratch editor shrinks with
  // the report, so the report covers it at every size.
  auto* layout = new platform::AnchoredLayout(*this, kMinimumSize);
  layout->Add(Panel1, platform::kGrowWidth);
  layout->Add(Report, platform::kGrow);
  layout->Add(Panel2, platform::kGrowWidth | platform::kFollowBottom);
  layout->Add(Summary, platform::kGrowWidth | platform::kFollowBottom);
  layout->Add(RichEdit1, platform::kGrow);
  layout->Add(PrintIt, platform::kFollowRight | platform::kFollowBottom);
  layout->Add(BitBtn1, platform::kFollowRight | platform::kFollowBottom);
}

bool TForm1::event(QEvent* event) {
  // Without a window manager, or under focus-stealing prevention, a new
  // window may never be activated on its own, and would stay empty.
  if (event->type() == QEvent::Show && !loaded_) activateWindow();
  if (event->type() == QEvent::WindowActivate && !loaded_) {
    // Marked first: a message box shown by the load activates the window
    // again when it closes, and the grids must keep what the first load gave.
    loaded_ = true;
    platform::RunHandler(dialogs_, [this] { FormActivate(); });
  }
  return QWidget::event(event);
}

void TForm1::FormActivate() {
  start_dir_ = std::filesystem::current_path();
  ReportContents contents;
  {
    const platform::BusyCursor busy;
    contents = platform::NamingMemoryShortage(
        "show the reports of " + platform::Printable(start_dir_.string()),
        [this] { return ReadReports(start_dir_); });
    ShowReports(contents);
  }
  ReportUnreadableFiles(contents);
}

void TForm1::ShowReports(const ReportContents& contents) {
  Panel1->setText(QString::fromStdString(contents.report_title));
  Report->SetRow(0, contents.report_headings);
  for (std::size_t row = 0; row < contents.report_rows.size(); ++row) {
    Report->SetRow(static_cast<int>(row) + 1, contents.report_rows[row]);
  }
  if (!contents.has_hazard_scores) Report->SetColCount(kDetailHazardColumn);
  Report->SetRowCount(static_cast<int>(contents.report_rows.size()) + 1);

  Panel2->setText(QString::fromStdString(contents.summary_title));
  Summary->SetRow(0, contents.summary_headings);
  for (std::size_t row = 0; row < contents.summary_rows.size(); ++row) {
    Summary->SetRow(static_cast<int>(row) + 1, contents.summary_rows[row]);
  }
  Summary->SetRowCount(std::max(kSummaryRows, static_cast<int>(contents.summary_rows.size()) + 1));
  if (!contents.has_hazard_scores) Summary->SetColWidth(kSummaryHazardColumn, 0);
}

void TForm1::ReportUnreadableFiles(const ReportContents& contents) {
  if (contents.unreadable_files.empty()) return;
  dialogs_.ShowError(JoinLines(contents.unreadable_files) +
                     QStringLiteral("The report is shown as if each of them were empty."));
}

void TForm1::PrintItClick() {
  dialogs_.ShowMessage(QStringLiteral("Note"), QString::fromLatin1(kLandscapeNote));
  // The lines are laid out for a landscape page; the user may still turn it.
  printer_.SetOrientation(platform::PageOrientation::kLandscape);
  // Cancel means no print: paper is not spent on a job the user called off.
  if (!dialogs_.ChoosePrinter(printer_)) return;
  const platform::BusyCursor busy;
  platform::NamingMemoryShortage("print the reports of " + platform::Printable(start_dir_.string()),
                                 [this] { PrintReports(printer_, start_dir_); });
}

void TForm1::BitBtn1Click() {
  const auto destination = dialogs_.ChooseSaveFile(start_dir_);
  if (!destination) return;
  const platform::BusyCursor busy;
  platform::NamingMemoryShortage("save the reports of " + platform::Printable(start_dir_.string()),
                                 [&] { SaveReports(start_dir_, *destination); });
}

void TForm1::ReportKeyDown(int key) {
  grid_copy::CopyGridSelection(*RichEdit1, key, *Report);
}

void TForm1::SummaryKeyDown(int key) {
  grid_copy::CopyGridSelection(*RichEdit1, key, *Summary);
}

}  // namespace report_viewer
