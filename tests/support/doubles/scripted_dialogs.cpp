// SPDX-License-Identifier: MIT
#include "files/error.h"
#include "ui/dialogs.h"
#include "ui/off_thread.h"

namespace ui {

// Answers dialogs from queues a test has filled and records each call for the test to check. With
// an empty queue the save, print and export dialogs throw, since the test did not foresee them,
// while the folder and table choosers return no choice. The offer is recorded before the queue is
// looked at, so it is kept even when the call throws. RunWithProgress runs the work on another
// thread and waits for its end.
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
  // Copied out before the pop, which destroys the element front() refers to.
  auto answer = save_answers.front();
  save_answers.pop_front();
  return answer;
}

bool ScriptedDialogs::ChoosePrinter(print::PrintTarget&, int page_count) {
  ++print_dialogs_shown;
  page_counts_offered.push_back(page_count);
  if (print_answers.empty()) throw files::Error("The test gave no answer for the print dialog.");
  const bool answer = print_answers.front();
  print_answers.pop_front();
  return answer;
}

// The work runs on a thread of its own, as under the real dialog; the
// scripted Cancel is pressed from the work's thread at the exact step.
bool ScriptedDialogs::RunWithProgress(const ProgressTask& task) {
  std::optional<long long> cancel_at;
  // One entry is used up per run; with none queued the work runs without a scripted Cancel.
  if (!progress_cancels.empty()) {
    cancel_at = progress_cancels.front();
    progress_cancels.pop_front();
  }
  Progress progress;
  // Steps are counted over the whole run, whatever passes the work makes.
  long long steps = 0;
  if (cancel_at) {
    // Zero or less cancels before the work starts. With 3, the third step cancels, and so does
    // each later one.
    if (*cancel_at <= 0) progress.Cancel();
    progress.on_step = [&progress, &steps, at = *cancel_at](long long) {
      if (++steps >= at) progress.Cancel();
    };
  }
  OffThread<void> work;
  // Started only now, so that a queued Cancel and the step hook are in place before the work's
  // first step.
  work.Start([&] { task.work(progress); });
  bool ended = true;
  // Reads `ended` when called, not here, so the handler for a cancelled run sets it to false
  // first.
  const auto note = [&] {
    progress_shown.push_back({task.caption, progress.Total(), progress.Done(), !ended});
  };
  try {
    work.Wait();
  } catch (const WorkCancelled&) {
    ended = false;
  } catch (...) {
    // A run that fails is recorded too, as not cancelled, before its exception goes on to the
    // caller.
    note();
    throw;
  }
  note();
  return ended;
}

std::optional<ExportChoice> ScriptedDialogs::ChooseExportFile(const std::filesystem::path&,
                                                              const QString& suggested_name) {
  export_names_offered.push_back(suggested_name);
  if (export_answers.empty()) throw files::Error("The test gave no answer for the export dialog.");
  auto answer = export_answers.front();
  export_answers.pop_front();
  return answer;
}

std::optional<std::filesystem::path> ScriptedDialogs::ChooseFolder(
    const QString&, const std::filesystem::path& initial_folder) {
  folder_dialogs_offered.push_back(initial_folder);
  // An empty queue counts as an answer here: no folder was chosen.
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
