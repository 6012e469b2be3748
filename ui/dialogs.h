// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

class QWidget;

namespace print {
class PrintTarget;
}

namespace ui {

// Every question and message a form puts to the user goes through here, so
// tests can answer them without a display.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box with an OK button and no icon.
  virtual void ShowMessage(const QString& caption, const QString& text) = 0;
  // The application's error display: the error's own text, OK button.
  virtual void ShowError(const QString& text) = 0;
  // The save dialog. An empty initial folder leaves the platform's default.
  // Returns the confirmed full path, or nothing when the user cancels.
  virtual std::optional<std::filesystem::path> ChooseSaveFile(
      const std::filesystem::path& initial_folder) = 0;
  // The print dialog on `printer`. True when the user confirms.
  virtual bool ChoosePrinter(print::PrintTarget& printer) = 0;
};

// The real dialogs, parented to a window.
class QtDialogs : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }

  void ShowMessage(const QString& caption, const QString& text) override;
  void ShowError(const QString& text) override;
  std::optional<std::filesystem::path> ChooseSaveFile(
      const std::filesystem::path& initial_folder) override;
  bool ChoosePrinter(print::PrintTarget& printer) override;

 private:
  QWidget* parent_ = nullptr;
  QString last_save_name_;
};

// Dialogs answered in advance, recording what was shown.
class ScriptedDialogs : public Dialogs {
 public:
  struct Message {
    QString caption;
    QString text;
  };

  std::deque<std::optional<std::filesystem::path>> save_answers;  // nothing = Cancel
  std::deque<bool> print_answers;                                 // false = Cancel

  std::vector<Message> messages;
  std::vector<QString> errors;
  std::vector<std::filesystem::path> save_folders_offered;
  int print_dialogs_shown = 0;

  void ShowMessage(const QString& caption, const QString& text) override;
  void ShowError(const QString& text) override;
  std::optional<std::filesystem::path> ChooseSaveFile(
      const std::filesystem::path& initial_folder) override;
  bool ChoosePrinter(print::PrintTarget& printer) override;
};

}  // namespace ui
