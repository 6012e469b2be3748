// SPDX-License-Identifier: MIT
// The saves and the table write-back of the three programs, each in a process
// of its own, so that a test can kill it at any moment or cap the size of the
// files it may write.
//
//   crash_child [--file-size-limit=BYTES] COMMAND ARGUMENTS...
//
//   save-reports TIMES FOLDER_A FOLDER_B TARGET
//       scoreview's save of the reports of FOLDER_A, then FOLDER_B, in turn
//   copy-result TIMES FOLDER_A FOLDER_B TARGET
//       resultview's saved copy of the detailed report ("tmp_res" mode, title
//       lines first) of FOLDER_A, then FOLDER_B, in turn
//   print-pdf TIMES FOLDER_A FOLDER_B TARGET
//       scoreview's print of the reports of FOLDER_A, then FOLDER_B, in turn,
//       to the PDF file TARGET (a byte the print font lacks in a report
//       sends the job through Qt's painter)
//   fill-chemical FOLDER
//       tablescope's chemical view filled once from FOLDER/CHEMICAL.DBF
//
// TIMES 0 repeats until the process is killed. The child writes "ready" to
// standard output as the work begins; a failure writes its sentence there
// and ends the process with exit code 1.
#include <sys/resource.h>

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_table.h"
#include "files/error.h"
#include "resultview/results_save.h"
#include "resultview/results_state.h"
#include "scoreview/report_print.h"
#include "scoreview/report_save.h"
#include "tablescope/chemical_view.h"
#include "tablescope/fill_grid.h"
#include "ui/qt_printer.h"
#include "ui/string_grid.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLimitOption = "--file-size-limit=";

void Ready() {
  std::cout << "ready" << std::endl;
}

// A write past the limit fails with EFBIG, as on a full disk, instead of
// ending the process with SIGXFSZ.
void LimitFileSize(const std::string& bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlim_t limit = std::stoull(bytes);
  const rlimit cap{limit, limit};
  if (setrlimit(RLIMIT_FSIZE, &cap) != 0) {
    std::perror("setrlimit");
    std::exit(2);
  }
}

template <typename Save>
void SaveInTurn(const std::vector<std::string>& args, Save save) {
  const long times = std::stol(args.at(0));
  const fs::path sources[] = {args.at(1), args.at(2)};
  const fs::path target = args.at(3);
  Ready();
  for (long n = 0; times == 0 || n < times; ++n) save(sources[n % 2], target);
}

void SaveReports(const fs::path& folder, const fs::path& target) {
  scoreview::SaveReports(folder, target);
}

void CopyResult(const fs::path& folder, const fs::path& target) {
  std::vector<std::string> problems;
  const resultview::ResultsState state =
      resultview::FixResultPaths(resultview::Mode::kTmpRes, folder, problems);
  resultview::CopyReport(state, state.DetailPath, target, true);
}

void PrintPdf(const std::vector<std::string>& args, int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::QtPrinter printer;
  printer.Device().setOutputFormat(QPrinter::PdfFormat);
  printer.Device().setOutputFileName(QString::fromStdString(args.at(3)));
  SaveInTurn(args, [&](const fs::path& folder, const fs::path&) {
    scoreview::PrintReports(printer, folder);
  });
}

void FillChemical(const std::vector<std::string>& args, int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  fs::current_path(args.at(0));
  ui::StringGrid grid;
  dbf::Table table("CHEMICAL.DBF");
  tablescope::chemical_record row;
  Ready();
  tablescope::FillGrid(table, grid, row, tablescope::kChemicalView);
}

int Usage() {
  std::cerr << "usage: crash_child [--file-size-limit=BYTES] "
               "save-reports|copy-result|print-pdf|fill-chemical ARGUMENTS...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front().starts_with(kLimitOption)) {
    LimitFileSize(args.front().substr(kLimitOption.size()));
    args.erase(args.begin());
  }
  if (args.empty()) return Usage();
  const std::string command = args.front();
  args.erase(args.begin());
  try {
    if (command == "save-reports") {
      SaveInTurn(args, SaveReports);
    } else if (command == "copy-result") {
      SaveInTurn(args, CopyResult);
    } else if (command == "print-pdf") {
      PrintPdf(args, argc, argv);
    } else if (command == "fill-chemical") {
      FillChemical(args, argc, argv);
    } else {
      return Usage();
    }
  } catch (const files::Error& error) {
    std::cout << error.what() << std::endl;
    return 1;
  }
  return 0;
}
