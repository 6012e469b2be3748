// SPDX-License-Identifier: MIT
#include "files/error.h"
#include "ui/dialogs.h"

namespace ui {

void ScriptedDialogs::ShowMessage(const QString& caption, const QString& text) {
  messages.push_back({caption, text});
}

void ScriptedDialogs::ShowError(const QString& text) {
  errors.push_back(text);
}

std::optional<std::filesystem::path> ScriptedDialogs::ChooseSaveFile(
    const std::filesystem::path& initial_folder) {
  save_folders_offered.push_back(initial_folder);
  if (save_answers.empty()) throw files::Error("The test gave no answer for the save dialog.");
  auto answer = save_answers.front();
  save_answers.pop_front();
  return answer;
}

bool ScriptedDialogs::ChoosePrinter(print::PrintTarget&) {
  ++print_dialogs_shown;
  if (print_answers.empty()) throw files::Error("The test gave no answer for the print dialog.");
  const bool answer = print_answers.front();
  print_answers.pop_front();
  return answer;
}

std::optional<std::filesystem::path> ScriptedDialogs::ChooseFolder(
    const QString&, const std::filesystem::path& initial_folder) {
  folder_dialogs_offered.push_back(initial_folder);
  if (folder_answers.empty()) return std::nullopt;
  auto answer = folder_answers.front();
  folder_answers.pop_front();
  return answer;
}

std::optional<TableChoice> ScriptedDialogs::ChooseTable(const std::filesystem::path& initial_folder,
                                                        const std::vector<QString>&) {
  table_choosers_offered.push_back(initial_folder);
  if (table_answers.empty()) return std::nullopt;
  auto answer = table_answers.front();
  table_answers.pop_front();
  return answer;
}

}  // namespace ui
