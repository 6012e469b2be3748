#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "browser/Unit1.h"
#include "ui/application.h"

namespace {
// The command line after the program name, as the host wrote it.
std::vector<std::string> HostArguments() {
  const QStringList all = QApplication::arguments();
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  return arguments;
}
}  // namespace

int main(int argc, char** argv) {
  return platform::RunProgram(
      argc, argv, "tablescope",
      [](platform::Dialogs& dialogs) {
        return std::make_unique<browser::TForm1>(HostArguments(), dialogs);
      },
      0);
}
