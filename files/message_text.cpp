// SPDX-License-Identifier: MIT
#include "files/message_text.h"

#include <cstdio>

namespace files {

std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where plain char is signed, a UTF-8 byte such as 0xC3 would be negative, fail the test
    // against 0x20 and be escaped; as unsigned it passes through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown.push_back(c);
    } else if (byte == 0) {
      shown += "\\0";
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else {
      // The longest escape, such as \x1A, takes four characters and the terminating NUL.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

std::string SizeText(std::uint64_t bytes) {
  const std::string plain = std::to_string(bytes);
  std::string digits;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // A comma goes in when the digits still to come are a multiple of three: 1234567 gets one at i
    // = 1 and i = 4, giving 1,234,567. Testing i > 0 keeps 123 from starting with one.
    if (i > 0 && (plain.size() - i) % 3 == 0) digits.push_back(',');
    digits.push_back(plain[i]);
  }
  constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
  constexpr double kMiB = 1024.0 * 1024.0;
  char unit[32];
  if (bytes >= 1024ull * 1024 * 1024) {
    std::snprintf(unit, sizeof unit, " (%.1f GiB)", static_cast<double>(bytes) / kGiB);
  } else if (bytes >= 1024ull * 1024) {
    std::snprintf(unit, sizeof unit, " (%.1f MiB)", static_cast<double>(bytes) / kMiB);
  } else {
    // Below 1 MiB the suffix is empty.
    unit[0] = '\0';
  }
  return digits + (bytes == 1 ? " byte" : " bytes") + unit;
}

}  // namespace files
