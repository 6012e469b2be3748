// SPDX-License-Identifier: MIT
// The chemical view empties zero molecular weights, and zero vapour
// pressures without a reference, in CHEMICAL.DBF as it reads them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "browser_fixture.h"

namespace tablescope_test {
namespace {

using host_tables::NamedValues;

constexpr int kMolecularWeightColumn = 2;
constexpr int kVapourPressureColumn = 4;
const std::string kZero = "      0.00";
const std::string kMissing = "       N/A";

NamedValues Chemical(const char* cas, const char* weight, const char* pressure,
                     const char* reference) {
  NamedValues values = {{"CAS_NUM", cas}, {"CASE2_CHM", "F"}, {"ADD_DATE", "19970314"}};
  if (*weight != '\0') values.push_back({"MOLEC_WGT", weight});
  if (*pressure != '\0') values.push_back({"VAPOR_PRSS", pressure});
  if (*reference != '\0') values.push_back({"VAPOR_REF", reference});
  return values;
}

// One record per case, with what its two cells show on the first and on
// the second fill. Blank ("") values stay blank in the file.
struct Case {
  NamedValues values;
  bool weight_emptied;
  bool pressure_emptied;
  const char* first_weight;
  const char* first_pressure;
  const char* second_weight;
  const char* second_pressure;
};

const Case kCases[] = {
    {Chemical("zero-weight", "0.000", "5.0000", ""), true, false, "       N/A", "      5.00",
     "       N/A", "      5.00"},
    {Chemical("zero-vapour", "30.026", "0.0000", ""), false, true, "      30.0", "       N/A",
     "      30.0", "       N/A"},
    {Chemical("both-zero", "0.000", "0.0000", ""), true, true, "       N/A", "       N/A",
     "       N/A", "       N/A"},
    {Chemical("referenced", "79.866", "0.0000", "SOLID"), false, false, "      79.9", "      0.00",
     "      79.9", "      0.00"},
    {Chemical("blank", "", "", ""), false, false, "       N/A", "       N/A", "       N/A",
     "       N/A"},
    {Chemical("stored-n/a", "-9.000", "-9.0000", ""), false, false, "       N/A", "       N/A",
     "       N/A", "       N/A"},
};

class ChemicalWriteBack : public testing::Test {
 protected:
  // A deleted record with zeros leads, which no reading may touch.
  ChemicalWriteBack() {
    table_.records.push_back(
        host_tables::RecordOf(table_.fields, Chemical("deleted", "0.000", "0.0000", "")));
    table_.records.back().deleted = true;
    for (const Case& c : kCases)
      table_.records.push_back(host_tables::RecordOf(table_.fields, c.values));
    folder_.WriteTable("CHEMICAL.DBF", table_);
  }

  // The table as it must be on disk after the first fill.
  dbf_writer::TableSpec Emptied() const {
    dbf_writer::TableSpec emptied = table_;
    const auto field_index = [&](std::string_view name) {
      return static_cast<std::size_t>(&FieldNamed(emptied.fields, name) - emptied.fields.data());
    };
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      auto& values = emptied.records[i + 1].values;
      if (kCases[i].weight_emptied) values[field_index("MOLEC_WGT")].reset();
      if (kCases[i].pressure_emptied) values[field_index("VAPOR_PRSS")].reset();
    }
    return emptied;
  }

  // Every byte as written, but the emptied fields and the header's date of
  // last update (bytes 1 to 3), which a write sets.
  void ExpectOnlyTheZerosEmptiedOnDisk() const {
    std::string on_disk = folder_.Read("CHEMICAL.DBF");
    std::string expected = dbf_writer::TableBytes(Emptied());
    ASSERT_EQ(on_disk.size(), expected.size());
    on_disk.replace(1, 3, "___");
    expected.replace(1, 3, "___");
    EXPECT_EQ(on_disk, expected);
  }

  void ExpectCells(const char* Case::*weight, const char* Case::*pressure) const {
    const ui::StringGrid& grid = *browser_.form->ChemGrid;
    ASSERT_EQ(grid.RowCount(), static_cast<int>(std::size(kCases)) + 2);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const int row = static_cast<int>(i) + 2;
      SCOPED_TRACE(grid.Cell(0, row));
      EXPECT_EQ(grid.Cell(kMolecularWeightColumn, row), kCases[i].*weight);
      EXPECT_EQ(grid.Cell(kVapourPressureColumn, row), kCases[i].*pressure);
    }
  }

  HostFolder folder_;
  PinnedLocale locale_;
  dbf_writer::TableSpec table_{host_tables::ChemicalFields(), {}};
  Browser browser_{{"chemical"}};
};

// The first fill shows what the file holds once it has read the record:
// an emptied zero is missing at once, as in every later fill.
TEST_F(ChemicalWriteBack, FirstFillEmptiesExactlyTheZerosAndShowsThemMissing) {
  browser_.Activate();

  ASSERT_TRUE(browser_.dialogs.errors.empty());
  ExpectCells(&Case::first_weight, &Case::first_pressure);
  ExpectOnlyTheZerosEmptiedOnDisk();
}

// The view's own write-back is no reason to read the table again; the next
// fill comes after the host has changed the file.
TEST_F(ChemicalWriteBack, NextFillShowsTheEmptiedFieldsAsMissing) {
  browser_.Activate();
  const std::filesystem::path table = folder_.Path() / "CHEMICAL.DBF";
  std::filesystem::last_write_time(
      table, std::filesystem::last_write_time(table) + std::chrono::seconds(1));
  browser_.Activate();

  ASSERT_TRUE(browser_.dialogs.errors.empty());
  ExpectCells(&Case::second_weight, &Case::second_pressure);
}

// The fill writes back record by record as it reads the file, never by the
// rows the user sees: a view sorted before the host writes its zeros again
// empties the same fields, and the fill shows the rows in the file's order.
TEST_F(ChemicalWriteBack, ASortedViewEmptiesTheSameRecords) {
  browser_.Activate();
  ui::StringGrid& grid = *browser_.form->ChemGrid;
  grid.on_heading_click(0);
  grid.on_heading_click(0);
  ASSERT_EQ(grid.SortColumn(), 0);
  ASSERT_EQ(grid.Cell(0, 2).substr(0, 11), "zero-weight");

  folder_.WriteTable("CHEMICAL.DBF", table_);
  const std::filesystem::path table = folder_.Path() / "CHEMICAL.DBF";
  std::filesystem::last_write_time(
      table, std::filesystem::last_write_time(table) + std::chrono::seconds(2));
  browser_.Activate();

  ASSERT_TRUE(browser_.dialogs.errors.empty());
  EXPECT_EQ(grid.SortColumn(), -1);
  ExpectOnlyTheZerosEmptiedOnDisk();
  ExpectCells(&Case::first_weight, &Case::first_pressure);
}

TEST_F(ChemicalWriteBack, HiddenRateColumnsDoNotChangeWhatIsWritten) {
  Browser no_rates({"chemical_no_h"});
  no_rates.Activate();

  ASSERT_TRUE(no_rates.dialogs.errors.empty());
  ExpectOnlyTheZerosEmptiedOnDisk();
}

}  // namespace
}  // namespace tablescope_test
