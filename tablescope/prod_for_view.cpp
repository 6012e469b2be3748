// SPDX-License-Identifier: MIT
#include "tablescope/prod_for_view.h"

namespace tablescope {

namespace {
constexpr int kEnvironments = 9;

// The fields LoadRow reads. ENVI1 to ENVI9 stand together: LoadRow
// reads them in a loop.
constexpr ViewFields kFields{"PRODUCT_ID", "FORMULATN", "DESC",     "ENVI1", "ENVI2",
                             "ENVI3",      "ENVI4",     "ENVI5",    "ENVI6", "ENVI7",
                             "ENVI8",      "ENVI9",     "MAT_PROD", "CASE",  "SUBCASE"};

// A blank ENVIn reads as 0 and so shows "False", as a blank text field
// shows nothing: the product is not known to be used there.
void LoadRow(RowReader& read, prod_for_record& row) {
  row.product_id = read.ReadTextField(kFields["PRODUCT_ID"]);
  row.formulatn = read.ReadTextField(kFields["FORMULATN"]);
  row.desc = read.ReadTextField(kFields["DESC"]);
  for (int n = 1; n <= kEnvironments; ++n) {
    row.envi_flags[n] = read.ReadNumberField(kFields["ENVI1"] + n - 1) != 0;
  }
  row.mat_prod = read.ReadTextField(kFields["MAT_PROD"]) == "P" ? "Product" : "Material";
  row.case_value = read.ReadTextField(kFields["CASE"]);
  row.subcase = read.ReadTextField(kFields["SUBCASE"]);
}

template <int n>
std::string EnviFlagText(const prod_for_record& row) {
  return row.envi_flags[n] ? "True" : "False";
}

using Row = prod_for_record;
const Column<Row> kColumns[] = {
    {"Product", "ID", &Row::product_id, kFields["PRODUCT_ID"]},
    {"Formulation", "  ", &Row::formulatn, kFields["FORMULATN"]},
    {"Description", "", &Row::desc, kFields["DESC"]},
    {"Environment", "1", &EnviFlagText<1>, kFields["ENVI1"]},
    {"Environment", "2", &EnviFlagText<2>, kFields["ENVI2"]},
    {"Environment", "3", &EnviFlagText<3>, kFields["ENVI3"]},
    {"Environment", "4", &EnviFlagText<4>, kFields["ENVI4"]},
    {"Environment", "5", &EnviFlagText<5>, kFields["ENVI5"]},
    {"Environment", "6", &EnviFlagText<6>, kFields["ENVI6"]},
    {"Environment", "7", &EnviFlagText<7>, kFields["ENVI7"]},
    {"Environment", "8", &EnviFlagText<8>, kFields["ENVI8"]},
    {"Environment", "9", &EnviFlagText<9>, kFields["ENVI9"]},
    {"Material/", "Product", &Row::mat_prod, kFields["MAT_PROD"]},
    {"Case", "", &Row::case_value, kFields["CASE"]},
    {"Sub Case", "", &Row::subcase, kFields["SUBCASE"]},
};
}  // namespace

// No number of this table is shown; a blank environment flag reads as 0.
const TableView<prod_for_record> kProdForView = {0, kFields.names, &LoadRow, kColumns};

}  // namespace tablescope
