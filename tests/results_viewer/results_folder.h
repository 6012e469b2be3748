#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/line_list.h"
#include "platform/printer.h"
#include "results_viewer/results_form.h"

namespace results_viewer_test {

// A fresh folder that is the current directory while it lives, as the host's
// folder is when it starts the viewer.
class ResultsFolder {
 public:
  ResultsFolder();
  ~ResultsFolder();
  ResultsFolder(const ResultsFolder&) = delete;
  ResultsFolder& operator=(const ResultsFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  // The three files of "tmp_res" mode at once.
  void WriteTmpRes(std::string_view title, std::string_view detail, std::string_view summary) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The lines, each ended by CR LF as the host writes them.
std::string CrLf(std::initializer_list<std::string_view> lines);
// `count` numbered lines "<prefix>1" ... ended by CR LF.
std::string NumberedLines(std::string_view prefix, int count);

// Widget tests need the one application object; made on first use.
void EnsureApplication();

// The window made in the current folder, on scripted dialogs and a recording
// printer whose pages are tall enough for 72 positions.
struct Viewer {
  platform::ScriptedDialogs dialogs;
  platform::RecordingPrinter printer{600, 80 * 99};
  std::unique_ptr<results_viewer::TResults> form;

  explicit Viewer(results_viewer::Mode mode);
};

std::vector<std::string> Entries(const platform::LineList& list);
bool TabShown(const results_viewer::TResults& form, QWidget* page);

}  // namespace results_viewer_test
