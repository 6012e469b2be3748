// SPDX-License-Identifier: MIT
#include "tablescope/prod_chm_view.h"

namespace tablescope {

namespace {
// The fields LoadRow reads.
constexpr ViewFields kFields{"PRODUCT_ID", "CAS_NUM",    "FORMULATN", "WGT_FRCTN",
                             "INIT_EM_RT", "RATE_DECLI", "DEPSTN_RAT"};

// Leaves `audit` alone: the walk reads it through ReadAuditFields after this returns. Every other
// member must be assigned here, since batch slots are reused and a skipped one would keep an
// earlier record's value.
void LoadRow(RowReader& read, prod_chm_record& row) {
  row.product_id = read.ReadTextField(kFields["PRODUCT_ID"]);
  row.cas_num = read.ReadTextField(kFields["CAS_NUM"]);
  row.formulatn = read.ReadTextField(kFields["FORMULATN"]);
  row.wgt_frctn = read.ReadNumberField(kFields["WGT_FRCTN"]);
  row.init_em_rt = read.ReadNumberField(kFields["INIT_EM_RT"]);
  row.rate_decli = read.ReadNumberField(kFields["RATE_DECLI"]);
  row.depstn_rat = read.ReadNumberField(kFields["DEPSTN_RAT"]);
}

using Row = prod_chm_record;
// An entry's member and its field place must name the same field. The grid's six audit columns
// follow these and aren't listed.
const Column<Row> kColumns[] = {
    {"Product", "ID", &Row::product_id, kFields["PRODUCT_ID"]},
    {"CAS", "Number", &Row::cas_num, kFields["CAS_NUM"]},
    {"", "Formulation", &Row::formulatn, kFields["FORMULATN"]},
    {"Weight", "Fraction", &Row::wgt_frctn, kFields["WGT_FRCTN"]},
    {"Initial", "Emmission Rate", &Row::init_em_rt, kFields["INIT_EM_RT"]},
    {"Rate Constant", "for Decline", &Row::rate_decli, kFields["RATE_DECLI"]},
    {"Deposition", "Rate", &Row::depstn_rat, kFields["DEPSTN_RAT"]},
};
}  // namespace

// The 0 is what a blank number reads as, so an empty WGT_FRCTN shows like a stored 0, not as
// "N/A".
const TableView<prod_chm_record> kProdChmView = {0, kFields.names, &LoadRow, kColumns};

}  // namespace tablescope
