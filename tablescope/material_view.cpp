// SPDX-License-Identifier: MIT
#include "tablescope/material_view.h"

namespace tablescope {

namespace {
void LoadRow(RowReader& read, mat_record& row) {
  row.envirmt_id = read.ReadTextField("ENVIRMT_ID");
  row.product_id = read.ReadTextField("PRODUCT_ID");
  row.amt_pres_a = read.ReadNumberField("AMT_PRES_A");
  row.amt_pres_u = read.ReadNumberField("AMT_PRES_U");
  row.units = read.ReadTextField("UNITS");
  row.drt_inst_a = read.ReadNumberField("DRT_INST_A");
  row.drt_inst_p = read.ReadNumberField("DRT_INST_P");
  row.fctn_bdg_a = read.ReadNumberField("FCTN_BDG_A");
  row.fctn_bdg_p = read.ReadNumberField("FCTN_BDG_P");
}

using Row = mat_record;
const Column<Row> kColumns[] = {
    {"Environment", "ID", &Row::envirmt_id},
    {"Product", "ID", &Row::product_id},
    {"Amt Present", "(Average)", &Row::amt_pres_a},
    {"Amt Present", "(Upper)", &Row::amt_pres_u},
    {"", "Units", &Row::units},
    {"Duration", "Since Inst(ave)", &Row::drt_inst_a},
    {"Duration", "Since Inst(peak)", &Row::drt_inst_p},
    {"Fraction of", "Buildings (ave)", &Row::fctn_bdg_a},
    {"Fraction of", "Buildings (peak)", &Row::fctn_bdg_p},
};
}  // namespace

const TableView<mat_record> kMaterialView = {0, &LoadRow, kColumns};

}  // namespace tablescope
