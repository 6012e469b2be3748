/*
 * Sets up what the viewer's widget tests run on: a scratch folder, fixture text and a window with
 * scripted dialogs. Constructing the folder object creates a new directory and makes it the
 * current one, so fixtures are written after it and before the window is built. Its destructor
 * goes back to the previous directory and then deletes the scratch one with its contents.
 */
#include "results_folder.h"

#include <QApplication>
#include <QTabWidget>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace results_viewer_test {

namespace {
// QApplication keeps a reference to argc and uses argv for as long as it exists, so both have
// static storage.
int argc = 1;
char arg0[] = "results_viewer_tests";
char* argv[] = {arg0, nullptr};

std::filesystem::path FreshFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("results_viewer_test_" + std::to_string(random()));
    // create_directory returns false when the directory already exists, so one left by another run
    // is not shared; the loop draws a new number instead.
    if (std::filesystem::create_directory(path)) return path;
  }
  throw std::runtime_error("no fresh temporary folder");
}
}  // namespace

ResultsFolder::ResultsFolder() : previous_(std::filesystem::current_path()), path_(FreshFolder()) {
  std::filesystem::current_path(path_);
}

ResultsFolder::~ResultsFolder() {
  // Going back comes first, because Windows refuses to delete a process's current directory.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // The error_code overload reports a failed deletion in `ignored`, so it is not thrown out of the
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

void ResultsFolder::Write(std::string_view name, std::string_view bytes) const {
  // Binary mode keeps CR LF and control characters exactly as the test gave them.
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + std::string(name));
}

std::string ResultsFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(name));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ResultsFolder::WriteTmpRes(std::string_view title, std::string_view detail,
                                std::string_view summary) const {
  Write("dettitle.txt", title);
  Write("test.txt", detail);
  Write("summary.txt", summary);
}

std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string NumberedLines(std::string_view prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += prefix;
    text += std::to_string(i);
    text += "\r\n";
  }
  return text;
}

void EnsureApplication() {
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

Viewer::Viewer(results_viewer::Mode mode) {
  // Qt needs the application object before the first widget is constructed.
  EnsureApplication();
  form = std::make_unique<results_viewer::TResults>(mode, dialogs, printer);
}

std::vector<std::string> Entries(const platform::LineList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Line(i));
  return entries;
}

bool TabShown(const results_viewer::TResults& form, QWidget* page) {
  return form.Reports->isTabVisible(form.Reports->indexOf(page));
}

}  // namespace results_viewer_test
