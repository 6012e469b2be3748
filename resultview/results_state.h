// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/text_file.h"

namespace resultview {

// "tmp_res" mode reads fixed file names; name-file mode reads the names from
// the name file.
enum class Mode { kNameFile, kTmpRes };

// Only exactly one argument, spelled "tmp_res", selects "tmp_res" mode.
// `arguments` excludes the program's own name.
Mode ChooseRunMode(const std::vector<std::string>& arguments);

// Where the result files are, fixed at start-up and only read afterwards.
struct ResultsState {
  Mode RunMode = Mode::kNameFile;
  std::filesystem::path StartDir;
  // Empty when the name file did not name the file.
  std::filesystem::path DetailPath;
  std::filesystem::path SummaryPath;
  // Set in "tmp_res" mode only.
  std::filesystem::path TitlePath;
};

inline constexpr char kNameFile[] = "filename";

// The paths of `mode` in `start_dir`. In name-file mode the name file there
// is read; each thing wrong with it is added to `problems` as a sentence, and
// a path it does not give stays empty.
ResultsState FixResultPaths(Mode mode, const std::filesystem::path& start_dir,
                            std::vector<std::string>& problems);

// Reads a result file whole for printing or saving. Throws files::Error
// naming the file, or saying that the name file named none.
files::TextFile OpenResultFile(const std::filesystem::path& path);

}  // namespace resultview
