// SPDX-License-Identifier: MIT
#include "tools/make_examples/host_tables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace host_tables {

namespace {
using dbf_writer::FieldSpec;

// Describes the tables as plain vectors of field specs and fills records against them by field
// name. The public layout functions each list their own fields and pass them through
// WithAuditFields, which appends the same six at the end, so a change there reaches all the
// tables. The position in the returned vector is the column position, and RecordOf relies on it to
// turn named values into the positional list a record holds.
std::vector<FieldSpec> WithAuditFields(std::vector<FieldSpec> fields) {
  fields.insert(fields.end(), {{"ADD_NAME", 'C', 10},
                               {"ADD_DATE", 'D', 8},
                               {"ADD_TIME", 'C', 8},
                               {"MOD_NAME", 'C', 10},
                               {"MOD_DATE", 'D', 8},
                               {"MOD_TIME", 'C', 8}});
  return fields;
}
}  // namespace

std::vector<FieldSpec> ChemicalFields() {
  std::vector<FieldSpec> fields = {
      {"CAS_NUM", 'C', 11},       {"CHEM_NAME", 'C', 40},     {"MOLEC_WGT", 'N', 10, 3},
      {"MOLEC_REF", 'C', 10},     {"VAPOR_PRSS", 'N', 12, 4}, {"VAPOR_REF", 'C', 10},
      {"REACT_RATE", 'N', 12, 6}, {"ACUTE_RATE", 'N', 10, 4}, {"CHRON_RATE", 'N', 10, 4},
      {"COMBI_RATE", 'N', 10, 4},
  };
  // Gives VOL_FRC1 to VOL_FRC6, 8 characters each and so inside the 10 a field name may have. They
  // must come before the move below, which gives up the local vector.
  for (int k = 1; k <= 6; ++k) fields.push_back({"VOL_FRC" + std::to_string(k), 'N', 8, 4});
  fields.push_back({"CASE2_CHM", 'L', 1});
  return WithAuditFields(std::move(fields));
}

std::vector<FieldSpec> EnvironmentFields() {
  return WithAuditFields({{"ENVIRMT_ID", 'C', 8},
                          {"ENVI_NAME", 'C', 30},
                          {"INDR_VOLM", 'N', 10, 1},
                          {"AIR_X_RATE", 'N', 8, 2},
                          {"REPL_FACTR", 'N', 8, 2}});
}

std::vector<FieldSpec> MaterialFields() {
  return WithAuditFields({{"ENVIRMT_ID", 'C', 8},
                          {"PRODUCT_ID", 'C', 12},
                          {"AMT_PRES_A", 'N', 10, 3},
                          {"AMT_PRES_U", 'N', 10, 3},
                          {"UNITS", 'C', 8},
                          {"DRT_INST_A", 'N', 8, 1},
                          {"DRT_INST_P", 'N', 8, 1},
                          {"FCTN_BDG_A", 'N', 6, 3},
                          {"FCTN_BDG_P", 'N', 6, 3}});
}

std::vector<FieldSpec> PeopleFields() {
  return WithAuditFields({{"ENVIRMT_ID", 'C', 8},
                          {"POP_ID", 'C', 8},
                          {"POP_DESC", 'C', 24},
                          {"SIZE_POPN", 'N', 8, 0},
                          {"FACTN_TIME", 'N', 6, 3},
                          {"BREATH_RT", 'N', 8, 3}});
}

std::vector<FieldSpec> ProdChmFields() {
  return WithAuditFields({{"PRODUCT_ID", 'C', 12},
                          {"CAS_NUM", 'C', 11},
                          {"FORMULATN", 'C', 10},
                          {"WGT_FRCTN", 'N', 8, 4},
                          {"INIT_EM_RT", 'N', 10, 3},
                          {"RATE_DECLI", 'N', 8, 4},
                          {"DEPSTN_RAT", 'N', 8, 4}});
}

std::vector<FieldSpec> ProdEvtFields() {
  return WithAuditFields({{"ENVIRMT_ID", 'C', 8},
                          {"PRODUCT_ID", 'C', 12},
                          {"QTY_USED_A", 'N', 10, 2},
                          {"QTY_USED_U", 'N', 10, 2},
                          {"QTY_USED_R", 'C', 10},
                          {"DRTN_USE_A", 'N', 8, 2},
                          {"DRTN_USE_U", 'N', 8, 2},
                          {"DRTN_USE_R", 'C', 10},
                          {"FREQ_USE_A", 'N', 8, 2},
                          {"FREQ_USE_U", 'N', 8, 2},
                          {"FREQ_USE_R", 'C', 10},
                          {"FACTN_BLDG", 'N', 6, 3}});
}

std::vector<FieldSpec> ProdForFields() {
  std::vector<FieldSpec> fields = {
      {"PRODUCT_ID", 'C', 12}, {"FORMULATN", 'C', 10}, {"DESC", 'C', 40}};
  // One digit wide, so each of ENVI1 to ENVI9 holds a single digit or stays blank.
  for (int n = 1; n <= 9; ++n) fields.push_back({"ENVI" + std::to_string(n), 'N', 1, 0});
  fields.insert(fields.end(), {{"MAT_PROD", 'C', 1}, {"CASE", 'C', 6}, {"SUBCASE", 'C', 6}});
  return WithAuditFields(std::move(fields));
}

// Looks up each name by a linear, case-sensitive search. When a name is given twice, the later
// value replaces the earlier one; an unknown name throws, and no partly filled record gets out.
dbf_writer::Record RecordOf(const std::vector<FieldSpec>& fields, const NamedValues& values) {
  dbf_writer::Record record;
  // Every slot starts as an empty optional, which is what leaves unnamed fields blank.
  record.values.resize(fields.size());
  for (const auto& [name, value] : values) {
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const FieldSpec& spec) { return spec.name == name; });
    if (field == fields.end()) {
      throw std::invalid_argument("no field " + std::string(name) + " in the table");
    }
    // The distance from begin() is the column index: in ChemicalFields, MOLEC_WGT is third and
    // lands in values[2]. The text is copied, so the record does not depend on the caller's views.
    // An empty text is stored as a present, empty string, not as an empty optional.
    record.values[field - fields.begin()] = std::string(value);
  }
  return record;
}

}  // namespace host_tables
