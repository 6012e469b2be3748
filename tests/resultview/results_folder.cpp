// SPDX-License-Identifier: MIT
#include "results_folder.h"

#include <QApplication>
#include <QTabWidget>

#include "event_wait.h"

namespace resultview_test {

void ResultsFolder::WriteTmpRes(std::string_view title, std::string_view detail,
                                std::string_view summary) const {
  Write("dettitle.txt", title);
  Write("test.txt", detail);
  Write("summary.txt", summary);
}

// Numbers start at 1, so in a file made of this text alone each number is also the line's number.
// A count of 0 gives an empty string.
std::string NumberedLines(std::string_view prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += prefix;
    text += std::to_string(i);
    text += "\r\n";
  }
  return text;
}

void WaitForLoad(const resultview::ResultsWindow& form) {
  test_support::ProcessEventsUntil([&] { return !form.Loading(); });
}

Viewer::Viewer(resultview::Mode mode) {
  EnsureApplication();
  form = std::make_unique<resultview::ResultsWindow>(mode, dialogs, printer);
  // Once the constructor returns, the views can be read without further waiting. Dialog answers
  // that the loading itself needs cannot be added in time this way.
  WaitForLoad(*form);
}

std::vector<std::string> Entries(const ui::LineList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Line(i));
  return entries;
}

bool TabShown(const resultview::ResultsWindow& form, QWidget* page) {
  // indexOf gives -1 for a widget that is not a page, and isTabVisible answers false to that.
  return form.Reports->isTabVisible(form.Reports->indexOf(page));
}

}  // namespace resultview_test
