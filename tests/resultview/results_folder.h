// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_target.h"
#include "resultview/results_form.h"
#include "ui/dialogs.h"
#include "ui/line_list.h"
#include "work_folder.h"

namespace resultview_test {

using test_support::CrLf;
using test_support::EnsureApplication;

// The host's result folder, current while it lives.
class ResultsFolder : public test_support::WorkFolder {
 public:
  // The three files of "tmp_res" mode at once.
  void WriteTmpRes(std::string_view title, std::string_view detail, std::string_view summary) const;
};
// `count` numbered lines "<prefix>1" ... ended by CR LF.
std::string NumberedLines(std::string_view prefix, int count);

// Until the window's files are read and shown, and the user told of what
// could not be read.
void WaitForLoad(const resultview::ResultsWindow& form);

// The window made in the current folder, on scripted dialogs and a recording
// printer whose pages are tall enough for 72 positions, once loaded.
struct Viewer {
  ui::ScriptedDialogs dialogs;
  print::RecordingPrinter printer{600, 80 * 99};
  std::unique_ptr<resultview::ResultsWindow> form;

  explicit Viewer(resultview::Mode mode);
};

std::vector<std::string> Entries(const ui::LineList& list);
bool TabShown(const resultview::ResultsWindow& form, QWidget* page);

}  // namespace resultview_test
