// SPDX-License-Identifier: MIT
#include "tablescope/environment_view.h"

namespace tablescope {

namespace {
// The fields LoadRow reads.
constexpr ViewFields kFields{"ENVIRMT_ID", "ENVI_NAME", "INDR_VOLM", "AIR_X_RATE", "REPL_FACTR"};

// Assigns all five members on each call, whatever the record holds, so a row used again keeps
// nothing from an earlier record. row.audit is left untouched here.
void LoadRow(RowReader& read, env_record& row) {
  row.envirmt_id = read.ReadTextField(kFields["ENVIRMT_ID"]);
  row.envi_name = read.ReadTextField(kFields["ENVI_NAME"]);
  row.indr_volm = read.ReadNumberField(kFields["INDR_VOLM"]);
  row.air_x_rate = read.ReadNumberField(kFields["AIR_X_RATE"]);
  row.repl_factr = read.ReadNumberField(kFields["REPL_FACTR"]);
}

using Row = env_record;
// HeadingsOf walks this array in order, so its order is that of the headings; TableWalk then adds
// the six audit ones, making eleven.
const Column<Row> kColumns[] = {
    {"Environment", "ID", &Row::envirmt_id, kFields["ENVIRMT_ID"]},
    {"Environment", "Name", &Row::envi_name, kFields["ENVI_NAME"]},
    {"Indoor", "Volume", &Row::indr_volm, kFields["INDR_VOLM"]},
    {"Air Exchange", "Rate", &Row::air_x_rate, kFields["AIR_X_RATE"]},
    {"Replication", "Factor", &Row::repl_factr, kFields["REPL_FACTR"]},
};
}  // namespace

const TableView<env_record> kEnvironmentView = {0, kFields.names, &LoadRow, kColumns};

}  // namespace tablescope
