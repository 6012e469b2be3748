#pragma once

#include <string>

#include "platform/dbf_table.h"

namespace browser {

// Dates and numbers as the user's regional settings write them (the system
// locale, or the default a test has set).
std::string ShortDateText(const platform::DbfDate& date);
std::string DecimalSeparator();

}  // namespace browser
