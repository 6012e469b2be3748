#include <memory>

#include "ui/application.h"
#include "ui/qt_printer.h"
#include "report_viewer/report_form.h"

namespace {
// The printer must outlive the form that prints on it and go before the
// application does, so the two are made and destroyed together.
struct PrinterOwner {
  platform::QtPrinter printer;
};

class MainWindow : private PrinterOwner, public report_viewer::TForm1 {
 public:
  explicit MainWindow(platform::Dialogs& dialogs) : TForm1(dialogs, printer) {}
};
}  // namespace

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, "scoreview",
      [](platform::Dialogs& dialogs) { return std::make_unique<MainWindow>(dialogs); }, 0);
}
