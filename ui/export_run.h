// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>

#include "ui/dialogs.h"
#include "ui/export_text.h"

namespace ui {

// Runs `write` off the window's thread behind a progress dialog ("Row n of
// N") with Cancel, while the window goes on repainting. What `write` puts
// out goes to `target` through files/atomic_file: the file is replaced only
// by a whole export, so Cancel, an error or a kill leaves the old file as it
// was and no other. `write` steps the progress once a row and reads nothing
// the window's thread may change meanwhile. Returns false when cancelled;
// rethrows what `write` threw.
bool RunExport(Dialogs& dialogs, const std::filesystem::path& target,
               const std::function<void(ExportOut& out, Progress& progress)>& write);

}  // namespace ui
