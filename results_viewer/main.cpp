#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/qt_printer.h"
#include "results_viewer/results_form.h"

namespace {
// The printer must outlive the form that prints on it and go before the
// application does, so the two are made and destroyed together.
struct PrinterOwner {
  platform::QtPrinter printer;
};

class MainWindow : private PrinterOwner, public results_viewer::TResults {
 public:
  MainWindow(results_viewer::Mode run_mode, platform::Dialogs& dialogs)
      : TResults(run_mode, dialogs, printer) {}
};

// The host learns from the exit code whether it passed anything at all.
constexpr int kExitWithArguments = 0;
constexpr int kExitWithoutArguments = -1;
}  // namespace

int main(int argc, char** argv) {
  // Read before the application object takes the options it knows.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const results_viewer::Mode run_mode = results_viewer::ChooseRunMode(arguments);
  const int exit_code = arguments.empty() ? kExitWithoutArguments : kExitWithArguments;
  return platform::RunProgram(
      argc, argv, "resultview",
      [run_mode](platform::Dialogs& dialogs) {
        return std::make_unique<MainWindow>(run_mode, dialogs);
      },
      exit_code);
}
