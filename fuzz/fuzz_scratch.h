// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A folder of its own in memory (/dev/shm when there is one), made on first
// use and made the current directory, since tables are found by name there.
// Every run writes its input afresh, so it must cost no disk traffic.
const std::filesystem::path& ScratchDir();

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Cuts one fuzz input into `count` files at its NUL bytes; the last part
// keeps the rest, NULs included, and parts the input lacks are empty.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count);

}  // namespace fuzz
