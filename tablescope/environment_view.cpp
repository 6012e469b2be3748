// SPDX-License-Identifier: MIT
#include "tablescope/environment_view.h"

namespace tablescope {

namespace {
void LoadRow(RowReader& read, env_record& row) {
  row.envirmt_id = read.ReadTextField("ENVIRMT_ID");
  row.envi_name = read.ReadTextField("ENVI_NAME");
  row.indr_volm = read.ReadNumberField("INDR_VOLM");
  row.air_x_rate = read.ReadNumberField("AIR_X_RATE");
  row.repl_factr = read.ReadNumberField("REPL_FACTR");
}

using Row = env_record;
const Column<Row> kColumns[] = {
    {"Environment", "ID", &Row::envirmt_id},     {"Environment", "Name", &Row::envi_name},
    {"Indoor", "Volume", &Row::indr_volm},       {"Air Exchange", "Rate", &Row::air_x_rate},
    {"Replication", "Factor", &Row::repl_factr},
};
}  // namespace

const TableView<env_record> kEnvironmentView = {0, &LoadRow, kColumns};

}  // namespace tablescope
