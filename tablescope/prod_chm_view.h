// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of PROD_CHM.DBF: a chemical in a product's formulation.
struct prod_chm_record {
  std::string product_id;
  std::string cas_num;
  std::string formulatn;
  double wgt_frctn = 0;
  double init_em_rt = 0;
  double rate_decli = 0;
  double depstn_rat = 0;
  AuditFields audit;
};

extern const TableView<prod_chm_record> kProdChmView;

}  // namespace tablescope
