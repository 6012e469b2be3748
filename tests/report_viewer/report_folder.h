#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/dialogs.h"
#include "platform/printer.h"
#include "report_viewer/report_form.h"

namespace report_viewer_test {

// A fresh folder that is the current directory while it lives, as the host's
// report folder is when it starts the viewer.
class ReportFolder {
 public:
  ReportFolder();
  ~ReportFolder();
  ReportFolder(const ReportFolder&) = delete;
  ReportFolder& operator=(const ReportFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  // The three report files at once.
  void WriteReports(std::string_view title, std::string_view detail,
                    std::string_view summary) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The lines, each ended by CR LF as the host writes them.
std::string CrLf(std::initializer_list<std::string_view> lines);

// A line of blanks holding each text at its 1-based character position.
std::string LineWith(std::initializer_list<std::pair<int, std::string_view>> fields);

// Widget tests need the one application object; made on first use.
void EnsureApplication();
// The window's first activation, which loads the reports of the current folder.
void Activate(QWidget& form);

// A form on scripted dialogs and a recording printer, loaded from the current
// folder the way the window's first activation loads it.
struct LoadedForm {
  platform::ScriptedDialogs dialogs;
  platform::RecordingPrinter printer{600, 4800};
  std::unique_ptr<report_viewer::TForm1> form;

  LoadedForm();
  void Activate() { report_viewer_test::Activate(*form); }
};

}  // namespace report_viewer_test
