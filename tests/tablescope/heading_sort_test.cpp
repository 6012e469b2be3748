// SPDX-License-Identifier: MIT
// A click on a heading sorts the shown table by the values its file
// stores, not by the cells' rounded text; the file and what the chemical
// view writes back stay as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

using host_tables::NamedValues;

constexpr int kCasColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kWeightColumn = 2;
constexpr int kAddDateColumn = 18;

// Every weight but the blank one shows "106" or "N/A": only the stored
// values tell them apart. The dates sort differently as text.
const NamedValues kRecords[] = {
    {{"CAS_NUM", "r1"}, {"CHEM_NAME", "Zinn"}, {"MOLEC_WGT", "106.167"}, {"ADD_DATE", "20020101"}},
    {{"CAS_NUM", "r2"},
     {"CHEM_NAME", "\xC4thanol"},
     {"MOLEC_WGT", "105.900"},
     {"ADD_DATE", "19970314"}},
    {{"CAS_NUM", "r3"}, {"CHEM_NAME", "Argon"}, {"ADD_DATE", "19990101"}},
    {{"CAS_NUM", "r4"},
     {"CHEM_NAME", "Benzol"},
     {"MOLEC_WGT", "106.200"},
     {"ADD_DATE", "19971231"}},
    {{"CAS_NUM", "r5"},
     {"CHEM_NAME", "Anilin"},
     {"MOLEC_WGT", "106.040"},
     {"ADD_DATE", "20020101"}},
    {{"CAS_NUM", "r6"}, {"CHEM_NAME", "Butan"}, {"MOLEC_WGT", "-9.000"}, {"ADD_DATE", "19970314"}},
};

class HeadingSortTest : public testing::Test {
 protected:
  HeadingSortTest() {
    dbf_writer::TableSpec table{host_tables::ChemicalFields(), {}};
    for (NamedValues values : kRecords) {
      values.push_back({"CASE2_CHM", "F"});
      table.records.push_back(host_tables::RecordOf(table.fields, values));
    }
    folder_.WriteTable("CHEMICAL.DBF", table);
  }

  ui::StringGrid& Grid() { return *browser_.form->ChemGrid; }

  // The CAS numbers as the rows show them, top to bottom.
  std::vector<std::string> CasNumbers() {
    std::vector<std::string> cas;
    for (int row = 2; row < Grid().RowCount(); ++row) cas.push_back(Grid().Cell(kCasColumn, row));
    return cas;
  }

  void Click(int col) { Grid().on_heading_click(col); }

  HostFolder folder_;
  PinnedLocale locale_{QLocale(QLocale::German, QLocale::Germany)};
  Browser browser_{{"chemical"}};
};

TEST_F(HeadingSortTest, SortsByTheStoredValuesDatesAndCollationWithNALast) {
  browser_.Activate();
  ASSERT_EQ(Grid().Cell(kWeightColumn, 2), "       106");
  ASSERT_EQ(Grid().Cell(kWeightColumn, 3), "       106");

  struct Case {
    int column;
    int clicks;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      // 105.9 < 106.04 < 106.167 < 106.2, all shown "106"; blank and -9 (N/A) last.
      {kWeightColumn, 1, {"r2", "r5", "r1", "r4", "r3", "r6"}},
      {kWeightColumn, 2, {"r4", "r1", "r5", "r2", "r3", "r6"}},
      {kWeightColumn, 3, {"r1", "r2", "r3", "r4", "r5", "r6"}},
      // German collation: the "Ä" with the "A"s; ties of dates keep file order.
      {kNameColumn, 1, {"r5", "r3", "r2", "r4", "r6", "r1"}},
      {kAddDateColumn, 1, {"r2", "r6", "r4", "r3", "r1", "r5"}},
      {kAddDateColumn, 2, {"r1", "r5", "r3", "r4", "r2", "r6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << ", clicks " << c.clicks);
    for (int click = 0; click < c.clicks; ++click) Click(c.column);
    EXPECT_EQ(CasNumbers(), c.order);
    // Back to the file's order for the next case.
    while (Grid().SortColumn() >= 0) Click(Grid().SortColumn());
  }
  EXPECT_TRUE(browser_.dialogs.errors.empty());
}

// The sort is offered once the table is read: a click during the fill is
// done when the fill ends.
TEST_F(HeadingSortTest, AClickDuringTheFillSortsWhenItEnds) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(browser_.form.get(), &activate);
  ASSERT_TRUE(browser_.form->Filling());

  Click(kWeightColumn);
  EXPECT_EQ(Grid().SortColumn(), -1);

  WaitForFill(*browser_.form);
  EXPECT_EQ(Grid().SortColumn(), kWeightColumn);
  EXPECT_EQ(CasNumbers(), (std::vector<std::string>{"r2", "r5", "r1", "r4", "r3", "r6"}));
}

// A file changed since it was shown is not sorted by keys that no longer
// stand for the rows; the next activation reads it again.
TEST_F(HeadingSortTest, AFileChangedSinceTheFillIsNotSorted) {
  browser_.Activate();
  const std::filesystem::path table = folder_.Path() / "CHEMICAL.DBF";
  std::filesystem::last_write_time(
      table, std::filesystem::last_write_time(table) + std::chrono::seconds(1));

  Click(kWeightColumn);

  EXPECT_EQ(Grid().SortColumn(), -1);
  ASSERT_EQ(browser_.dialogs.errors.size(), 1U);
  EXPECT_TRUE(browser_.dialogs.errors[0].startsWith(QStringLiteral("CHEMICAL.DBF changed")))
      << browser_.dialogs.errors[0].toStdString();
}

}  // namespace
}  // namespace tablescope_test
