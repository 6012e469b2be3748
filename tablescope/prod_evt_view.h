// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of PROD_EVT.DBF: how a product is used in an environment.
// Each group is an average, an upper value and a reference.
struct prod_evt_record {
  std::string envirmt_id;
  std::string product_id;
  double qty_used_a = 0;
  double qty_used_u = 0;
  std::string qty_used_r;
  double drtn_use_a = 0;
  double drtn_use_u = 0;
  std::string drtn_use_r;
  double freq_use_a = 0;
  double freq_use_u = 0;
  std::string freq_use_r;
  double factn_bldg = 0;
  AuditFields audit;
};

extern const TableView<prod_evt_record> kProdEvtView;

}  // namespace tablescope
