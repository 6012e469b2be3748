// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/dbf_table.h"

namespace dbf {

// How a field's stored bytes read: nothing stored, a value, or bytes that
// are no value of the field's type.
enum class DbfParse { kNull, kValue, kInvalid };

std::string_view TrimBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
bool IsBlank(std::string_view raw);

// Decimal text in the C locale whatever the process's locale: an optional
// sign, digits with at most one point, an optional exponent, blanks around
// it. Overflow markers ("***"), commas and anything else are invalid.
DbfParse ParseDbfNumber(std::string_view raw, double& value);
// YYYYMMDD naming a day of the calendar; "00000000" is no date.
DbfParse ParseDbfDate(std::string_view raw, DbfDate& date);
// T, t, Y, y true; F, f, N, n false; "?" not known.
DbfParse ParseDbfLogical(std::string_view raw, bool& value);

// For messages: "a date field", "a memo field", "a field of type 'X'".
std::string DbfTypeDescription(char type);
// For messages: "0x1A".
std::string HexByte(std::uint8_t byte);

}  // namespace dbf
