// SPDX-License-Identifier: MIT
#include "dbf/dbf_table_file.h"

#include <system_error>
#include <vector>

#include "dbf/dbf_field_names.h"
#include "files/error.h"
#include "files/message_text.h"

namespace dbf {

namespace fs = std::filesystem;

// Tries the name as given first and lists the current directory only when that finds nothing, so
// an exact match wins even beside names differing in case. Every failure message starts from the
// same prefix.
std::filesystem::path FindTableFile(const std::string& table_name) {
  const std::string cannot_open = "Cannot open table " + files::Printable(table_name) + ": ";
  std::error_code error;
  const fs::path directory = fs::current_path(error);
  if (error)
    throw files::Error(cannot_open + "the current directory is unknown (" + error.message() + ").");
  fs::path exact = directory / table_name;
  if (fs::exists(exact, error)) return exact;

  std::vector<fs::path> matches;
  // The error_code overloads report failure through `error` instead of throwing, so the loop tests
  // it after each step.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (EqualsIgnoringCase(it->path().filename().string(), table_name))
      matches.push_back(it->path());
  }
  // Checked before the matches are counted: a listing cut short could hide a second match.
  if (error) {
    throw files::Error(cannot_open + "the folder " + files::Printable(directory.string()) +
                       " cannot be read (" + error.message() + ").");
  }
  if (matches.empty())
    throw files::Error(cannot_open + "no such file in " + files::Printable(directory.string()) +
                       ".");
  // Directory order is unspecified, so taking the first of "chemical.dbf" and "Chemical.dbf" for
  // "CHEMICAL.DBF" would be arbitrary.
  if (matches.size() > 1) {
    throw files::Error(cannot_open + files::Printable(matches[0].filename().string()) + " and " +
                       files::Printable(matches[1].filename().string()) + " in " +
                       files::Printable(directory.string()) + " both match its name.");
  }
  return matches.front();
}

}  // namespace dbf
