/*
 * Gives the tests a temporary folder as current directory, builders for fixture text, and a form
 * to load from that folder. ReportFolder enters its folder when made, and its destructor returns
 * to the former one and deletes it. The current directory belongs to the whole process, so nested
 * folders must end in reverse order. Reports have to be written before the form is activated,
 * since LoadedForm's constructor does not activate it.
 */
#include "report_folder.h"

#include <QApplication>
#include <QEvent>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace report_viewer_test {

namespace {
int argc = 1;
char arg0[] = "report_viewer_tests";
char* argv[] = {arg0, nullptr};

std::filesystem::path FreshFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto path =
        std::filesystem::temp_directory_path() / ("report_viewer_test_" + std::to_string(random()));
    // Returns false when the name is already taken, and the loop then tries another number.
    if (std::filesystem::create_directory(path)) return path;
  }
  throw std::runtime_error("no fresh temporary folder");
}
}  // namespace

ReportFolder::ReportFolder() : previous_(std::filesystem::current_path()), path_(FreshFolder()) {
  std::filesystem::current_path(path_);
}

ReportFolder::~ReportFolder() {
  // Leaves the folder before removing it, since some systems refuse to delete a current directory.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ReportFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + std::string(name));
}

std::string ReportFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(name));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ReportFolder::WriteReports(std::string_view title, std::string_view detail,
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

std::string LineWith(std::initializer_list<std::pair<int, std::string_view>> fields) {
  std::string line;
  for (const auto& [position, text] : fields) {
    // Positions count from 1, so 0 would wrap around. Fields {1, "ab"} and {5, "c"} give "ab  c":
    // the second begins at index 4 and the line grows to 5.
    const std::size_t begin = static_cast<std::size_t>(position - 1);
    if (line.size() < begin + text.size()) line.resize(begin + text.size(), ' ');
    line.replace(begin, text.size(), text);
  }
  return line;
}

void EnsureApplication() {
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
}

void Activate(QWidget& form) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&form, &activate);
}

LoadedForm::LoadedForm() {
  // Must come before the form, as a widget cannot be made without the application.
  EnsureApplication();
  form = std::make_unique<report_viewer::TForm1>(dialogs, printer);
}

}  // namespace report_viewer_test
