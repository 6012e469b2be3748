// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/dialogs.h"
#include "ui/plain_text.h"
#include "ui/qt_printer.h"

namespace ui {

void QtDialogs::ShowMessage(const QString& caption, const QString& text) {
  PlainMessageBox(QMessageBox::NoIcon, caption, text, parent_)->exec();
}

void QtDialogs::ShowError(const QString& text) {
  PlainMessageBox(QMessageBox::Critical, QApplication::applicationName(), text, parent_)->exec();
}

std::optional<std::filesystem::path> QtDialogs::ChooseSaveFile(
    const std::filesystem::path& initial_folder) {
  QString start = last_save_name_;
  if (!initial_folder.empty()) {
    const QString name = QFileInfo(last_save_name_).fileName();
    start = QString::fromStdString(initial_folder.string()) + (name.isEmpty() ? "" : "/" + name);
  }
  // Qt's own dialog, so it behaves the same on every desktop and under test.
  const QString chosen = QFileDialog::getSaveFileName(
      parent_, QString(), start, QString(), nullptr,
      QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return std::nullopt;
  last_save_name_ = chosen;
  return std::filesystem::path(chosen.toStdString());
}

bool QtDialogs::ChoosePrinter(print::PrintTarget& printer) {
  auto* qt_printer = dynamic_cast<QtPrinter*>(&printer);
  if (qt_printer == nullptr) return true;
  return qt_printer->RunDialog(parent_);
}

}  // namespace ui
