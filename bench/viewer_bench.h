// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "print/print_target.h"
#include "ui/dialogs.h"

namespace bench {

// What a viewer benchmark's command line asks for:
//   PROGRAM FOLDER [record | pdf FILE]
struct ViewerBenchRun {
  // "record" or "pdf"; names the print figures.
  std::string kind;
  std::unique_ptr<print::PrintTarget> printer;
  // A printer was named on the command line, so the print is measured too.
  bool prints = false;
};

// Enters FOLDER and makes the printer named. Says what is wrong on stderr and
// returns nothing when the command line does not fit. Needs the QApplication.
std::optional<ViewerBenchRun> StartViewerBench(int argc, char** argv);

// True, after saying so on stderr, when STEP showed an error or did not finish.
bool StepFailed(const char* step, const ui::ScriptedDialogs& dialogs, bool finished = true);

}  // namespace bench
