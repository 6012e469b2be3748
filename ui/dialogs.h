// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "ui/work_progress.h"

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

// What an export writes: comma-separated values (RFC 4180, UTF-8, the
// headings first) or column-aligned text.
enum class ExportFormat { kCsv, kText };

// The file an export writes and its format.
struct ExportChoice {
  std::filesystem::path file;
  ExportFormat format = ExportFormat::kCsv;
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
  // The print dialog on `printer`, telling the job's `page_count` when it
  // is known (0 when not). True when the user confirms.
  virtual bool ChoosePrinter(print::PrintTarget& printer, int page_count) = 0;
  // Runs `task.work` off the window's thread behind a modal progress dialog
  // with a Cancel button, while the window goes on repainting; returns when
  // the work has ended. True when it ran to its end, false when the user
  // cancelled it (the work then unwound through WorkCancelled). Rethrows
  // any other error of the work.
  virtual bool RunWithProgress(const ProgressTask& task) = 0;
  // The export dialog: a file to write and its format, offered as
  // `suggested_name` in `initial_folder`. Nothing when the user cancels.
  virtual std::optional<ExportChoice> ChooseExportFile(const std::filesystem::path& initial_folder,
                                                       const QString& suggested_name) = 0;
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
  bool ChoosePrinter(print::PrintTarget& printer, int page_count) override;
  bool RunWithProgress(const ProgressTask& task) override;
  std::optional<ExportChoice> ChooseExportFile(const std::filesystem::path& initial_folder,
                                               const QString& suggested_name) override;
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
  std::deque<std::optional<ExportChoice>> export_answers;           // nothing = Cancel

  std::vector<Message> messages;
  std::vector<QString> errors;
  // Progress dialogs run to their end unless an answer here says at which
  // step the user presses Cancel (nothing = never), counting every step the
  // work reports, over all its passes.
  std::deque<std::optional<long long>> progress_cancels;

  std::vector<std::filesystem::path> save_folders_offered;
  int print_dialogs_shown = 0;
  // The page count each print dialog was told.
  std::vector<int> page_counts_offered;
  // Each progress dialog shown: its title, the total and the steps done it
  // showed last, and whether it was cancelled.
  struct ProgressShown {
    QString caption;
    long long total = 0;
    long long done = 0;
    bool cancelled = false;
  };
  std::vector<ProgressShown> progress_shown;
  std::vector<std::filesystem::path> folder_dialogs_offered;
  std::vector<std::filesystem::path> table_choosers_offered;
  std::vector<QString> export_names_offered;

  void ShowMessage(const QString& caption, const QString& text) override;
  void ShowError(const QString& text) override;
  std::optional<std::filesystem::path> ChooseSaveFile(
      const std::filesystem::path& initial_folder) override;
  bool ChoosePrinter(print::PrintTarget& printer, int page_count) override;
  bool RunWithProgress(const ProgressTask& task) override;
  std::optional<ExportChoice> ChooseExportFile(const std::filesystem::path& initial_folder,
                                               const QString& suggested_name) override;
  std::optional<std::filesystem::path> ChooseFolder(
      const QString& caption, const std::filesystem::path& initial_folder) override;
  std::optional<TableChoice> ChooseTable(const std::filesystem::path& initial_folder,
                                         const std::vector<QString>& table_files) override;
};

}  // namespace ui
