// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace test_support {

// A fresh folder that is the current directory while it lives, as the
// host's folder is when it starts a program. Removed afterwards.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// The lines, each ended by CR LF as the host writes them.
std::string CrLf(std::initializer_list<std::string_view> lines);

// The windows' remembered size, place and zoom go to a scratch folder of
// the test process, never to the user's own settings.
void UseScratchSettings();

// Widget tests need the one application object; made on first use. It
// keeps its settings in the scratch folder.
void EnsureApplication();

}  // namespace test_support
