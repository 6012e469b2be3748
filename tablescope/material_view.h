// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of MAT_EVT.DBF: a material's presence in an environment.
struct mat_record {
  std::string envirmt_id;
  std::string product_id;
  double amt_pres_a = 0;
  double amt_pres_u = 0;
  std::string units;
  double drt_inst_a = 0;
  double drt_inst_p = 0;
  double fctn_bdg_a = 0;
  double fctn_bdg_p = 0;
  AuditFields audit;
};

extern const TableView<mat_record> kMaterialView;

}  // namespace tablescope
