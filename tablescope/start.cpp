// SPDX-License-Identifier: MIT
#include "tablescope/start.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>

#include "files/error.h"
#include "files/message_text.h"

namespace tablescope {

namespace fs = std::filesystem;

namespace {

// Passing both ends makes texts of different length unequal. The characters are taken as unsigned
// because toupper is undefined for negative values other than EOF.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::toupper(x) == std::toupper(y);
  });
}

// The page of the table file `name`, in any letter case; -1 for none.
int TableOfFile(const std::string& name) {
  for (std::size_t i = 0; i < std::size(kTableFiles); ++i) {
    if (SameIgnoringCase(name, kTableFiles[i])) return static_cast<int>(i);
  }
  return -1;
}

// Looks at names directly in the folder, not below it. The error_code forms don't throw, so a
// folder that can't be listed counts as holding no table.
bool HoldsATable(const fs::path& folder) {
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (TableOfFile(it->path().filename().string()) >= 0) return true;
  }
  return false;
}

// A word the host would not pass: it names a folder or a .dbf file.
bool LooksLikeAPath(const std::string& word) {
  if (word.find('/') != std::string::npos) return true;
  // The length test asks for something before the ending: "a.dbf" is a path, ".dbf" alone is not.
  return word.size() > 4 && SameIgnoringCase(word.substr(word.size() - 4), ".dbf");
}

std::string TableList() {
  std::string list;
  for (std::size_t i = 0; i < std::size(kTableFiles); ++i) {
    // Before the last name comes " or ", before the others a comma: "..., PROD_EVT.DBF or
    // PROD_FOR.DBF".
    if (i > 0) list += i + 1 == std::size(kTableFiles) ? " or " : ", ";
    list += kTableFiles[i];
  }
  return list;
}

}  // namespace

// Only the first argument is looked at. Mode words are tested before the disk, so a folder named
// like one can't take its place.
StartRequest ReadStartRequest(const std::vector<std::string>& arguments, const fs::path& current) {
  if (arguments.empty()) {
    if (HoldsATable(current)) return {};
    return {StartRequest::kChooser, current, 0, ""};
  }
  const std::string& word = arguments.front();
  // The host passes exactly these, whatever folders or files of the same
  // name lie around.
  if (BrowseWindow::IsModeWord(word)) return {};
  // An absolute word replaces `current` here; a relative one is joined to it.
  const fs::path path = current / word;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return {StartRequest::kChooser, path, 0, ""};
  if (fs::exists(status)) {
    const fs::path folder = path.parent_path();
    const int table = TableOfFile(path.filename().string());
    if (table >= 0) return {StartRequest::kUnchangedTable, folder, table, ""};
    return {StartRequest::kChooser, folder, 0,
            files::Printable(path.string()) +
                " is not one of the host's tables: tablescope shows " + TableList() + "."};
  }
  // A bare word such as "abc" that names nothing goes to the host's window, but "abc.dbf" or
  // "x/abc" gets a message and the chooser.
  if (!LooksLikeAPath(word)) return {};
  return {StartRequest::kChooser, current, 0,
          "Cannot open " + files::Printable(path.string()) + ": there is no such file or folder."};
}

std::unique_ptr<BrowseWindow> OpenBrowseWindow(const std::vector<std::string>& arguments,
                                               ui::Dialogs& dialogs) {
  // Three outcomes: host mode returns at once and leaves the current directory alone; a chooser
  // request has its folder and table filled in from the user's choice; then that and a direct
  // table request share the steps below.
  StartRequest request = ReadStartRequest(arguments, fs::current_path());
  if (request.kind == StartRequest::kHostMode) {
    return std::make_unique<BrowseWindow>(arguments, dialogs);
  }
  if (request.kind == StartRequest::kChooser) {
    if (!request.problem.empty()) dialogs.ShowError(QString::fromStdString(request.problem));
    std::vector<QString> names;
    for (const char* file : kTableFiles) names.push_back(QString::fromLatin1(file));
    const std::optional<ui::TableChoice> choice = dialogs.ChooseTable(request.folder, names);
    if (!choice) return nullptr;
    request.folder = choice->folder;
    // Keeps the choice a valid index into kTableFiles, 0 to 6.
    request.table = std::clamp(choice->table, 0, static_cast<int>(std::size(kTableFiles)) - 1);
  }
  std::error_code error;
  // Must come before the window is made: UnchangedView carries only the table's number, so the
  // folder reaches the window as the current directory.
  fs::current_path(request.folder, error);
  if (error) {
    throw files::Error("Cannot open the folder " + files::Printable(request.folder.string()) +
                       ": " + error.message() + ".");
  }
  return std::make_unique<BrowseWindow>(UnchangedView{request.table}, dialogs);
}

}  // namespace tablescope
