// SPDX-License-Identifier: MIT
#include "fuzz/fuzz_scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fuzz {

namespace {
// Gives a fuzz target a private working folder and turns its input into files there. The first
// ScratchDir call creates the folder, enters it and registers its removal; later calls return the
// same path. SplitParts cuts the input, WriteBytes stores the pieces and ReadBytes fetches files
// back for comparison.
std::filesystem::path MakeScratchDir() {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / "hostviewers-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  // mkdtemp has replaced the X's in place, so the pattern now holds the real name.
  const std::filesystem::path dir = pattern;
  std::filesystem::current_path(dir);
  // libFuzzer ends the process with exit(), which runs this.
  std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
  return dir;
}
}  // namespace

// Never destroyed: the exit handler that removes the folder runs after the
// static objects are gone.
const std::filesystem::path& ScratchDir() {
  static const auto* dir = new std::filesystem::path(MakeScratchDir());
  return *dir;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing here brings a failed open or write to light; the destructor would drop a late error
  // silently.
  if (!out.flush()) {
    std::perror(path.c_str());
    std::abort();
  }
}

// A file that cannot be opened reads as empty.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parts are views into the input, which must outlive them. With count 3, "a\0b\0c\0d" gives
// "a", "b" and "c\0d", while "a" gives "a" and two empty parts.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find('\0');
    if (end == std::string_view::npos) break;
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  parts.push_back(input);
  parts.resize(count);
  return parts;
}

}  // namespace fuzz
