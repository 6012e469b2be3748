// SPDX-License-Identifier: MIT
#include "scoreview/report_status.h"

#include <QLocale>

namespace scoreview {

namespace {
// Words each grid's half of the status line on its own and joins the two with a middle dot. A half
// names a position only when its range fits the record count.
QString Figure(int n) {
  return QLocale().toString(n);
}

QString Records(const QString& grid, const GridRecords& records) {
  const QString count = Figure(records.records);
  // A range with an end missing, reversed or outside 1 to the count falls through to the plain
  // count: first 3 and last 12 of 10 records gives "10 records".
  if (records.first && records.last && *records.first >= 1 && *records.last >= *records.first &&
      *records.last <= records.records) {
    if (*records.first == *records.last) {
      return QStringLiteral("%1: record %2 of %3").arg(grid, Figure(*records.first), count);
    }
    return QStringLiteral("%1: records %2 to %3 of %4")
        .arg(grid, Figure(*records.first), Figure(*records.last), count);
  }
  if (records.records == 0) return QStringLiteral("%1: no records").arg(grid);
  if (records.records == 1) return QStringLiteral("%1: 1 record").arg(grid);
  return QStringLiteral("%1: %2 records").arg(grid, count);
}
}  // namespace

QString ReportStatus(const GridRecords& report, const GridRecords& summary) {
  return Records(QStringLiteral("Report"), report) + QStringLiteral(" \u00B7 ") +
         Records(QStringLiteral("Summary"), summary);
}

}  // namespace scoreview
