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

// A folder and one of the tables offered in it.
struct TableChoice {
  std::filesystem::path folder;
  // Index into the offered table names.
  int table = 0;
};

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
  // A folder dialog titled `caption`, opened in `initial_folder`. Returns
  // the chosen folder, or nothing when the user cancels.
  virtual std::optional<std::filesystem::path> ChooseFolder(
      const QString& caption, const std::filesystem::path& initial_folder) = 0;
  // The chooser of a viewer started without a file: a folder, first
  // `initial_folder`, and one of `table_files` (file names, found there in
  // any letter case). Returns the choice, or nothing when the user cancels.
  virtual std::optional<TableChoice> ChooseTable(const std::filesystem::path& initial_folder,
                                                 const std::vector<QString>& table_files) = 0;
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
  std::optional<std::filesystem::path> ChooseFolder(
      const QString& caption, const std::filesystem::path& initial_folder) override;
  std::optional<TableChoice> ChooseTable(const std::filesystem::path& initial_folder,
                                         const std::vector<QString>& table_files) override;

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
  // An unanswered folder dialog or table chooser is cancelled, as a user
  // who does not want to look elsewhere would.
  std::deque<std::optional<std::filesystem::path>> folder_answers;  // nothing = Cancel
  std::deque<std::optional<TableChoice>> table_answers;             // nothing = Cancel

  std::vector<Message> messages;
  std::vector<QString> errors;
  std::vector<std::filesystem::path> save_folders_offered;
  int print_dialogs_shown = 0;
  std::vector<std::filesystem::path> folder_dialogs_offered;
  std::vector<std::filesystem::path> table_choosers_offered;

  void ShowMessage(const QString& caption, const QString& text) override;
  void ShowError(const QString& text) override;
  std::optional<std::filesystem::path> ChooseSaveFile(
      const std::filesystem::path& initial_folder) override;
  bool ChoosePrinter(print::PrintTarget& printer) override;
  std::optional<std::filesystem::path> ChooseFolder(
      const QString& caption, const std::filesystem::path& initial_folder) override;
  std::optional<TableChoice> ChooseTable(const std::filesystem::path& initial_folder,
                                         const std::vector<QString>& table_files) override;
};

}  // namespace ui
