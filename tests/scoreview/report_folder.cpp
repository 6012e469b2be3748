// SPDX-License-Identifier: MIT
#include "report_folder.h"

#include <QApplication>
#include <QEvent>

#include "event_wait.h"

namespace scoreview_test {

// Sets up what the report tests load: writes the three input files, builds fixed-position lines
// for them, and brings a form from construction to loaded. The files have to be written before
// Activate, since its event starts the load.
void ReportFolder::WriteReports(std::string_view title, std::string_view detail,
                                std::string_view summary) const {
  Write("dettitle.txt", title);
  Write("test.txt", detail);
  Write("summary.txt", summary);
}

std::string LineWith(std::initializer_list<std::pair<int, std::string_view>> fields) {
  std::string line;
  for (const auto& [position, text] : fields) {
    const std::size_t begin = static_cast<std::size_t>(position - 1);
    // Only ever grows the line: PAINT-01 at 2 gives 9 characters, then Toluene at 19 gives 25,
    // with blanks between.
    if (line.size() < begin + text.size()) line.resize(begin + text.size(), ' ');
    line.replace(begin, text.size(), text);
  }
  return line;
}

void Activate(scoreview::ReportWindow& form) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);
  // The load goes on after the event returns, so events are run until it ends.
  test_support::ProcessEventsUntil([&] { return !form.Loading(); });
}

LoadedForm::LoadedForm() {
  EnsureApplication();
  form = std::make_unique<scoreview::ReportWindow>(dialogs, printer);
}

}  // namespace scoreview_test
