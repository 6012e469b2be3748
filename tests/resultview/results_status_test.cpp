// SPDX-License-Identifier: MIT
// The status line says which line of the file the current entry is, over
// all three detail pages, and which lines the page in front holds.
#include "resultview/results_status.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

class ResultsStatus : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ResultsStatus, DetailPagesCountLinesOfTheWholeFile) {
  struct Case {
    int band;
    std::optional<int> row;
    int title_lines;
    std::size_t pieces;
    const char* text;
  };
  const Case cases[] = {
      {2, 11, 2, 1000000,
       "Line 64,012 of 1,000,000 \u00B7 This page holds lines 64,001 to 1,000,000"},
      {1, 0, 2, 1000000, "Line 32,001 of 1,000,000 \u00B7 This page holds lines 32,001 to 64,000"},
      // The title lines stand before line 1 on the first page.
      {0, 2, 2, 1000000, "Line 1 of 1,000,000 \u00B7 This page holds lines 1 to 32,000"},
      {0, 1, 2, 5, "Title line 2 of 2 \u00B7 This page holds lines 1 to 5"},
      {0, 0, 0, 5, "Line 1 of 5 \u00B7 This page holds lines 1 to 5"},
      // The blank after the last line.
      {0, 5, 0, 5, "End of the file, after line 5 \u00B7 This page holds lines 1 to 5"},
      {0, std::nullopt, 0, 1, "This page holds line 1"},
      {0, 0, 0, 0, "End of the file \u00B7 The detail file is empty"},
      // 32,000 lines: the second page holds only the blank after them.
      {1, 0, 0, 32000,
       "End of the file, after line 32,000 \u00B7 This page holds the end of the file"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resultview::DetailStatus(c.band, c.row, c.title_lines, c.pieces).toStdString(),
              c.text);
  }
}

TEST_F(ResultsStatus, SummaryCountsItsOwnLines) {
  EXPECT_EQ(resultview::SummaryStatus(3, 1200).toStdString(),
            "Line 4 of 1,200 \u00B7 The summary has 1,200 lines");
  EXPECT_EQ(resultview::SummaryStatus(std::nullopt, 1).toStdString(), "The summary has 1 line");
  EXPECT_EQ(resultview::SummaryStatus(1, 1).toStdString(),
            "End of the file, after line 1 \u00B7 The summary has 1 line");
}

}  // namespace
