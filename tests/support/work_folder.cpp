// SPDX-License-Identifier: MIT
#include "work_folder.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <unistd.h>

namespace test_support {

namespace {
// Gives tests a fresh folder as their current directory and one application object with its own
// settings. WorkFolder switches the directory of the whole process and puts the earlier one back
// when destroyed, so nested folders must end in reverse order. EnsureApplication sets the settings
// path and the screen before the application is made. QApplication keeps referring to argc and
// argv, which is why they live as long as the process.
int argc = 1;
char arg0[] = "tests";
char* argv[] = {arg0, nullptr};

std::filesystem::path FreshFolder() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto path =
        std::filesystem::temp_directory_path() / ("viewer_test_" + std::to_string(random()));
    // False means the name is already taken, so another number is tried; other failures throw.
    if (std::filesystem::create_directory(path)) return path;
  }
  throw std::runtime_error("no fresh temporary folder");
}
}  // namespace

// The old directory is noted before the new folder is made; if that throws, the current directory
// has not changed.
WorkFolder::WorkFolder() : previous_(std::filesystem::current_path()), path_(FreshFolder()) {
  std::filesystem::current_path(path_);
}

WorkFolder::~WorkFolder() {
  std::filesystem::current_path(previous_);
  // With an error_code a failed removal is passed over instead of throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WorkFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + std::string(name));
}

std::string WorkFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(name));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WorkFolder::Remove(std::string_view name) const {
  std::filesystem::remove(path_ / name);
}

// An empty line still gets its end: CrLf({""}) is one CR LF, while an empty list gives empty text.
std::string CrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The offscreen platform's own screen is 800 pixels wide, narrower than the
// windows' designed sizes, which they would be fitted to; a desktop's is not.
void UseDesktopSizedScreen() {
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
  // Written whole under a name of its own, then renamed: tests run side by side.
  const auto config = std::filesystem::temp_directory_path() / "viewer_test_screen.json";
  const auto own = config.string() + "." + std::to_string(getpid());
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the rename.
  std::ofstream(own, std::ios::trunc)
      << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1200}]})";
  std::filesystem::rename(own, config);
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.string().c_str());
}

void UseScratchSettings() {
  // Static, so the folder lasts until the process ends and later calls use the same one.
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

void EnsureApplication() {
  UseScratchSettings();
  if (QApplication::instance() != nullptr) return;
  // The platform setting is read when the application is constructed, so it has to be changed
  // before that.
  UseDesktopSizedScreen();
  new QApplication(argc, argv);
}

}  // namespace test_support
