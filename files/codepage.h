// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace files {

// The single-byte code pages in which host files arrive.
enum class CodePage { Cp437, Cp850, Cp852, Cp866, Cp1250, Cp1251, Cp1252 };

// Decodes single-byte text to UTF-8. Bytes the code page leaves undefined
// map to the same code point, so nothing is ever dropped.
std::string DecodeToUtf8(std::string_view bytes, CodePage page = CodePage::Cp1252);
void AppendDecoded(std::string& out, std::string_view bytes, CodePage page = CodePage::Cp1252);

// True when every byte is below 128: text that is the same in every code
// page, and whose characters are its bytes.
bool IsAscii(std::string_view bytes);
bool IsAscii(std::span<const std::string_view> texts);

// Number of characters (code points) in UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

}  // namespace files
