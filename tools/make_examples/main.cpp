// SPDX-License-Identifier: MIT
// Writes the seven tables of a sample host folder: realistic contents, with
// the cases a viewer must cope with (blank fields, a deleted record, zero
// molecular weights and vapour pressures, logicals and dates).
#include <filesystem>
#include <iostream>

#include "tools/dbf_writer/dbf_writer.h"
#include "tools/make_examples/host_tables.h"

namespace {
using dbf_writer::TableSpec;
using host_tables::RecordOf;

// Builds seven tables in memory from literal data and writes them to the folder named on the
// command line. Each table function takes its layout from host_tables, adds records through a
// small local lambda that calls RecordOf, and returns the finished table for main to hand to
// WriteTable. Tables refer to one another only by matching text, such as ENVIRMT_ID, PRODUCT_ID
// and CAS_NUM, and nothing here checks those links, so an id that is renamed must be renamed in
// each table that uses it.
TableSpec Chemicals() {
  // Only the fields and an empty record list are given; the version, language driver and last
  // update date keep the defaults of TableSpec. The date is therefore 2024-01-01 on each run and
  // is not read from the clock.
  TableSpec table{host_tables::ChemicalFields(), {}};
  // Captures the table by reference, since it both reads the layout and appends to the records.
  // The layout must be complete before the first call, because each record is sized and indexed by
  // it; a field inserted later would shift the columns of the records already added.
  const auto chemical = [&](const host_tables::NamedValues& values) {
    table.records.push_back(RecordOf(table.fields, values));
  };
  // The fullest record of the table: each of the 23 fields has a value. The numbers agree with
  // each other, and an edit should keep that: ACUTE_RATE 8.5 plus CHRON_RATE 9.2 is COMBI_RATE
  // 17.7, and the VOL_FRC values 0.25, 0.5, 0.15 and 0.1 add up to 1. Each number is written with
  // as many decimals as its field declares, so MOLEC_WGT has three and REACT_RATE six.
  chemical({{"CAS_NUM", "50-00-0"},      {"CHEM_NAME", "Formaldehyde"},
            {"MOLEC_WGT", "30.026"},     {"MOLEC_REF", "CRC-84"},
            {"VAPOR_PRSS", "3890.0000"}, {"VAPOR_REF", "CRC-84"},
            {"REACT_RATE", "0.000120"},  {"ACUTE_RATE", "8.5000"},
            {"CHRON_RATE", "9.2000"},    {"COMBI_RATE", "17.7000"},
            {"VOL_FRC1", "0.2500"},      {"VOL_FRC2", "0.5000"},
            {"VOL_FRC3", "0.1500"},      {"VOL_FRC4", "0.1000"},
            {"VOL_FRC5", "0.0000"},      {"VOL_FRC6", "0.0000"},
            {"CASE2_CHM", "T"},          {"ADD_NAME", "JSMITH"},
            {"ADD_DATE", "19970314"},    {"ADD_TIME", "09:42:10"},
            {"MOD_NAME", "RLEE"},        {"MOD_DATE", "19980102"},
            {"MOD_TIME", "14:05:33"}});
  // Leaves out the three MOD fields, so they are blank: a record that was added but not changed
  // since.
  chemical({{"CAS_NUM", "108-88-3"},    {"CHEM_NAME", "Toluene"},  {"MOLEC_WGT", "92.141"},
            {"MOLEC_REF", "CRC-84"},    {"VAPOR_PRSS", "28.4000"}, {"VAPOR_REF", "CRC-84"},
            {"REACT_RATE", "0.005600"}, {"ACUTE_RATE", "2.1000"},  {"CHRON_RATE", "4.7500"},
            {"COMBI_RATE", "6.8500"},   {"VOL_FRC1", "0.1000"},    {"VOL_FRC2", "0.3000"},
            {"VOL_FRC3", "0.3000"},     {"VOL_FRC4", "0.2000"},    {"VOL_FRC5", "0.1000"},
            {"VOL_FRC6", "0.0000"},     {"CASE2_CHM", "F"},        {"ADD_NAME", "JSMITH"},
            {"ADD_DATE", "19970314"},   {"ADD_TIME", "09:48:51"}});
  // Only VOL_FRC1 and VOL_FRC2 are given, and they add up to 0.1, not 1. The other four are blank,
  // unlike the explicit 0.0000 in the first record, so a reader of the file meets both forms.
  chemical({{"CAS_NUM", "71-43-2"},
            {"CHEM_NAME", "Benzene"},
            {"MOLEC_WGT", "78.114"},
            {"MOLEC_REF", "CRC-84"},
            {"VAPOR_PRSS", "94.8000"},
            {"VAPOR_REF", "CRC-84"},
            {"REACT_RATE", "0.001200"},
            {"ACUTE_RATE", "3.0000"},
            {"CHRON_RATE", "125.0000"},
            {"COMBI_RATE", "128.0000"},
            {"VOL_FRC1", "0.0500"},
            {"VOL_FRC2", "0.0500"},
            {"CASE2_CHM", "T"},
            {"ADD_NAME", "JSMITH"},
            {"ADD_DATE", "19970315"},
            {"ADD_TIME", "10:02:44"},
            {"MOD_NAME", "KPATEL"},
            {"MOD_DATE", "19990611"},
            {"MOD_TIME", "16:20:07"}});
  // Here the first two VOL_FRC fields are blank and the values start at VOL_FRC3, so a blank can
  // come before a filled field in the series.
  chemical({{"CAS_NUM", "100-41-4"},
            {"CHEM_NAME", "Ethylbenzene"},
            {"MOLEC_WGT", "106.167"},
            {"MOLEC_REF", "HSDB"},
            {"VAPOR_PRSS", "9.6000"},
            {"VAPOR_REF", "HSDB"},
            {"REACT_RATE", "0.007100"},
            {"ACUTE_RATE", "1.4000"},
            {"CHRON_RATE", "2.2000"},
            {"COMBI_RATE", "3.6000"},
            {"VOL_FRC3", "0.4000"},
            {"VOL_FRC4", "0.6000"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "JSMITH"},
            {"ADD_DATE", "19970315"},
            {"ADD_TIME", "10:11:02"}});
  // All six VOL_FRC fields are blank while the rates are present.
  chemical({{"CAS_NUM", "1330-20-7"},
            {"CHEM_NAME", "Xylenes (mixed isomers)"},
            {"MOLEC_WGT", "106.167"},
            {"MOLEC_REF", "HSDB"},
            {"VAPOR_PRSS", "8.0000"},
            {"VAPOR_REF", "HSDB"},
            {"REACT_RATE", "0.014000"},
            {"ACUTE_RATE", "1.9000"},
            {"CHRON_RATE", "2.6000"},
            {"COMBI_RATE", "4.5000"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "JSMITH"},
            {"ADD_DATE", "19970315"},
            {"ADD_TIME", "10:15:37"}});
  // REACT_RATE 0.000002 is close to the smallest step its six decimals can show, 0.000001. With
  // fewer decimals on display it would look like zero.
  chemical({{"CAS_NUM", "67-64-1"},
            {"CHEM_NAME", "Acetone"},
            {"MOLEC_WGT", "58.080"},
            {"MOLEC_REF", "CRC-84"},
            {"VAPOR_PRSS", "231.0000"},
            {"VAPOR_REF", "CRC-84"},
            {"REACT_RATE", "0.000002"},
            {"ACUTE_RATE", "0.4000"},
            {"CHRON_RATE", "0.2500"},
            {"COMBI_RATE", "0.6500"},
            {"VOL_FRC1", "1.0000"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "MCHEN"},
            {"ADD_DATE", "19970402"},
            {"ADD_TIME", "13:30:00"}});
  // REACT_RATE is missing, not zero. The COMBI_RATE of 1502.8000 takes 9 of the field's 10
  // characters; with four decimals, 99999.9999 is the largest value that fits.
  chemical({{"CAS_NUM", "75-09-2"},
            {"CHEM_NAME", "Dichloromethane"},
            {"MOLEC_WGT", "84.933"},
            {"MOLEC_REF", "CRC-84"},
            {"VAPOR_PRSS", "435.0000"},
            {"VAPOR_REF", "CRC-84"},
            {"ACUTE_RATE", "2.8000"},
            {"CHRON_RATE", "1500.0000"},
            {"COMBI_RATE", "1502.8000"},
            {"VOL_FRC2", "0.7000"},
            {"VOL_FRC5", "0.3000"},
            {"CASE2_CHM", "T"},
            {"ADD_NAME", "MCHEN"},
            {"ADD_DATE", "19970402"},
            {"ADD_TIME", "13:41:18"},
            {"MOD_NAME", "MCHEN"},
            {"MOD_DATE", "19970910"},
            {"MOD_TIME", "08:55:12"}});
  // Withdrawn from the list; kept in the file as dBASE keeps deletions.
  table.records.push_back(RecordOf(table.fields, {{"CAS_NUM", "56-23-5"},
                                                  {"CHEM_NAME", "Carbon tetrachloride"},
                                                  {"MOLEC_WGT", "153.823"},
                                                  {"VAPOR_PRSS", "115.0000"},
                                                  {"CASE2_CHM", "T"},
                                                  {"ADD_NAME", "JSMITH"},
                                                  {"ADD_DATE", "19970316"},
                                                  {"ADD_TIME", "11:00:00"}}));
  // RecordOf returns records with the flag off, so it is set afterwards. This has to stay directly
  // after the push_back above: back() is whatever record was added last, and a record added in
  // between would be marked instead.
  table.records.back().deleted = true;
  // A live record straight after the deleted one, so the deletion sits in the middle of the table.
  // A reader that stopped at the deleted record would lose this one and all that follow.
  chemical({{"CAS_NUM", "127-18-4"},
            {"CHEM_NAME", "Tetrachloroethylene"},
            {"MOLEC_WGT", "165.833"},
            {"MOLEC_REF", "HSDB"},
            {"VAPOR_PRSS", "18.5000"},
            {"VAPOR_REF", "HSDB"},
            {"REACT_RATE", "0.000017"},
            {"ACUTE_RATE", "3.3000"},
            {"CHRON_RATE", "48.0000"},
            {"COMBI_RATE", "51.3000"},
            {"VOL_FRC6", "1.0000"},
            {"CASE2_CHM", "T"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980120"},
            {"ADD_TIME", "15:12:45"}});
  chemical({{"CAS_NUM", "111-76-2"},
            {"CHEM_NAME", "2-Butoxyethanol"},
            {"MOLEC_WGT", "118.174"},
            {"MOLEC_REF", "HSDB"},
            {"VAPOR_PRSS", "0.8800"},
            {"VAPOR_REF", "HSDB"},
            {"REACT_RATE", "0.024000"},
            {"ACUTE_RATE", "0.9000"},
            {"CHRON_RATE", "1.1000"},
            {"COMBI_RATE", "2.0000"},
            {"VOL_FRC1", "0.5000"},
            {"VOL_FRC2", "0.5000"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980120"},
            {"ADD_TIME", "15:20:03"}});
  // A vapour pressure of 0.0850 is small but not zero, in contrast to the zero values in the
  // records after it.
  chemical({{"CAS_NUM", "91-20-3"},
            {"CHEM_NAME", "Naphthalene"},
            {"MOLEC_WGT", "128.171"},
            {"MOLEC_REF", "CRC-84"},
            {"VAPOR_PRSS", "0.0850"},
            {"VAPOR_REF", "CRC-84"},
            {"REACT_RATE", "0.023000"},
            {"ACUTE_RATE", "1.2000"},
            {"CHRON_RATE", "6.4000"},
            {"COMBI_RATE", "7.6000"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980121"},
            {"ADD_TIME", "09:05:40"}});
  // A mixture: no single molecular weight, no measured vapour pressure yet.
  // The viewer empties both zeros in the file on its first reading.
  chemical({{"CAS_NUM", "64742-88-7"},
            {"CHEM_NAME", "Mineral spirits (Stoddard solvent)"},
            {"MOLEC_WGT", "0.000"},
            {"VAPOR_PRSS", "0.0000"},
            {"ACUTE_RATE", "1.0000"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "RLEE"},
            {"ADD_DATE", "19980305"},
            {"ADD_TIME", "11:47:29"}});
  // A solid: its zero vapour pressure is a referenced value and stays.
  chemical({{"CAS_NUM", "13463-67-7"},
            {"CHEM_NAME", "Titanium dioxide"},
            {"MOLEC_WGT", "79.866"},
            {"MOLEC_REF", "CRC-84"},
            {"VAPOR_PRSS", "0.0000"},
            {"VAPOR_REF", "SOLID"},
            {"CHRON_RATE", "0.0500"},
            {"CASE2_CHM", "F"},
            {"ADD_NAME", "RLEE"},
            {"ADD_DATE", "19980305"},
            {"ADD_TIME", "11:52:08"}});
  // A polymer additive entered without its molecular weight.
  chemical({{"CAS_NUM", "117-81-7"},
            {"CHEM_NAME", "Di(2-ethylhexyl) phthalate"},
            {"MOLEC_WGT", "0.000"},
            {"VAPOR_PRSS", "0.0000"},
            {"VAPOR_REF", "EPA-EPI"},
            {"REACT_RATE", "0.000500"},
            {"CHRON_RATE", "12.0000"},
            {"CASE2_CHM", "T"},
            {"ADD_NAME", "RLEE"},
            {"ADD_DATE", "19980306"},
            {"ADD_TIME", "08:15:00"},
            {"MOD_NAME", "JSMITH"},
            {"MOD_DATE", "19981130"}});
  // The table now holds 14 records, 13 of them live. The last one has MOD_NAME and MOD_DATE but no
  // MOD_TIME, so the three MOD fields cannot be taken as filled or blank together.
  return table;
}

TableSpec Environments() {
  TableSpec table{host_tables::EnvironmentFields(), {}};
  // All six parameters are string views, so the compiler cannot catch two that are swapped; the
  // order is id, name, volume, air exchange, replication, date added. The ADD_NAME and ADD_TIME
  // values are fixed here, and the MOD fields are left out and stay blank.
  const auto environment = [&](std::string_view id, std::string_view name, std::string_view volume,
                               std::string_view air_exchange, std::string_view replication,
                               std::string_view added) {
    table.records.push_back(RecordOf(table.fields, {{"ENVIRMT_ID", id},
                                                    {"ENVI_NAME", name},
                                                    {"INDR_VOLM", volume},
                                                    {"AIR_X_RATE", air_exchange},
                                                    {"REPL_FACTR", replication},
                                                    {"ADD_NAME", "MCHEN"},
                                                    {"ADD_DATE", added},
                                                    {"ADD_TIME", "10:00:00"}}));
  };
  // The ids in this list are the ones the material, population and product use tables refer to.
  // RES01 is used by all three, while KIT01 and BTH01 are used by none of them, so there are
  // environments without any linked rows.
  environment("RES01", "Residence, whole house", "400.0", "0.50", "1.00", "19970410");
  environment("RES02", "Residence, bedroom", "30.0", "0.35", "1.00", "19970410");
  environment("KIT01", "Kitchen", "40.0", "1.50", "1.00", "19970410");
  environment("BTH01", "Bathroom", "15.0", "2.00", "1.00", "19970411");
  environment("GAR01", "Attached garage", "60.0", "0.30", "0.50", "19970411");
  environment("OFF01", "Office building", "1500.0", "1.20", "1.00", "19970412");
  environment("SCH01", "School classroom", "250.0", "0.80", "2.00", "19970412");
  // The empty replication text still names REPL_FACTR, so RecordOf stores an empty string there.
  // That differs inside the record from a field left out of the list, which has no value at all.
  environment("CAR01", "Automobile interior", "3.0", "5.00", "", "19970413");
  environment("BSM01", "Basement workshop", "200.0", "0.25", "1.00", "19970413");
  // Built without the lambda because it needs its own ADD_TIME and the three MOD fields, which the
  // lambda has no parameters for.
  table.records.push_back(RecordOf(table.fields, {{"ENVIRMT_ID", "HOS01"},
                                                  {"ENVI_NAME", "Hospital patient room"},
                                                  {"INDR_VOLM", "75.0"},
                                                  {"AIR_X_RATE", "6.00"},
                                                  {"REPL_FACTR", "1.00"},
                                                  {"ADD_NAME", "MCHEN"},
                                                  {"ADD_DATE", "19970414"},
                                                  {"ADD_TIME", "16:40:00"},
                                                  {"MOD_NAME", "RLEE"},
                                                  {"MOD_DATE", "19980227"},
                                                  {"MOD_TIME", "11:11:00"}}));
  return table;
}

TableSpec Materials() {
  TableSpec table{host_tables::MaterialFields(), {}};
  // Takes named values instead of fixed parameters because the rows differ in which fields they
  // leave out. A misspelt field name is not a compile error; it shows up at run time as the
  // std::invalid_argument from RecordOf, which main reports.
  const auto material = [&](const host_tables::NamedValues& values) {
    table.records.push_back(RecordOf(table.fields, values));
  };
  // Amounts are to be read together with UNITS: this row gives 120.000 and 180.000 in m2, while
  // the last row of the table is in m3.
  material({{"ENVIRMT_ID", "RES01"},
            {"PRODUCT_ID", "CARPET01"},
            {"AMT_PRES_A", "120.000"},
            {"AMT_PRES_U", "180.000"},
            {"UNITS", "m2"},
            {"DRT_INST_A", "30.0"},
            {"DRT_INST_P", "3.0"},
            {"FCTN_BDG_A", "0.650"},
            {"FCTN_BDG_P", "0.900"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980201"},
            {"ADD_TIME", "09:00:00"}});
  material({{"ENVIRMT_ID", "RES01"},
            {"PRODUCT_ID", "PARTBRD01"},
            {"AMT_PRES_A", "45.000"},
            {"AMT_PRES_U", "110.000"},
            {"UNITS", "m2"},
            {"DRT_INST_A", "365.0"},
            {"DRT_INST_P", "14.0"},
            {"FCTN_BDG_A", "0.800"},
            {"FCTN_BDG_P", "0.950"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980201"},
            {"ADD_TIME", "09:04:12"}});
  // DRT_INST_P and FCTN_BDG_P are blank although their partners ending in _A are filled, so the
  // two halves of a pair can be present independently.
  material({{"ENVIRMT_ID", "OFF01"},
            {"PRODUCT_ID", "VINYLFLR01"},
            {"AMT_PRES_A", "800.000"},
            {"AMT_PRES_U", "1200.000"},
            {"UNITS", "m2"},
            {"DRT_INST_A", "180.0"},
            {"FCTN_BDG_A", "0.400"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980202"},
            {"ADD_TIME", "11:31:50"},
            {"MOD_NAME", "RLEE"},
            {"MOD_DATE", "19980415"},
            {"MOD_TIME", "10:10:10"}});
  // AMT_PRES_A and AMT_PRES_U are equal here, where the rows above have the second one larger.
  // FCTN_BDG_P is exactly 1.000, the highest fraction in the table.
  material({{"ENVIRMT_ID", "SCH01"},
            {"PRODUCT_ID", "CEILTILE01"},
            {"AMT_PRES_A", "250.000"},
            {"AMT_PRES_U", "250.000"},
            {"UNITS", "m2"},
            {"DRT_INST_A", "1825.0"},
            {"DRT_INST_P", "30.0"},
            {"FCTN_BDG_A", "0.900"},
            {"FCTN_BDG_P", "1.000"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980203"},
            {"ADD_TIME", "14:22:05"}});
  // The sparsest row: apart from the ids, the unit and the ADD fields, only AMT_PRES_A has a
  // value. Its 0.015 uses all three decimals of the field, so rounding to one decimal would show
  // it as 0.0.
  material({{"ENVIRMT_ID", "GAR01"},
            {"PRODUCT_ID", "INSULFOAM1"},
            {"AMT_PRES_A", "0.015"},
            {"UNITS", "m3"},
            {"ADD_NAME", "KPATEL"},
            {"ADD_DATE", "19980203"},
            {"ADD_TIME", "14:30:41"}});
  return table;
}

TableSpec People() {
  TableSpec table{host_tables::PeopleFields(), {}};
  // Again all parameters are string views and their order is the only guide; the environment comes
  // first and the population id second. All rows get the same ADD values.
  const auto population = [&](std::string_view environment, std::string_view id,
                              std::string_view description, std::string_view size,
                              std::string_view time_fraction, std::string_view breathing) {
    table.records.push_back(RecordOf(table.fields, {{"ENVIRMT_ID", environment},
                                                    {"POP_ID", id},
                                                    {"POP_DESC", description},
                                                    {"SIZE_POPN", size},
                                                    {"FACTN_TIME", time_fraction},
                                                    {"BREATH_RT", breathing},
                                                    {"ADD_NAME", "MCHEN"},
                                                    {"ADD_DATE", "19970502"},
                                                    {"ADD_TIME", "08:30:00"}}));
  };
  // RES01 appears in three rows and SCH01 in two, so ENVIRMT_ID alone does not pick out a row;
  // together with POP_ID it does. SIZE_POPN has no decimals, which is why the sizes are written
  // without a point.
  population("RES01", "ADULT", "Adults 18-64", "2", "0.650", "0.830");
  population("RES01", "CHILD", "Children 3-12", "2", "0.750", "0.540");
  population("RES01", "INFANT", "Infants under 1", "1", "0.900", "0.190");
  population("OFF01", "WORKER", "Office workers", "120", "0.230", "1.000");
  // The breathing rate is passed as an empty string, so the row has a population size and a time
  // fraction but no rate.
  population("SCH01", "PUPIL", "Pupils 6-11", "28", "0.250", "");
  population("SCH01", "TEACHER", "Teachers", "1", "0.250", "1.100");
  population("CAR01", "DRIVER", "Commuters", "1", "0.050", "0.900");
  return table;
}

TableSpec ProductChemicals() {
  TableSpec table{host_tables::ProdChmFields(), {}};
  // The product, the CAS number and the formulation together tell the rows apart. The last three
  // values may be passed as empty strings when there is no figure, and the ADD values are the same
  // for all rows.
  const auto ingredient = [&](std::string_view product, std::string_view cas,
                              std::string_view formulation, std::string_view weight_fraction,
                              std::string_view emission, std::string_view decline,
                              std::string_view deposition) {
    table.records.push_back(RecordOf(table.fields, {{"PRODUCT_ID", product},
                                                    {"CAS_NUM", cas},
                                                    {"FORMULATN", formulation},
                                                    {"WGT_FRCTN", weight_fraction},
                                                    {"INIT_EM_RT", emission},
                                                    {"RATE_DECLI", decline},
                                                    {"DEPSTN_RAT", deposition},
                                                    {"ADD_NAME", "RLEE"},
                                                    {"ADD_DATE", "19980310"},
                                                    {"ADD_TIME", "13:00:00"}}));
  };
  // Each CAS number in these rows also occurs in a live record of Chemicals, and none points to
  // the deleted 56-23-5. The weight fractions list only some of a product's contents: for
  // LATEXPNT01 they are 0.0200 and 0.0005, together 0.0205, so they must not be expected to reach
  // 1.
  ingredient("LATEXPNT01", "111-76-2", "F1", "0.0200", "12.500", "0.1500", "0.0100");
  ingredient("LATEXPNT01", "50-00-0", "F1", "0.0005", "0.420", "0.0800", "");
  ingredient("WOODSTN01", "64742-88-7", "F1", "0.4500", "3500.000", "0.6000", "0.0200");
  // The same product as the row above but formulation F2, with a different chemical. Matching on
  // PRODUCT_ID alone would mix the ingredients of the two formulations.
  ingredient("WOODSTN01", "108-88-3", "F2", "0.0800", "640.000", "0.5500", "0.0200");
  ingredient("CARPETADH1", "108-88-3", "F1", "0.1200", "85.000", "0.2000", "0.0500");
  ingredient("CARPETADH1", "1330-20-7", "F1", "0.0600", "40.000", "0.2000", "0.0500");
  ingredient("NAILPOL01", "67-64-1", "F1", "0.3500", "210.000", "2.5000", "");
  ingredient("NAILPOL01", "108-88-3", "F1", "0.1500", "95.000", "2.5000", "");
  ingredient("PARTBRD01", "50-00-0", "F1", "0.0001", "0.075", "0.0020", "0.0100");
  // Only the weight fraction is known; the emission, decline and deposition values are all empty.
  ingredient("DEGREAS01", "127-18-4", "F1", "0.9000", "", "", "");
  return table;
}

TableSpec ProductEnvironments() {
  TableSpec table{host_tables::ProdEvtFields(), {}};
  const auto use = [&](const host_tables::NamedValues& values) {
    table.records.push_back(RecordOf(table.fields, values));
  };
  // Fills all the fields except the three MOD ones. Quantity, duration and frequency each come as
  // a group of three, with two numbers ending in _A and _U and a text ending in _R.
  use({{"ENVIRMT_ID", "RES01"},
       {"PRODUCT_ID", "LATEXPNT01"},
       {"QTY_USED_A", "3800.00"},
       {"QTY_USED_U", "11000.00"},
       {"QTY_USED_R", "EFH-97"},
       {"DRTN_USE_A", "2.50"},
       {"DRTN_USE_U", "8.00"},
       {"DRTN_USE_R", "EFH-97"},
       {"FREQ_USE_A", "0.50"},
       {"FREQ_USE_U", "2.00"},
       {"FREQ_USE_R", "EFH-97"},
       {"FACTN_BLDG", "0.250"},
       {"ADD_NAME", "JSMITH"},
       {"ADD_DATE", "19980320"},
       {"ADD_TIME", "09:15:00"}});
  // DRTN_USE_R is left out while the other two _R fields are filled, so the source text can be
  // missing for one group alone.
  use({{"ENVIRMT_ID", "RES01"},
       {"PRODUCT_ID", "NAILPOL01"},
       {"QTY_USED_A", "0.75"},
       {"QTY_USED_U", "2.00"},
       {"QTY_USED_R", "CONSEXPO"},
       {"DRTN_USE_A", "0.25"},
       {"DRTN_USE_U", "0.50"},
       {"FREQ_USE_A", "52.00"},
       {"FREQ_USE_U", "156.00"},
       {"FREQ_USE_R", "CONSEXPO"},
       {"FACTN_BLDG", "0.600"},
       {"ADD_NAME", "JSMITH"},
       {"ADD_DATE", "19980320"},
       {"ADD_TIME", "09:21:40"}});
  // Has both numbers of each group but no _R text at all, and it is the one row of this table with
  // MOD values.
  use({{"ENVIRMT_ID", "BSM01"},
       {"PRODUCT_ID", "WOODSTN01"},
       {"QTY_USED_A", "950.00"},
       {"QTY_USED_U", "2800.00"},
       {"DRTN_USE_A", "1.50"},
       {"DRTN_USE_U", "4.00"},
       {"FREQ_USE_A", "1.00"},
       {"FREQ_USE_U", "3.00"},
       {"FACTN_BLDG", "0.080"},
       {"ADD_NAME", "JSMITH"},
       {"ADD_DATE", "19980321"},
       {"ADD_TIME", "10:03:17"},
       {"MOD_NAME", "KPATEL"},
       {"MOD_DATE", "19980505"},
       {"MOD_TIME", "17:45:00"}});
  // Gives just the _A number of each group; the _U numbers, the _R texts and FACTN_BLDG are blank.
  use({{"ENVIRMT_ID", "GAR01"},
       {"PRODUCT_ID", "DEGREAS01"},
       {"QTY_USED_A", "450.00"},
       {"DRTN_USE_A", "0.75"},
       {"FREQ_USE_A", "4.00"},
       {"ADD_NAME", "JSMITH"},
       {"ADD_DATE", "19980321"},
       {"ADD_TIME", "10:09:55"}});
  // Holds the largest quantity of the table: 150000.00 takes 9 of the 10 characters of QTY_USED_U.
  use({{"ENVIRMT_ID", "OFF01"},
       {"PRODUCT_ID", "CARPETADH1"},
       {"QTY_USED_A", "60000.00"},
       {"QTY_USED_U", "150000.00"},
       {"QTY_USED_R", "MFR-DATA"},
       {"DRTN_USE_A", "8.00"},
       {"DRTN_USE_U", "40.00"},
       {"FREQ_USE_A", "0.10"},
       {"FREQ_USE_U", "0.20"},
       {"FACTN_BLDG", "0.050"},
       {"ADD_NAME", "KPATEL"},
       {"ADD_DATE", "19980402"},
       {"ADD_TIME", "12:00:00"}});
  return table;
}

TableSpec ProductFormulations() {
  TableSpec table{host_tables::ProdForFields(), {}};
  const auto formulation = [&](const host_tables::NamedValues& values) {
    table.records.push_back(RecordOf(table.fields, values));
  };
  // All nine ENVI fields are given as 1 or 0. MAT_PROD goes with where the product is used: the
  // rows with P have their PRODUCT_ID in ProductEnvironments, and those with M have it in
  // Materials.
  formulation({{"PRODUCT_ID", "LATEXPNT01"},
               {"FORMULATN", "F1"},
               {"DESC", "Latex wall paint, flat, interior"},
               {"ENVI1", "1"},
               {"ENVI2", "1"},
               {"ENVI3", "1"},
               {"ENVI4", "0"},
               {"ENVI5", "0"},
               {"ENVI6", "1"},
               {"ENVI7", "1"},
               {"ENVI8", "0"},
               {"ENVI9", "1"},
               {"MAT_PROD", "P"},
               {"CASE", "A"},
               {"SUBCASE", "1"},
               {"ADD_NAME", "RLEE"},
               {"ADD_DATE", "19980310"},
               {"ADD_TIME", "12:30:00"}});
  formulation({{"PRODUCT_ID", "WOODSTN01"},
               {"FORMULATN", "F1"},
               {"DESC", "Oil-based wood stain"},
               {"ENVI1", "1"},
               {"ENVI2", "0"},
               {"ENVI3", "0"},
               {"ENVI4", "0"},
               {"ENVI5", "1"},
               {"ENVI6", "0"},
               {"ENVI7", "0"},
               {"ENVI8", "0"},
               {"ENVI9", "1"},
               {"MAT_PROD", "P"},
               {"CASE", "B"},
               {"SUBCASE", "2"},
               {"ADD_NAME", "RLEE"},
               {"ADD_DATE", "19980310"},
               {"ADD_TIME", "12:34:10"}});
  // A second formulation of WOODSTN01, so PRODUCT_ID repeats and FORMULATN is needed to tell the
  // two rows apart. Only ENVI1 and ENVI9 are set; the other seven are blank, where the F1 row has
  // an explicit 0 or 1. SUBCASE is blank too, although CASE is filled.
  formulation({{"PRODUCT_ID", "WOODSTN01"},
               {"FORMULATN", "F2"},
               {"DESC", "Oil-based wood stain, low odour"},
               {"ENVI1", "1"},
               {"ENVI9", "1"},
               {"MAT_PROD", "P"},
               {"CASE", "B"},
               {"ADD_NAME", "RLEE"},
               {"ADD_DATE", "19980311"},
               {"ADD_TIME", "08:02:00"}});
  formulation({{"PRODUCT_ID", "CARPET01"},
               {"FORMULATN", "F1"},
               {"DESC", "Nylon carpet with SBR latex backing"},
               {"ENVI1", "1"},
               {"ENVI2", "1"},
               {"ENVI3", "0"},
               {"ENVI4", "0"},
               {"ENVI5", "0"},
               {"ENVI6", "1"},
               {"ENVI7", "1"},
               {"ENVI8", "1"},
               {"ENVI9", "0"},
               {"MAT_PROD", "M"},
               {"CASE", "C"},
               {"SUBCASE", "1"},
               {"ADD_NAME", "KPATEL"},
               {"ADD_DATE", "19980312"},
               {"ADD_TIME", "15:15:15"}});
  formulation({{"PRODUCT_ID", "PARTBRD01"},
               {"FORMULATN", "F1"},
               {"DESC", "Urea-formaldehyde particleboard"},
               {"ENVI1", "1"},
               {"ENVI2", "1"},
               {"ENVI3", "1"},
               {"ENVI4", "0"},
               {"ENVI5", "1"},
               {"ENVI6", "1"},
               {"ENVI7", "1"},
               {"ENVI8", "0"},
               {"ENVI9", "1"},
               {"MAT_PROD", "M"},
               {"CASE", "C"},
               {"SUBCASE", "2"},
               {"ADD_NAME", "KPATEL"},
               {"ADD_DATE", "19980312"},
               {"ADD_TIME", "15:20:00"},
               {"MOD_NAME", "RLEE"},
               {"MOD_DATE", "19990104"},
               {"MOD_TIME", "09:09:09"}});
  // Another row with gaps in the ENVI series: 1, 2 and 4 are set and the remaining six are blank,
  // so a filled field can follow a blank one.
  formulation({{"PRODUCT_ID", "NAILPOL01"},
               {"FORMULATN", "F1"},
               {"DESC", "Nail polish"},
               {"ENVI1", "1"},
               {"ENVI2", "1"},
               {"ENVI4", "1"},
               {"MAT_PROD", "P"},
               {"CASE", "A"},
               {"SUBCASE", "3"},
               {"ADD_NAME", "KPATEL"},
               {"ADD_DATE", "19980313"},
               {"ADD_TIME", "10:45:30"}});
  return table;
}
}  // namespace

// Needs exactly one argument, the folder. The exit status is 2 for wrong usage, 1 when building or
// writing a table fails, and 0 when all seven are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_examples FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    // Creates missing parent folders as well, and a folder that already exists is not an error. It
    // must come before the writes, which put their files inside it.
    std::filesystem::create_directories(folder);
    // The table is built in full before WriteTable is called, so a wrong field name in it throws
    // before that file is touched. The tables are handled one by one: if the third fails, the
    // first two files stay in the folder and the later ones are not written.
    dbf_writer::WriteTable(folder / "CHEMICAL.DBF", Chemicals());
    dbf_writer::WriteTable(folder / "ENVIRNMT.DBF", Environments());
    dbf_writer::WriteTable(folder / "MAT_EVT.DBF", Materials());
    dbf_writer::WriteTable(folder / "PEOP_EVT.DBF", People());
    dbf_writer::WriteTable(folder / "PROD_CHM.DBF", ProductChemicals());
    dbf_writer::WriteTable(folder / "PROD_EVT.DBF", ProductEnvironments());
    dbf_writer::WriteTable(folder / "PROD_FOR.DBF", ProductFormulations());
  } catch (const std::exception& error) {
    // Reached for an unknown field name from RecordOf, a value that does not fit its field, or a
    // folder that cannot be created. The message goes to standard error.
    std::cerr << "make_examples: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
