// SPDX-License-Identifier: MIT
#include "tablescope/chemical_view.h"

#include "files/error.h"

namespace tablescope {

namespace {
constexpr double kEmptyNumber = -9;
constexpr int kVolumeFractions = 6;

// The fields LoadRow reads. VOL_FRC1 to VOL_FRC6 stand together:
// LoadRow reads them in a loop.
constexpr ViewFields kFields{"CAS_NUM",   "CHEM_NAME",  "MOLEC_WGT",  "MOLEC_REF",  "VAPOR_PRSS",
                             "VAPOR_REF", "REACT_RATE", "ACUTE_RATE", "CHRON_RATE", "COMBI_RATE",
                             "VOL_FRC1",  "VOL_FRC2",   "VOL_FRC3",   "VOL_FRC4",   "VOL_FRC5",
                             "VOL_FRC6",  "CASE2_CHM"};

void LoadRow(RowReader& read, chemical_record& row) {
  row.cas_num = read.ReadTextField(kFields["CAS_NUM"]);
  row.chem_name = read.ReadTextField(kFields["CHEM_NAME"]);
  row.molec_wgt = read.ReadNumberField(kFields["MOLEC_WGT"]);
  row.molec_ref = read.ReadTextField(kFields["MOLEC_REF"]);
  row.vapor_prss = read.ReadNumberField(kFields["VAPOR_PRSS"]);
  row.vapor_ref = read.ReadTextField(kFields["VAPOR_REF"]);
  row.react_rate = read.ReadNumberField(kFields["REACT_RATE"]);
  row.acute_rate = read.ReadNumberField(kFields["ACUTE_RATE"]);
  row.chron_rate = read.ReadNumberField(kFields["CHRON_RATE"]);
  row.combi_rate = read.ReadNumberField(kFields["COMBI_RATE"]);
  for (int k = 1; k <= kVolumeFractions; ++k) {
    row.vol_frc[k] = read.ReadNumberField(kFields["VOL_FRC1"] + k - 1);
  }
  row.case2_chm = read.ReadBooleanField(kFields["CASE2_CHM"]);
}

template <int k>
double VolumeFraction(const chemical_record& row) {
  return row.vol_frc[k];
}

std::string Case2Text(const chemical_record& row) {
  return row.case2_chm ? "TRUE" : "FALSE";
}

using Row = chemical_record;
const Column<Row> kColumns[] = {
    {"CAS", "Number", &Row::cas_num, kFields["CAS_NUM"]},
    {"Chemical", "Name", &Row::chem_name, kFields["CHEM_NAME"]},
    {"Molecular", "Weight", &Row::molec_wgt, kFields["MOLEC_WGT"]},
    {"Molecular", "Reference", &Row::molec_ref, kFields["MOLEC_REF"]},
    {"Vapor", "Pressure", &Row::vapor_prss, kFields["VAPOR_PRSS"]},
    {"Vapor Press.", "Reference", &Row::vapor_ref, kFields["VAPOR_REF"]},
    {"Reactivity", "Rate", &Row::react_rate, kFields["REACT_RATE"]},
    {"Acute", "Rate", &Row::acute_rate, kFields["ACUTE_RATE"]},
    {"Chronic", "Rate", &Row::chron_rate, kFields["CHRON_RATE"]},
    {"Combined", "Rate", &Row::combi_rate, kFields["COMBI_RATE"]},
    {"Volume", "Fraction 1", &VolumeFraction<1>, kFields["VOL_FRC1"]},
    {"Volume", "Fraction 2", &VolumeFraction<2>, kFields["VOL_FRC2"]},
    {"Volume", "Fraction 3", &VolumeFraction<3>, kFields["VOL_FRC3"]},
    {"Volume", "Fraction 4", &VolumeFraction<4>, kFields["VOL_FRC4"]},
    {"Volume", "Fraction 5", &VolumeFraction<5>, kFields["VOL_FRC5"]},
    {"Volume", "Fraction 6", &VolumeFraction<6>, kFields["VOL_FRC6"]},
    {"Case 2", "Chem", &Case2Text, kFields["CASE2_CHM"]},
};
}  // namespace

const TableView<chemical_record> kChemicalView = {kEmptyNumber, kFields.names, &LoadRow, kColumns,
                                                  &ClearZeroChemicalFields};

namespace {
// A table open read-only stays so while it is open: opened afresh, it is
// written again as soon as the file allows it. One that cannot be written
// is still shown whole, its zeros as they stand.
std::string OpenToWriteBack(dbf::Table& table, RowSink& rows) {
  if (table.Active() && !table.ReadOnlyReason().empty()) table.Close();
  table.Open();
  const std::string read_only_reason = table.ReadOnlyReason();
  if (read_only_reason.empty()) return {};
  rows.ReadOnly();
  return table.Path().filename().string() + " cannot be written (" + read_only_reason +
         "), so its zero molecular weights and vapour pressures were left as they are.";
}
}  // namespace

std::unique_ptr<TableWalk> ChemicalWalk(dbf::Table& table, chemical_record& row) {
  return WalkOf(table, row, kChemicalView, &OpenToWriteBack);
}

std::unique_ptr<TableWalk> ChemicalWalkUnchanged(dbf::Table& table, chemical_record& row) {
  TableView<chemical_record> reading_only = kChemicalView;
  reading_only.after_load = nullptr;
  return WalkOf(table, row, reading_only);
}

void FillChemicalGrid(dbf::Table& table, ui::StringGrid& grid, chemical_record& row) {
  RunWalk(*ChemicalWalk(table, row), grid);
}

void FillChemicalGridUnchanged(dbf::Table& table, ui::StringGrid& grid, chemical_record& row) {
  RunWalk(*ChemicalWalkUnchanged(table, row), grid);
}

// The record is put in edit state whatever it holds, so a table that cannot
// be written is reported on its first record, not only once a zero turns up.
void ClearZeroChemicalFields(dbf::Table& table, chemical_record& row) {
  table.Edit();
  bool cleared = false;
  if (row.molec_wgt == 0) {
    table.FieldByName("MOLEC_WGT").Clear();
    cleared = true;
  }
  if (row.vapor_prss == 0 && row.vapor_ref.empty()) {
    table.FieldByName("VAPOR_PRSS").Clear();
    cleared = true;
  }
  if (!cleared) {
    table.Cancel();
    return;
  }
  table.Post();
  // The record as the file now holds it: a write left undone (a record
  // another program kept locked) leaves the field as it was.
  if (row.molec_wgt == 0 && table.FieldByName("MOLEC_WGT").IsNull()) row.molec_wgt = kEmptyNumber;
  if (row.vapor_prss == 0 && row.vapor_ref.empty() && table.FieldByName("VAPOR_PRSS").IsNull()) {
    row.vapor_prss = kEmptyNumber;
  }
}

}  // namespace tablescope
