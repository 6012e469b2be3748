// SPDX-License-Identifier: MIT
#include "tests/dbf/dbf_test_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "files/error.h"

namespace dbf_test {

namespace fs = std::filesystem;

// Gives a test its own temporary directory and helpers to fill it, walk a table and catch its
// errors. The constructor notes the current directory before it moves into the new one, and the
// destructor goes back before it deletes. The current directory belongs to the whole process, so
// two TableDir objects must not overlap unless they are nested.
TableDir::TableDir() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "dbf_test_XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so the string holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

TableDir::~TableDir() {
  // The overloads that take an error code do not throw on file system errors, which would end the
  // program from a destructor.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

fs::path TableDir::Write(const std::string& name, const dbf_writer::TableSpec& table) const {
  dbf_writer::WriteTable(path_ / name, table);
  return path_ / name;
}

fs::path TableDir::WriteBytes(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path_ / name;
}

fs::path TableDir::CopyFixture(const fs::path& fixture) const {
  fs::path copy = path_ / fixture.filename();
  fs::copy_file(fixture, copy, fs::copy_options::overwrite_existing);
  return copy;
}

bool GoTo(dbf::Table& table, long record) {
  for (table.First(); !table.Eof(); table.Next()) {
    if (table.RecNo() == record) return true;
  }
  // The table is at its end now. A deleted record gives false too, since the walk skips it.
  return false;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const files::Error& error) {
    return error.what();
  }
  // Marks the test as failed but lets it run on, with an empty message.
  ADD_FAILURE() << "no files::Error was thrown";
  return {};
}

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "'" << text << "' does not contain '" << part << "'";
}

}  // namespace dbf_test
