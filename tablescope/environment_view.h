// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of ENVIRNMT.DBF.
struct env_record {
  std::string envirmt_id;
  std::string envi_name;
  double indr_volm = 0;
  double air_x_rate = 0;
  double repl_factr = 0;
  AuditFields audit;
};

extern const TableView<env_record> kEnvironmentView;

}  // namespace tablescope
