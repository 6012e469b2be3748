// SPDX-License-Identifier: MIT
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "resultview/results_form.h"
#include "ui/application.h"
#include "ui/program_info.h"
#include "ui/qt_printer.h"

namespace {
const ui::ProgramInfo kInfo{
    "resultview", "[tmp_res]",
    "Shows the host's detailed results on up to three list pages and its summary on a\n"
    "fourth, prints either of them and saves copies of them into files the user\n"
    "names.\n"
    "\n"
    "Started by the host, it reads the result files from the folder it is started in.\n"
    "Started from the menu (with tmp_res), or wherever a result file is missing, it\n"
    "names what is missing and then offers a folder dialog to choose the folder\n"
    "holding the result files; cancelling it leaves what could be read on show.",
    "Mode words:\n"
    "  tmp_res  the result files have fixed names, and the detailed results are led\n"
    "           by two title lines; without it, or with any other word or more than\n"
    "           one, the names are read from the name file\n"
    "\n"
    "Files read from the working directory:\n"
    "  test.txt      the detailed results (tmp_res)\n"
    "  summary.txt   the summary results (tmp_res)\n"
    "  dettitle.txt  the two title lines of the detailed results (tmp_res)\n"
    "  filename      the names of the detail file and of the summary file, in this\n"
    "                order, separated by blanks or line ends (without tmp_res)\n"
    "\n"
    "Exit status:\n"
    "  0 when the command line held a word, 255 when it held none.\n"};

// The printer must outlive the form that prints on it and go before the
// application does, so the two are made and destroyed together.
struct PrinterOwner {
  ui::QtPrinter printer;
};

class MainWindow : private PrinterOwner, public resultview::ResultsWindow {
 public:
  MainWindow(resultview::Mode run_mode, ui::Dialogs& dialogs)
      : ResultsWindow(run_mode, dialogs, printer) {}
};

// The host learns from the exit code whether it passed anything at all.
constexpr int kExitWithArguments = 0;
constexpr int kExitWithoutArguments = -1;
}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = ui::AnswerInfoRequest(argc, argv, kInfo, std::cout)) {
    return *answered;
  }
  // Read before the application object takes the options it knows.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const resultview::Mode run_mode = resultview::ChooseRunMode(arguments);
  const int exit_code = arguments.empty() ? kExitWithoutArguments : kExitWithArguments;
  return ui::RunProgram(
      argc, argv, "resultview",
      [run_mode](ui::Dialogs& dialogs) { return std::make_unique<MainWindow>(run_mode, dialogs); },
      exit_code);
}
