// SPDX-License-Identifier: MIT
#include "resultview/results_state.h"

#include <cctype>
#include <string_view>

#include "files/error.h"
#include "files/message_text.h"

namespace resultview {

namespace {
// Chooses the run mode from the arguments and settles the paths of the result files.
// FixResultPaths either joins fixed names to the start folder or has ReadNameFile take them from
// the name file, collecting problems as sentences instead of throwing. A path left empty there is
// turned into an error only when OpenResultFile is asked for it.
constexpr std::string_view kTmpResWord = "tmp_res";

// The names as the C format "%s\n" reads them: runs of characters other
// than white space, whatever white space lies between them.
std::vector<std::string> NamesIn(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  for (const char c : text) {
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      name.push_back(c);
    } else if (!name.empty()) {
      names.push_back(std::move(name));
      // A moved-from string has unspecified contents, so it is cleared before the next name is
      // gathered.
      name.clear();
    }
  }
  // The last name may end with the text, with no white space after it.
  if (!name.empty()) names.push_back(std::move(name));
  return names;
}

// The host joins a name to the start folder with a separator, so even a name
// that begins with one stays inside that folder.
std::filesystem::path InStartDir(const std::filesystem::path& start_dir, const std::string& name) {
  // Joining an absolute path would discard `start_dir`; with its root removed, "/out/a.txt" under
  // "/run" becomes "/run/out/a.txt".
  return start_dir / std::filesystem::path(name).relative_path();
}

void ReadNameFile(ResultsState& state, std::vector<std::string>& problems) {
  const std::filesystem::path name_file = state.StartDir / kNameFile;
  std::vector<std::string> names;
  try {
    names = NamesIn(files::TextFile::Open(name_file).Text());
  } catch (const files::Error& error) {
    problems.emplace_back(error.what());
    // Both paths stay empty, and the one sentence about the unreadable file stands for both.
    return;
  }
  if (!names.empty()) {
    state.DetailPath = InStartDir(state.StartDir, names[0]);
  } else {
    problems.push_back("The name file " + files::Printable(name_file.string()) +
                       " names no detail file.");
  }
  // Names count by position: the first is the detail file, the second the summary, and further
  // ones are ignored.
  if (names.size() > 1) {
    state.SummaryPath = InStartDir(state.StartDir, names[1]);
  } else {
    problems.push_back("The name file " + files::Printable(name_file.string()) +
                       " names no summary file.");
  }
}
}  // namespace

Mode ChooseRunMode(const std::vector<std::string>& arguments) {
  // The size is tested first because front() on an empty vector is undefined.
  return arguments.size() == 1 && arguments.front() == kTmpResWord ? Mode::kTmpRes
                                                                   : Mode::kNameFile;
}

ResultsState FixResultPaths(Mode mode, const std::filesystem::path& start_dir,
                            std::vector<std::string>& problems) {
  ResultsState state;
  state.RunMode = mode;
  state.StartDir = start_dir;
  if (mode == Mode::kTmpRes) {
    state.DetailPath = start_dir / "test.txt";
    state.SummaryPath = start_dir / "summary.txt";
    state.TitlePath = start_dir / "dettitle.txt";
  } else {
    ReadNameFile(state, problems);
  }
  return state;
}

files::TextFile OpenResultFile(const std::filesystem::path& path) {
  if (path.empty()) {
    throw files::Error(std::string("No file is known for this report: the name file \"") +
                       kNameFile + "\" did not name one.");
  }
  return files::TextFile::Open(path);
}

}  // namespace resultview
