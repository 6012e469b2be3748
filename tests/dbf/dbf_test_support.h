// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "dbf/dbf_table.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace dbf_test {

// A fresh directory that is the process's current directory for the life of
// the object; the old one comes back and the directory goes afterwards.
class TableDir {
 public:
  TableDir();
  ~TableDir();
  TableDir(const TableDir&) = delete;
  TableDir& operator=(const TableDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Write(const std::string& name, const dbf_writer::TableSpec& table) const;
  std::filesystem::path WriteBytes(const std::string& name, std::string_view bytes) const;
  // Copies a committed fixture in, so that nothing can change the original.
  std::filesystem::path CopyFixture(const std::filesystem::path& fixture) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Walks from the first record to the one of that physical number; false
// when the walk ends before it.
bool GoTo(dbf::Table& table, long record);

std::string ReadBytes(const std::filesystem::path& path);

// The message of the files::Error that `action` throws; a failure of the
// test when it throws nothing or something else.
std::string ErrorOf(const std::function<void()>& action);

::testing::AssertionResult Contains(const std::string& text, const std::string& part);

}  // namespace dbf_test
