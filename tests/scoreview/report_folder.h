// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "print/print_target.h"
#include "scoreview/report_form.h"
#include "ui/dialogs.h"
#include "work_folder.h"

namespace scoreview_test {

using test_support::CrLf;
using test_support::EnsureApplication;

// The host's report folder, current while it lives.
class ReportFolder : public test_support::WorkFolder {
 public:
  // The three report files at once.
  void WriteReports(std::string_view title, std::string_view detail,
                    std::string_view summary) const;
};

// A line of blanks holding each text at its 1-based character position.
std::string LineWith(std::initializer_list<std::pair<int, std::string_view>> fields);

// The window's first activation, which loads the reports of the current
// folder; returns once they are shown.
void Activate(scoreview::ReportWindow& form);

// A form on scripted dialogs and a recording printer, loaded from the current
// folder the way the window's first activation loads it.
struct LoadedForm {
  ui::ScriptedDialogs dialogs;
  print::RecordingPrinter printer{600, 4800};
  std::unique_ptr<scoreview::ReportWindow> form;

  LoadedForm();
  void Activate() { scoreview_test::Activate(*form); }
};

}  // namespace scoreview_test
