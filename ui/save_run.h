// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <filesystem>
#include <functional>

#include "ui/dialogs.h"

namespace ui {

// Runs `save`, which writes `target` through files/atomic_file (every guard
// of a save kept), off the window's thread behind a progress dialog naming
// the file, while the window goes on repainting. Rethrows what `save` threw.
// The dialog offers no Cancel: a save either replaces the file whole or
// leaves the old one, and stopping it would only do the latter later.
inline void RunSave(Dialogs& dialogs, const std::filesystem::path& target,
                    const std::function<void()>& save) {
  ProgressTask task;
  task.caption = QStringLiteral("Saving");
  task.text = QStringLiteral("Saving ") + QString::fromStdString(target.filename().string()) +
              QStringLiteral("...");
  task.work = [&save](Progress&) { save(); };
  task.can_cancel = false;
  dialogs.RunWithProgress(task);
}

}  // namespace ui
