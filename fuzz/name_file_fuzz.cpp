// SPDX-License-Identifier: MIT
// Any text as resultview's name file: the detail and summary paths it gives,
// and the sentences for what it lacks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_scratch.h"
#include "resultview/results_state.h"

namespace {

using fuzz::Check;

// A named file is the start folder joined with the name. One that stays in
// the scratch folder by its text (the folder itself, the name file, a file
// that is not there) is opened as printing and saving open it; names that
// climb out are not followed, as they could reach any file of the machine.
void CheckNamed(const std::filesystem::path& path, const std::filesystem::path& start_dir) {
  if (path.empty()) return;
  const std::string start = start_dir.string();
  Check(path.string().starts_with(start + "/"), "a named file is joined to the start folder");
  if (!path.lexically_normal().string().starts_with(start)) return;
  try {
    resultview::OpenResultFile(path);
  } catch (const files::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = fuzz::ScratchDir();
  fuzz::WriteBytes(dir / resultview::kNameFile, {reinterpret_cast<const char*>(data), size});
  std::vector<std::string> problems;
  const resultview::ResultsState state =
      resultview::FixResultPaths(resultview::Mode::kNameFile, dir, problems);
  CheckNamed(state.DetailPath, dir);
  CheckNamed(state.SummaryPath, dir);
  Check(state.TitlePath.empty(), "the name file mode has no title file");
  const std::size_t missing =
      (state.DetailPath.empty() ? 1 : 0) + (state.SummaryPath.empty() ? 1 : 0);
  Check(problems.size() == missing, "each path the name file does not give is reported");
  return 0;
}
