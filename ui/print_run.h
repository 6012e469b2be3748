// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "print/print_target.h"
#include "ui/dialogs.h"

namespace ui {

// A whole print job: the layout that begins, draws and ends it on a printer.
using PrintJobLayout = std::function<void(print::PrintTarget&)>;

// Lays `job` out on `printer` only to count its pages, off the window's
// thread behind the progress dialog: nothing is drawn, nothing reaches the
// printer, but the job may set the printer's font and orientation as its
// layout does. Returns the count, or nothing when the user cancelled.
std::optional<int> CountPages(Dialogs& dialogs, print::PrintTarget& printer, const QString& caption,
                              const PrintJobLayout& job);

// Prints `job` on `printer` off the window's thread behind the progress
// dialog, which counts the pages first and then shows "Page n of N". Cancel
// drops the job: nothing reaches the printer or the file. Returns false when
// the user cancelled. The window's thread must not touch the printer until
// this returns.
bool RunPrint(Dialogs& dialogs, print::PrintTarget& printer, const QString& caption,
              const PrintJobLayout& job);

}  // namespace ui
