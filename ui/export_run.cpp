// SPDX-License-Identifier: MIT
#include "ui/export_run.h"

#include "files/atomic_file.h"

namespace ui {

// Runs an export as one cancellable task, passing its text through a buffer into a file writer
// that lives inside the work.
bool RunExport(Dialogs& dialogs, const std::filesystem::path& target,
               const std::function<void(ExportOut& out, Progress& progress)>& write) {
  ProgressTask task;
  task.caption = QStringLiteral("Exporting");
  task.counted = QStringLiteral("Row %1 of %2...");
  task.counting = QStringLiteral("Row %1...");
  task.work = [&](Progress& progress) {
    files::AtomicFileWriter file(target);
    ExportOut out([&file](std::string_view bytes) { file.Write(bytes); });
    write(out, progress);
    out.Flush();
    // A cancel that comes after the last row still stops here, before Commit replaces the target.
    progress.ThrowIfCancelled();
    file.Commit();
  };
  return dialogs.RunWithProgress(task);
}

}  // namespace ui
