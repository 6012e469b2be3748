// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>
#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of CHEMICAL.DBF.
struct chemical_record {
  std::string cas_num;
  std::string chem_name;
  double molec_wgt = 0;
  std::string molec_ref;
  double vapor_prss = 0;
  std::string vapor_ref;
  double react_rate = 0;
  double acute_rate = 0;
  double chron_rate = 0;
  double combi_rate = 0;
  // Indexed by the field's number: VOL_FRC1 is element 1; element 0 is unused.
  std::array<double, 7> vol_frc{};
  bool case2_chm = false;
  AuditFields audit;
};

// CHEMICAL.DBF, where a blank number means "not known" and shows as "N/A".
extern const TableView<chemical_record> kChemicalView;

// Walks of CHEMICAL.DBF through `row`, as the two fills below run them.
std::unique_ptr<TableWalk> ChemicalWalk(dbf::Table& table, chemical_record& row);
std::unique_ptr<TableWalk> ChemicalWalkUnchanged(dbf::Table& table, chemical_record& row);

// Fills `grid` from CHEMICAL.DBF through `row`. A table that cannot be
// written is still shown whole, its zeros as they stand, and then throws
// files::Error saying that they were left in the file.
void FillChemicalGrid(dbf::Table& table, ui::StringGrid& grid, chemical_record& row);

// Fills `grid` from CHEMICAL.DBF through `row`, its zeros as they stand,
// writing nothing: for a table the user opened to look at.
void FillChemicalGridUnchanged(dbf::Table& table, ui::StringGrid& grid, chemical_record& row);

// A zero molecular weight, and a zero vapour pressure with no reference,
// are placeholders for "not known": they are emptied in the file, so that
// every later reading shows them as missing. `row` is the record the table
// stands on, as just read; a field emptied reads as missing in it too, as
// it will in every later fill. A field left as it was (another program
// kept the record locked) keeps its zero.
void ClearZeroChemicalFields(dbf::Table& table, chemical_record& row);

}  // namespace tablescope
