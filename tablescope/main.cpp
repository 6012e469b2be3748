// SPDX-License-Identifier: MIT
#include <QApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tablescope/start.h"
#include "ui/application.h"
#include "ui/program_info.h"

namespace {
// Holds the program's help text and starts it. main first lets AnswerInfoRequest deal with the
// command line, using kInfo, and goes on to RunProgram only when that gives no answer. RunProgram
// receives a callback that collects the arguments through HostArguments and hands them to
// OpenBrowseWindow, so which table or chooser appears is settled there and not in main.
const ui::ProgramInfo kInfo{
    "tablescope", "[MODE | TABLE | FOLDER]",
    "Shows one of the host's seven dBASE tables as a grid. Numbers are shown with three\n"
    "significant digits; Control then C copies the selected block as column-aligned\n"
    "text.\n"
    "\n"
    "Started by the host, in the folder holding its tables, with a mode word: the word\n"
    "chooses the table. With no mode word, or any other word that names no file or\n"
    "folder, the window opens with every grid empty and no table is read.\n"
    "\n"
    "Started from the menu or a file manager: TABLE, one of the seven table files (its\n"
    "name in any letter case), is shown from its folder. FOLDER, or no word at all in a\n"
    "folder that holds none of the tables, opens a chooser of the folder and the table.\n"
    "A table opened this way is shown without changes: nothing is written to it, and\n"
    "zero weights and vapour pressures show as the zeros they are.",
    "Mode words:\n"
    "  chemical       CHEMICAL.DBF, the chemicals; zero molecular weights, and zero\n"
    "                 vapour pressures without a reference, are emptied in the file\n"
    "  chemical_no_h  CHEMICAL.DBF without the acute, chronic and combined rates\n"
    "  environment    ENVIRNMT.DBF, the indoor environments\n"
    "  material       MAT_EVT.DBF, the material events of each environment\n"
    "  people         PEOP_EVT.DBF, the people events of each environment\n"
    "  prod_chm       PROD_CHM.DBF, the chemicals of each product\n"
    "  product_evt    PROD_EVT.DBF, the environments of each product\n"
    "  product_for    PROD_FOR.DBF, the product formulations\n"
    "\n"
    "Tables:\n"
    "  CHEMICAL.DBF ENVIRNMT.DBF MAT_EVT.DBF PEOP_EVT.DBF PROD_CHM.DBF PROD_EVT.DBF\n"
    "  PROD_FOR.DBF\n"
    "\n"
    "Files read from the working directory:\n"
    "  The table the mode word names; its name may be in any letter case.\n"};

// The command line after the program name, as the host wrote it.
std::vector<std::string> HostArguments() {
  // Qt needs the application object to exist before it can give the arguments, so this is called
  // from inside the callback and not at the top of main.
  const QStringList all = QApplication::arguments();
  std::vector<std::string> arguments;
  // Entry 0 is the program name and is skipped: "tablescope people" gives one entry, "people", and
  // a bare start gives an empty vector.
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  return arguments;
}
}  // namespace

int main(int argc, char** argv) {
  // The optional holds the exit status once a request was answered, and a status of 0 still counts
  // as an answer because the test is for presence, not value.
  if (const auto answered = ui::AnswerInfoRequest(argc, argv, kInfo, std::cout)) {
    return *answered;
  }
  return ui::RunProgram(
      argc, argv, "tablescope",
      [](ui::Dialogs& dialogs) { return tablescope::OpenBrowseWindow(HostArguments(), dialogs); },
      0);
}
