// SPDX-License-Identifier: MIT
#include "tablescope/prod_evt_view.h"

namespace tablescope {

namespace {
// The fields LoadRow reads.
constexpr ViewFields kFields{"ENVIRMT_ID", "PRODUCT_ID", "QTY_USED_A", "QTY_USED_U",
                             "QTY_USED_R", "DRTN_USE_A", "DRTN_USE_U", "DRTN_USE_R",
                             "FREQ_USE_A", "FREQ_USE_U", "FREQ_USE_R", "FACTN_BLDG"};

// Members are filled for one slot of a batch that held other records before, so a field added to
// the record needs its line here too, or old values show through. The audit members are read by
// the caller afterwards.
void LoadRow(RowReader& read, prod_evt_record& row) {
  row.envirmt_id = read.ReadTextField(kFields["ENVIRMT_ID"]);
  row.product_id = read.ReadTextField(kFields["PRODUCT_ID"]);
  row.qty_used_a = read.ReadNumberField(kFields["QTY_USED_A"]);
  row.qty_used_u = read.ReadNumberField(kFields["QTY_USED_U"]);
  // The reference is text, unlike the two numbers before it: a blank one stays empty, while a
  // blank average or upper value becomes 0.
  row.qty_used_r = read.ReadTextField(kFields["QTY_USED_R"]);
  row.drtn_use_a = read.ReadNumberField(kFields["DRTN_USE_A"]);
  row.drtn_use_u = read.ReadNumberField(kFields["DRTN_USE_U"]);
  row.drtn_use_r = read.ReadTextField(kFields["DRTN_USE_R"]);
  row.freq_use_a = read.ReadNumberField(kFields["FREQ_USE_A"]);
  row.freq_use_u = read.ReadNumberField(kFields["FREQ_USE_U"]);
  row.freq_use_r = read.ReadTextField(kFields["FREQ_USE_R"]);
  row.factn_bldg = read.ReadNumberField(kFields["FACTN_BLDG"]);
}

using Row = prod_evt_record;
// Keeps each group together as average, upper value, reference. The last item of an entry is a
// place in kFields, not a column number, so columns can be reordered without touching LoadRow.
const Column<Row> kColumns[] = {
    {"Environmental", "ID", &Row::envirmt_id, kFields["ENVIRMT_ID"]},
    {"Product", "ID", &Row::product_id, kFields["PRODUCT_ID"]},
    {"Quantity", "Used (ave)", &Row::qty_used_a, kFields["QTY_USED_A"]},
    {"Quantity", "Used (upper)", &Row::qty_used_u, kFields["QTY_USED_U"]},
    {"Quantity", "Reference", &Row::qty_used_r, kFields["QTY_USED_R"]},
    {"Duration", "Use (ave)", &Row::drtn_use_a, kFields["DRTN_USE_A"]},
    {"Duration", "Use (upper)", &Row::drtn_use_u, kFields["DRTN_USE_U"]},
    {"Duration", "Reference", &Row::drtn_use_r, kFields["DRTN_USE_R"]},
    {"Frequency", "Use (ave)", &Row::freq_use_a, kFields["FREQ_USE_A"]},
    {"Frequency", "Use (upper)", &Row::freq_use_u, kFields["FREQ_USE_U"]},
    {"Frequency", "Reference", &Row::freq_use_r, kFields["FREQ_USE_R"]},
    {"Fraction", "of buildings", &Row::factn_bldg, kFields["FACTN_BLDG"]},
};
}  // namespace

// With 0 for blank numbers, an unfilled quantity, duration or frequency can't be told from a
// stored 0 in the grid.
const TableView<prod_evt_record> kProdEvtView = {0, kFields.names, &LoadRow, kColumns};

}  // namespace tablescope
