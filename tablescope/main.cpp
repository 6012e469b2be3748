// SPDX-License-Identifier: MIT
#include <QApplication>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tablescope/browse_window.h"
#include "ui/application.h"
#include "ui/program_info.h"

namespace {
const ui::ProgramInfo kInfo{
    "tablescope", "[MODE]",
    "Shows one of the host's seven dBASE tables as a grid, the table chosen by the mode\n"
    "word. Numbers are shown with three significant digits; Control then C copies the\n"
    "selected block as column-aligned text. With no mode word, or any other word, the\n"
    "window opens with every grid empty and no table is read.",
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
    "Files read from the working directory:\n"
    "  The table the mode word names; its name may be in any letter case.\n"};

// The command line after the program name, as the host wrote it.
std::vector<std::string> HostArguments() {
  const QStringList all = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  return arguments;
}
}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = ui::AnswerInfoRequest(argc, argv, kInfo, std::cout)) {
    return *answered;
  }
  return ui::RunProgram(
      argc, argv, "tablescope",
      [](ui::Dialogs& dialogs) {
        return std::make_unique<tablescope::BrowseWindow>(HostArguments(), dialogs);
      },
      0);
}
