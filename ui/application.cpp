// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <new>

namespace ui {

namespace {
// Last line of defence for an error that escapes a handler not run through
// RunHandler. Such an error has unwound through Qt's own event handling,
// which may have left a widget half made (a tip label, a layout), so the
// program does not go on with it: the error is shown and the program ends.
// The work that can run out of memory guards itself where it starts, so
// this is never the way a known failure is reported.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, Dialogs& dialogs, int exit_code)
      : QApplication(argc, argv), dialogs_(dialogs), exit_code_(exit_code) {}

  bool notify(QObject* receiver, QEvent* event) override {
    QString what;
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      what = QStringLiteral("There is not enough memory to go on.");
    } catch (const std::exception& error) {
      what = QString::fromStdString(error.what());
    } catch (...) {
      what = QStringLiteral("An unknown error occurred.");
    }
    dialogs_.ShowError(what + QStringLiteral(" The program closes now."));
    std::_Exit(exit_code_);
  }

 private:
  Dialogs& dialogs_;
  int exit_code_;
};
}  // namespace

bool RunHandler(Dialogs& dialogs, const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::bad_alloc&) {
    // The places that read files name what they were reading; this is the
    // last resort, and still a sentence rather than the exception's name.
    dialogs.ShowError(QStringLiteral(
        "There is not enough memory to finish this action; it was stopped, and the program "
        "goes on."));
  } catch (const std::exception& error) {
    dialogs.ShowError(QString::fromStdString(error.what()));
  } catch (...) {
    dialogs.ShowError(QStringLiteral("An unknown error occurred."));
  }
  return false;
}

int RunProgram(int& argc, char** argv, const char* name,
               const std::function<std::unique_ptr<QWidget>(Dialogs&)>& create_main_window,
               int exit_code) {
  QtDialogs dialogs;
  GuardedApplication app(argc, argv, dialogs, exit_code);
  QApplication::setApplicationName(QString::fromLatin1(name));
  std::unique_ptr<QWidget> window;
  if (!RunHandler(dialogs, [&] { window = create_main_window(dialogs); })) return exit_code;
  // The user cancelled what the program asked before it had a window.
  if (!window) return exit_code;
  dialogs.SetParent(window.get());
  window->show();
  QApplication::exec();
  return exit_code;
}

}  // namespace ui
