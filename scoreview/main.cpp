// SPDX-License-Identifier: MIT
#include <iostream>
#include <memory>

#include "scoreview/report_form.h"
#include "ui/application.h"
#include "ui/program_info.h"
#include "ui/qt_printer.h"

namespace {
// Answers a command line that asks about the program, or else opens the report window. `main`
// offers the arguments and this text to `AnswerInfoRequest` first, and a value from it ends the
// program before a window is made. Otherwise `RunProgram` gets a factory that builds a
// `MainWindow`, which brings its own printer.
const ui::ProgramInfo kInfo{
    "scoreview", "",
    "Shows the host's detailed hazard report and its summary in two grids, each under\n"
    "its title. Print sends both as one job for a landscape page; Save to text file\n"
    "writes both into one file the user names. Control then C copies the selected\n"
    "block of a grid as column-aligned text. The command line is not read.\n"
    "\n"
    "Started by the host, it reads the report files from the folder it is started in.\n"
    "Started from the menu, or wherever a report file is missing, it names what is\n"
    "missing and then offers a folder dialog to choose the folder holding the report\n"
    "files; cancelling it leaves what could be read on show.",
    "Files read from the working directory:\n"
    "  dettitle.txt  the report's title and its heading line\n"
    "  test.txt      the detailed report, one record a line from line 4 on\n"
    "  summary.txt   the summary: its title on line 1, headings on line 4,\n"
    "                records from line 6 on\n"};

// The printer must outlive the form that prints on it and go before the
// application does, so the two are made and destroyed together.
struct PrinterOwner {
  ui::QtPrinter printer;
};

// The order of the bases matters: `PrinterOwner` comes first, so `printer` is constructed before
// `ReportWindow` takes a reference to it, and destroyed after it.
class MainWindow : private PrinterOwner, public scoreview::ReportWindow {
 public:
  explicit MainWindow(ui::Dialogs& dialogs) : ReportWindow(dialogs, printer) {}
};
}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = ui::AnswerInfoRequest(argc, argv, kInfo, std::cout)) {
    return *answered;
  }
  // Passed as a factory because Qt allows no widget to be constructed before the application
  // object exists.
  return ui::RunProgram(
      argc, argv, "scoreview",
      [](ui::Dialogs& dialogs) { return std::make_unique<MainWindow>(dialogs); }, 0);
}
