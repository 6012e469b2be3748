// SPDX-License-Identifier: MIT
#include "tablescope/prod_evt_view.h"

namespace tablescope {

namespace {
void LoadRow(RowReader& read, prod_evt_record& row) {
  row.envirmt_id = read.ReadTextField("ENVIRMT_ID");
  row.product_id = read.ReadTextField("PRODUCT_ID");
  row.qty_used_a = read.ReadNumberField("QTY_USED_A");
  row.qty_used_u = read.ReadNumberField("QTY_USED_U");
  row.qty_used_r = read.ReadTextField("QTY_USED_R");
  row.drtn_use_a = read.ReadNumberField("DRTN_USE_A");
  row.drtn_use_u = read.ReadNumberField("DRTN_USE_U");
  row.drtn_use_r = read.ReadTextField("DRTN_USE_R");
  row.freq_use_a = read.ReadNumberField("FREQ_USE_A");
  row.freq_use_u = read.ReadNumberField("FREQ_USE_U");
  row.freq_use_r = read.ReadTextField("FREQ_USE_R");
  row.factn_bldg = read.ReadNumberField("FACTN_BLDG");
}

using Row = prod_evt_record;
const Column<Row> kColumns[] = {
    {"Environmental", "ID", &Row::envirmt_id},     {"Product", "ID", &Row::product_id},
    {"Quantity", "Used (ave)", &Row::qty_used_a},  {"Quantity", "Used (upper)", &Row::qty_used_u},
    {"Quantity", "Reference", &Row::qty_used_r},   {"Duration", "Use (ave)", &Row::drtn_use_a},
    {"Duration", "Use (upper)", &Row::drtn_use_u}, {"Duration", "Reference", &Row::drtn_use_r},
    {"Frequency", "Use (ave)", &Row::freq_use_a},  {"Frequency", "Use (upper)", &Row::freq_use_u},
    {"Frequency", "Reference", &Row::freq_use_r},  {"Fraction", "of buildings", &Row::factn_bldg},
};
}  // namespace

const TableView<prod_evt_record> kProdEvtView = {0, &LoadRow, kColumns};

}  // namespace tablescope
