// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "ui/dialogs.h"
#include "ui/off_thread.h"
#include "ui/plain_text.h"
#include "ui/qt_printer.h"

namespace ui {

// Puts messages and questions to the user in modal Qt dialogs over parent_; a question the user
// backs out of gives an empty optional or false. The save dialog's last name stays in
// last_save_name_ for a later call to start from. Long work goes to another thread while
// RunWithProgress runs a nested event loop here: a timer copies the shared Progress into the
// dialog, Cancel asks through the same Progress for a stop, and Wait ends the call.
void QtDialogs::ShowMessage(const QString& caption, const QString& text) {
  PlainMessageBox(QMessageBox::NoIcon, caption, text, parent_)->exec();
}

void QtDialogs::ShowError(const QString& text) {
  PlainMessageBox(QMessageBox::Critical, QApplication::applicationName(), text, parent_)->exec();
}

std::optional<std::filesystem::path> QtDialogs::ChooseSaveFile(
    const std::filesystem::path& initial_folder) {
  QString start = last_save_name_;
  // A given folder replaces the remembered one but keeps the file name: after a save to
  // /a/list.pdf, the folder /b starts the dialog at /b/list.pdf, and with no earlier save at /b.
  if (!initial_folder.empty()) {
    const QString name = QFileInfo(last_save_name_).fileName();
    start = QString::fromStdString(initial_folder.string()) + (name.isEmpty() ? "" : "/" + name);
  }
  // Qt's own dialog, so it behaves the same on every desktop and under test.
  const QString chosen = QFileDialog::getSaveFileName(
      parent_, QString(), start, QString(), nullptr,
      QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  // QFileDialog reports a cancel as an empty string; the remembered name then stays as it was.
  if (chosen.isEmpty()) return std::nullopt;
  last_save_name_ = chosen;
  return std::filesystem::path(chosen.toStdString());
}

bool QtDialogs::ChoosePrinter(print::PrintTarget& printer, int page_count) {
  auto* qt_printer = dynamic_cast<QtPrinter*>(&printer);
  if (qt_printer == nullptr) return true;
  const bool chosen = qt_printer->RunDialog(parent_, page_count);
  // Without a window manager nothing gives the window back its focus.
  if (parent_ != nullptr) parent_->activateWindow();
  return chosen;
}

namespace {
// A short job ends before the dialog would only flash.
constexpr int kShowAfterMs = 250;
// With a poll every 40 ms the dialog shows at the first one past 250 ms, about 280 ms in.
constexpr int kPollMs = 40;

// Cancel, Escape and the title bar's close all only ask the work to stop:
// the dialog stays, Cancel greyed, until the work has unwound, so the
// window cannot start another job on what the first still uses.
class WorkProgressDialog : public QProgressDialog {
 public:
  explicit WorkProgressDialog(QWidget* parent) : QProgressDialog(parent) {
    // QProgressDialog connects canceled to its own cancel, which resets and hides the dialog.
    // Without that connection the signal reaches only the handler RunWithProgress adds.
    disconnect(this, &QProgressDialog::canceled, this, &QProgressDialog::cancel);
    // The text may name a file: it is never markup.
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    setLabel(label);
  }
  void reject() override { emit canceled(); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    emit canceled();
  }
};

void ShowProgress(QProgressDialog& dialog, const ProgressTask& task, const Progress& progress) {
  // After Cancel the label reads "Cancelling..."; a later poll must not write the count over it.
  if (progress.Cancelled()) return;
  const long long total = progress.Total();
  const long long done = progress.Done();
  // No total yet, as while pages are counted: the range 0 to 0 makes Qt show a busy bar, and the
  // label gives the steps so far.
  if (total <= 0) {
    dialog.setRange(0, 0);
    dialog.setLabelText(!task.text.isEmpty() ? task.text
                                             : task.counting.arg(QLocale().toString(done)));
    return;
  }
  // The bar counts in whole steps up to a total that fits an int.
  const double scale = total > 1000000 ? 1000000.0 / static_cast<double>(total) : 1.0;
  // With a total of 4,000,000 the scale is 0.25: the range ends at 1,000,000, and 1,000,000 steps
  // done stand at 250,000. The label keeps the unscaled numbers.
  dialog.setRange(0, static_cast<int>(static_cast<double>(total) * scale));
  dialog.setValue(static_cast<int>(static_cast<double>(std::min(done, total)) * scale));
  dialog.setLabelText(
      task.counted.arg(QLocale().toString(std::min(done, total)), QLocale().toString(total)));
}
}  // namespace

// Returns false only when the work ended by WorkCancelled, not merely because Cancel was pressed.
// The work uses progress by reference, so progress is declared first and destroyed last.
bool QtDialogs::RunWithProgress(const ProgressTask& task) {
  Progress progress;
  OffThread<void> work;
  work.Start([&] { task.work(progress); });
  if (!work.Ready()) {
    WorkProgressDialog dialog(parent_);
    dialog.setWindowTitle(task.caption);
    dialog.setWindowModality(Qt::WindowModal);
    // A full bar would otherwise reset and hide the dialog while work remains: a print job counts
    // its last page before it hands the job over.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setMinimumWidth(360);
    if (!task.can_cancel) dialog.setCancelButton(nullptr);
    ShowProgress(dialog, task, progress);
    dialog.hide();
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
      // Without a Cancel button, Escape and the title bar's close still emit canceled, so the
      // request is refused here too.
      if (!task.can_cancel) return;
      progress.Cancel();
      dialog.setLabelText(QStringLiteral("Cancelling..."));
      // Disabled, not removed: the button is the one whose click got here.
      for (QPushButton* button : dialog.findChildren<QPushButton*>()) button->setEnabled(false);
    });
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer running;
    running.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      // Asked first, so a tick that finds the work done neither updates nor shows the dialog.
      if (work.Ready()) return loop.quit();
      ShowProgress(dialog, task, progress);
      if (!dialog.isVisible() && running.elapsed() >= kShowAfterMs) dialog.show();
    });
    poll.start(kPollMs);
    loop.exec();
    dialog.hide();
  }
  // Without a window manager nothing gives the window back its focus.
  if (parent_ != nullptr) parent_->activateWindow();
  try {
    // The work's failure surfaces here, on the window's thread with the dialog gone; anything but
    // WorkCancelled goes on to the caller.
    work.Wait();
  } catch (const WorkCancelled&) {
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> QtDialogs::ChooseFolder(
    const QString& caption, const std::filesystem::path& initial_folder) {
  const QString chosen = QFileDialog::getExistingDirectory(
      parent_, caption, QString::fromStdString(initial_folder.string()),
      QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

namespace {
// Which of `table_files` the folder holds, in any letter case.
std::vector<bool> TablesIn(const QString& folder, const std::vector<QString>& table_files) {
  // The folder is read once for all names, and present[i] answers for table_files[i]. A file that
  // is there but not readable counts as absent.
  const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Readable);
  std::vector<bool> present;
  present.reserve(table_files.size());
  for (const QString& table : table_files) {
    present.push_back(entries.contains(table, Qt::CaseInsensitive));
  }
  return present;
}
}  // namespace

// Each row stands for the table_files entry of the same index, present or not, so the current row
// can be returned as the index. The lambdas capture locals by reference and run only while this
// call does.
std::optional<TableChoice> QtDialogs::ChooseTable(const std::filesystem::path& initial_folder,
                                                  const std::vector<QString>& table_files) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(QApplication::applicationName() + QStringLiteral(": open a table"));
  auto* layout = new QGridLayout(&dialog);
  auto* folder_label = new QLabel(QStringLiteral("&Folder:"), &dialog);
  auto* folder = new QLineEdit(QString::fromStdString(initial_folder.string()), &dialog);
  folder_label->setBuddy(folder);
  auto* browse = new QPushButton(QStringLiteral("&Choose..."), &dialog);
  auto* tables_label = new QLabel(QStringLiteral("&Table (shown without changes):"), &dialog);
  auto* tables = new QListWidget(&dialog);
  tables_label->setBuddy(tables);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(folder_label, 0, 0);
  layout->addWidget(folder, 0, 1);
  layout->addWidget(browse, 0, 2);
  layout->addWidget(tables_label, 1, 0, 1, 3);
  layout->addWidget(tables, 2, 0, 1, 3);
  layout->addWidget(buttons, 3, 0, 1, 3);

  // Tables the folder lacks stay listed, greyed, so the user sees what to look for.
  const auto list_tables = [&] {
    const int current = tables->currentRow();
    tables->clear();
    const std::vector<bool> present = TablesIn(folder->text(), table_files);
    int first_present = -1;
    for (std::size_t i = 0; i < table_files.size(); ++i) {
      auto* item = new QListWidgetItem(
          present[i] ? table_files[i] : table_files[i] + QStringLiteral("  (not in this folder)"),
          tables);
      if (!present[i]) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      if (present[i] && first_present < 0) first_present = static_cast<int>(i);
    }
    // The choice survives a change of folder if its table is there too: with row 2 current and
    // only rows 0 and 3 present, row 0 is taken. With none present the row is -1.
    const bool keep = current >= 0 && current < static_cast<int>(present.size()) &&
                      present[static_cast<std::size_t>(current)];
    tables->setCurrentRow(keep ? current : first_present);
  };
  const auto update_open = [&] {
    QListWidgetItem* item = tables->currentItem();
    buttons->button(QDialogButtonBox::Open)
        ->setEnabled(item != nullptr && (item->flags() & Qt::ItemIsEnabled));
  };
  QObject::connect(folder, &QLineEdit::textChanged, &dialog, [&] {
    list_tables();
    update_open();
  });
  QObject::connect(tables, &QListWidget::currentRowChanged, &dialog, update_open);
  QObject::connect(tables, &QListWidget::itemActivated, &dialog, [&](QListWidgetItem* item) {
    if (item->flags() & Qt::ItemIsEnabled) dialog.accept();
  });
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const QString chosen = QFileDialog::getExistingDirectory(
        &dialog, QStringLiteral("Folder holding the tables"), folder->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty()) folder->setText(chosen);
  });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  list_tables();
  // When no table is present the row stays -1 and no change is signalled, so this call is what
  // greys Open.
  update_open();
  dialog.resize(480, 320);
  // Accepting with no current row counts as a cancel, so the row returned is a real index.
  if (dialog.exec() != QDialog::Accepted || tables->currentRow() < 0) return std::nullopt;
  return TableChoice{std::filesystem::path(folder->text().toStdString()), tables->currentRow()};
}

// The format follows the name's extension where it has one of the two, else
// the filter chosen, whose extension the name then gets.
std::optional<ExportChoice> QtDialogs::ChooseExportFile(const std::filesystem::path& initial_folder,
                                                        const QString& suggested_name) {
  const QString csv_filter = QStringLiteral("Comma-separated values (*.csv)");
  const QString text_filter = QStringLiteral("Text (*.txt)");
  QString selected = csv_filter;
  const QString start =
      QString::fromStdString((initial_folder / suggested_name.toStdString()).string());
  const QString chosen = QFileDialog::getSaveFileName(
      parent_, QStringLiteral("Export"), start, csv_filter + QStringLiteral(";;") + text_filter,
      &selected, QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return std::nullopt;
  ExportChoice choice{std::filesystem::path(chosen.toStdString()),
                      selected == text_filter ? ExportFormat::kText : ExportFormat::kCsv};
  // Only the part after the last dot counts, in any letter case: LIST.TXT is text even under the
  // CSV filter, list under the text filter becomes list.txt, and list.v2 keeps its name and takes
  // the filter's format.
  const QString suffix = QFileInfo(chosen).suffix().toLower();
  if (suffix == QLatin1String("csv")) {
    choice.format = ExportFormat::kCsv;
  } else if (suffix == QLatin1String("txt")) {
    choice.format = ExportFormat::kText;
  } else if (suffix.isEmpty()) {
    choice.file += choice.format == ExportFormat::kCsv ? ".csv" : ".txt";
  }
  return choice;
}

}  // namespace ui
