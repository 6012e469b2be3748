// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <vector>

#include "dbf/dbf_table.h"

namespace tablescope {

// Dates and numbers as the user's regional settings write them (the system
// locale, or the default a test has set).
std::string DecimalSeparator();

// The user's short date as figures only, with all four figures of the year,
// in the locale's order of day, month and year: M/d/yyyy in the United
// States, dd.MM.yyyy in Germany. Where the short date names the month or
// the weekday (as the C locale's does) it is yyyy-MM-dd.
QString NumericShortDateFormat(const QLocale& locale);

// A date of the user's format at its widest, for sizing date columns.
QString WidestShortDate();

// Short dates for the many dates of one fill, each day converted once: the
// locale's conversion costs more than the rest of a record's reading, and a
// table of a million records holds some thousands of days. The locale is
// the one in force when this is made.
class ShortDates {
 public:
  const std::string& Text(const dbf::DbfDate& date);

 private:
  // Open addressing on a table kept at most half full: a lookup is a
  // multiply and, nearly always, one comparison. The keys stand apart from
  // the texts, so the probing stays within a few cache lines.
  void Grow();

  QLocale locale_;
  QString format_ = NumericShortDateFormat(locale_);
  std::vector<int> keys_ = std::vector<int>(1024, 0);  // 0: free
  std::vector<std::string> texts_ = std::vector<std::string>(1024);
  std::size_t used_ = 0;
};

}  // namespace tablescope
