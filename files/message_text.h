// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Text from a file (a value, a field name, a file name) as a message shows
// it: control bytes written out as \0, \t, \x1A..., so that a NUL cannot
// end the sentence early and a line end cannot break it apart. Other bytes,
// UTF-8 included, stay as they are.
std::string Printable(std::string_view text);

// A file's size for a message: "8,589,934,592 bytes (8.0 GiB)".
std::string SizeText(std::uint64_t bytes);

}  // namespace files
