// SPDX-License-Identifier: MIT
#include "tablescope/material_view.h"

namespace tablescope {

namespace {
// The fields LoadRow reads.
constexpr ViewFields kFields{"ENVIRMT_ID", "PRODUCT_ID", "AMT_PRES_A", "AMT_PRES_U", "UNITS",
                             "DRT_INST_A", "DRT_INST_P", "FCTN_BDG_A", "FCTN_BDG_P"};

// Assigns all nine members on each call, so a row used again carries nothing over from the record
// before. The two IDs and the units are read as text, the other six as numbers; row.audit is not
// filled here.
void LoadRow(RowReader& read, mat_record& row) {
  row.envirmt_id = read.ReadTextField(kFields["ENVIRMT_ID"]);
  row.product_id = read.ReadTextField(kFields["PRODUCT_ID"]);
  row.amt_pres_a = read.ReadNumberField(kFields["AMT_PRES_A"]);
  row.amt_pres_u = read.ReadNumberField(kFields["AMT_PRES_U"]);
  row.units = read.ReadTextField(kFields["UNITS"]);
  row.drt_inst_a = read.ReadNumberField(kFields["DRT_INST_A"]);
  row.drt_inst_p = read.ReadNumberField(kFields["DRT_INST_P"]);
  row.fctn_bdg_a = read.ReadNumberField(kFields["FCTN_BDG_A"]);
  row.fctn_bdg_p = read.ReadNumberField(kFields["FCTN_BDG_P"]);
}

using Row = mat_record;
// Each entry adds one heading to both rows, even where the top one is blank as for Units, so the
// rows stay equally long: nine here and fifteen with the audit headings. The field named in an
// entry has to be the one LoadRow reads into the same member.
const Column<Row> kColumns[] = {
    {"Environment", "ID", &Row::envirmt_id, kFields["ENVIRMT_ID"]},
    {"Product", "ID", &Row::product_id, kFields["PRODUCT_ID"]},
    {"Amt Present", "(Average)", &Row::amt_pres_a, kFields["AMT_PRES_A"]},
    {"Amt Present", "(Upper)", &Row::amt_pres_u, kFields["AMT_PRES_U"]},
    {"", "Units", &Row::units, kFields["UNITS"]},
    {"Duration", "Since Inst(ave)", &Row::drt_inst_a, kFields["DRT_INST_A"]},
    {"Duration", "Since Inst(peak)", &Row::drt_inst_p, kFields["DRT_INST_P"]},
    {"Fraction of", "Buildings (ave)", &Row::fctn_bdg_a, kFields["FCTN_BDG_A"]},
    {"Fraction of", "Buildings (peak)", &Row::fctn_bdg_p, kFields["FCTN_BDG_P"]},
};
}  // namespace

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this source.
const TableView<mat_record> kMaterialView = {0, kFields.names, &LoadRow, kColumns};

}  // namespace tablescope
