// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "tools/dbf_writer/dbf_writer.h"

namespace host_tables {

// Field layouts of the host's seven tables, the six audit fields last.
std::vector<dbf_writer::FieldSpec> ChemicalFields();
std::vector<dbf_writer::FieldSpec> EnvironmentFields();
std::vector<dbf_writer::FieldSpec> MaterialFields();
std::vector<dbf_writer::FieldSpec> PeopleFields();
std::vector<dbf_writer::FieldSpec> ProdChmFields();
std::vector<dbf_writer::FieldSpec> ProdEvtFields();
std::vector<dbf_writer::FieldSpec> ProdForFields();

using NamedValues = std::vector<std::pair<std::string_view, std::string_view>>;

// A record of `fields` holding the named values as dBASE stores them
// ("12.50", "20240131", "T"); every field not named is blank. Throws
// std::invalid_argument for a name that is not one of `fields`.
dbf_writer::Record RecordOf(const std::vector<dbf_writer::FieldSpec>& fields,
                            const NamedValues& values);

}  // namespace host_tables
