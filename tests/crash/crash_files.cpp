// SPDX-License-Identifier: MIT
#include "tests/crash/crash_files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace crash_test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "crash-test-XXXXXX").string();
  // mkdtemp overwrites the X's inside the buffer itself, so the folder's real name can be taken
  // from pattern only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // Taking an error code keeps remove_all from throwing out of the destructor; a folder that
  // cannot be removed stays behind silently.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings out a failed open or write, which the stream's destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no set order, so callers can compare whole lists only after sorting.
  std::sort(names.begin(), names.end());
  return names;
}

void WriteReportFolder(const fs::path& folder, char letter, int records) {
  WriteBytes(folder / "dettitle.txt", std::string("Title ") + letter + "\r\nColumns\r\n");
  std::string detail = "head 1\r\nhead 2\r\nhead 3\r\n";
  for (int n = 0; n < records; ++n) {
    // Record 0 takes 135 bytes with its line end, so 24000 records make about 3.3 MB.
    detail += ' ' + std::to_string(n) + ' ' + std::string(130, letter) + "\r\n";
  }
  WriteBytes(folder / "test.txt", detail);
  WriteBytes(folder / "summary.txt",
             std::string("Summary ") + letter + "\r\n\r\n\r\nheadings\r\n----\r\nrecord\r\n");
}

}  // namespace crash_test
