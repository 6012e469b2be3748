/*
 * Formats through a QLocale built on each call, so a changed default locale takes effect at the
 * next one.
 */
#include "browser/locale_text.h"

#include <QDate>
#include <QLocale>

namespace browser {

std::string ShortDateText(const platform::DbfDate& date) {
  return QLocale()
      .toString(QDate(date.year, date.month, date.day), QLocale::ShortFormat)
      .toStdString();
}

std::string DecimalSeparator() {
  return QLocale().decimalPoint().toStdString();
}

}  // namespace browser
