// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ui/dialogs.h"

namespace ui {

// Runs one event handler. An error it raises is shown through `dialogs`
// with the error's own text, and the program goes on. Returns false when
// the handler failed.
bool RunHandler(Dialogs& dialogs, const std::function<void()>& handler);

// A program's entry: creates the application and the main window, runs the
// event loop until the window closes, and returns `exit_code`. An error
// while the window is being created is shown and ends the program; when
// `create_main_window` makes none (the user cancelled), the program ends.
int RunProgram(int& argc, char** argv, const char* name,
               const std::function<std::unique_ptr<QWidget>(Dialogs&)>& create_main_window,
               int exit_code);

}  // namespace ui
