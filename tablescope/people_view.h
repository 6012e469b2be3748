// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of PEOP_EVT.DBF: a population in an environment.
struct people_record {
  std::string envirmt_id;
  std::string pop_id;
  std::string pop_desc;
  double size_popn = 0;
  double factn_time = 0;
  double breath_rt = 0;
  AuditFields audit;
};

extern const TableView<people_record> kPeopleView;

}  // namespace tablescope
