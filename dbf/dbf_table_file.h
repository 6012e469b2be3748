// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace dbf {

// The file of table `table_name` in the current directory: the exact name
// if it is there, else the one entry whose name matches it in any letter
// case (tables copied from other systems arrive as "chemical.dbf"). Throws
// files::Error when there is none, or more than one.
std::filesystem::path FindTableFile(const std::string& table_name);

}  // namespace dbf
