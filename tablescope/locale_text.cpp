// SPDX-License-Identifier: MIT
#include "tablescope/locale_text.h"

#include <QDate>
#include <cstdint>
#include <utility>

namespace tablescope {

// Turns the default QLocale's conventions into a decimal separator, a date format and cached date
// texts. ShortDates finds a day by an integer key in keys_, and the same slot in texts_ holds its
// text. A new day is formatted once with format_, after Grow if the table would pass half full.
std::string DecimalSeparator() {
  return QLocale().decimalPoint().toStdString();
}

QString NumericShortDateFormat(const QLocale& locale) {
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  QString numeric;
  bool quoted = false;
  for (qsizetype at = 0; at < format.size();) {
    const QChar c = format[at];
    // Quoted text is copied with its quotes, so a d or M inside it is not taken for a date field.
    if (c == '\'' || quoted) {
      if (c == '\'') quoted = !quoted;
      numeric += c;
      ++at;
      continue;
    }
    qsizetype run = 1;
    while (at + run < format.size() && format[at + run] == c) ++run;
    if ((c == 'M' || c == 'd') && run >= 3) return QStringLiteral("yyyy-MM-dd");
    numeric += c == 'y' ? QStringLiteral("yyyy") : format.mid(at, run);
    at += run;
  }
  return numeric;
}

QString WidestShortDate() {
  const QLocale locale;
  return locale.toString(QDate(2000, 12, 28), NumericShortDateFormat(locale));
}

namespace {
// The count is not called "slots": Qt defines that word away.
std::size_t SlotOf(int key, std::size_t slot_count) {
  // The mask works as a remainder only while slot_count is a power of two, which doubling from
  // 1024 keeps.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15u) >> 40) &
         (slot_count - 1);
}
}  // namespace

const std::string& ShortDates::Text(const dbf::DbfDate& date) {
  // Never 0: a date has a month and a day.
  const int key = (date.year * 16 + date.month) * 32 + date.day;
  const std::size_t mask = keys_.size() - 1;
  std::size_t slot = SlotOf(key, keys_.size());
  while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & mask;
  if (keys_[slot] == key) return texts_[slot];
  // With 1024 slots the 512th day still fits and the 513th grows the table. The search then starts
  // again because slots depend on the size. Growing replaces texts_, so references returned
  // earlier end there.
  if ((used_ + 1) * 2 > keys_.size()) {
    Grow();
    return Text(date);
  }
  ++used_;
  keys_[slot] = key;
  texts_[slot] = locale_.toString(QDate(date.year, date.month, date.day), format_).toStdString();
  return texts_[slot];
}

void ShortDates::Grow() {
  std::vector<int> old_keys = std::exchange(keys_, std::vector<int>(keys_.size() * 2, 0));
  std::vector<std::string> old_texts =
      std::exchange(texts_, std::vector<std::string>(texts_.size() * 2));
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t old = 0; old < old_keys.size(); ++old) {
    if (old_keys[old] == 0) continue;
    std::size_t slot = SlotOf(old_keys[old], keys_.size());
    while (keys_[slot] != 0) slot = (slot + 1) & mask;
    keys_[slot] = old_keys[old];
    texts_[slot] = std::move(old_texts[old]);
  }
}

}  // namespace tablescope
