// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

#include "tablescope/fill_grid.h"

namespace tablescope {

// One record of PROD_FOR.DBF: a product formulation and the environments
// (1 to 9) it is used in.
struct prod_for_record {
  std::string product_id;
  std::string formulatn;
  std::string desc;
  // Indexed by environment number: ENVI1 is element 1; element 0 is unused.
  std::array<bool, 10> envi_flags{};
  // The decoded word, "Product" or "Material", not the file's code.
  std::string mat_prod;
  std::string case_value;
  std::string subcase;
  AuditFields audit;
};

extern const TableView<prod_for_record> kProdForView;

}  // namespace tablescope
