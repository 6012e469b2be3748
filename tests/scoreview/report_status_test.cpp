// SPDX-License-Identifier: MIT
// The status line counts the records of each grid and says which of them
// the user stands on in the grid in use.
#include "scoreview/report_status.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TEST(ReportStatus, NamesTheRecordsOfEachGrid) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  using scoreview::GridRecords;
  struct Case {
    GridRecords report;
    GridRecords summary;
    const char* text;
  };
  const Case cases[] = {
      {{1340, 12, 12}, {9, {}, {}}, "Report: record 12 of 1,340 \u00B7 Summary: 9 records"},
      {{340, 12, 20}, {9, {}, {}}, "Report: records 12 to 20 of 340 \u00B7 Summary: 9 records"},
      {{340, {}, {}}, {9, 3, 3}, "Report: 340 records \u00B7 Summary: record 3 of 9"},
      {{0, {}, {}}, {1, {}, {}}, "Report: no records \u00B7 Summary: 1 record"},
      // The summary's empty rows below its records are no records.
      {{2, {}, {}}, {3, 5, 5}, "Report: 2 records \u00B7 Summary: 3 records"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scoreview::ReportStatus(c.report, c.summary).toStdString(), c.text);
  }
  QLocale::setDefault(QLocale::system());
}

}  // namespace
