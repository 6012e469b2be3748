// SPDX-License-Identifier: MIT
#include "ui/application.h"

#include <QApplication>
#include <exception>
#include <new>

namespace ui {

namespace {
// Last line of defence for an error that escapes a handler not run through
// RunHandler: it is shown, and the event loop goes on.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv, Dialogs& dialogs)
      : QApplication(argc, argv), dialogs_(dialogs) {}

  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    RunHandler(dialogs_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
  }

 private:
  Dialogs& dialogs_;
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
  GuardedApplication app(argc, argv, dialogs);
  QApplication::setApplicationName(QString::fromLatin1(name));
  std::unique_ptr<QWidget> window;
  if (!RunHandler(dialogs, [&] { window = create_main_window(dialogs); })) return exit_code;
  dialogs.SetParent(window.get());
  window->show();
  QApplication::exec();
  return exit_code;
}

}  // namespace ui
