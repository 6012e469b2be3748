// SPDX-License-Identifier: MIT
#include "tablescope/people_view.h"

namespace tablescope {

namespace {
// The fields LoadRow reads.
constexpr ViewFields kFields{"ENVIRMT_ID", "POP_ID",     "POP_DESC",
                             "SIZE_POPN",  "FACTN_TIME", "BREATH_RT"};

// Three members are read as text and three as numbers, matching their types in people_record. A
// new member needs its field name in kFields, a read here and, to be shown, an entry in kColumns.
void LoadRow(RowReader& read, people_record& row) {
  row.envirmt_id = read.ReadTextField(kFields["ENVIRMT_ID"]);
  row.pop_id = read.ReadTextField(kFields["POP_ID"]);
  row.pop_desc = read.ReadTextField(kFields["POP_DESC"]);
  row.size_popn = read.ReadNumberField(kFields["SIZE_POPN"]);
  row.factn_time = read.ReadNumberField(kFields["FACTN_TIME"]);
  row.breath_rt = read.ReadNumberField(kFields["BREATH_RT"]);
}

using Row = people_record;
// The two strings of an entry are stacked, the first in grid row 0 and the second in row 1, so
// Population stands above ID, Desc and Size alike.
const Column<Row> kColumns[] = {
    {"Environment", "ID", &Row::envirmt_id, kFields["ENVIRMT_ID"]},
    {"Population", "ID", &Row::pop_id, kFields["POP_ID"]},
    {"Population", "Desc", &Row::pop_desc, kFields["POP_DESC"]},
    {"Population", "Size", &Row::size_popn, kFields["SIZE_POPN"]},
    {"Fraction", "Time", &Row::factn_time, kFields["FACTN_TIME"]},
    {"Breathing", "Rate", &Row::breath_rt, kFields["BREATH_RT"]},
};
}  // namespace

const TableView<people_record> kPeopleView = {0, kFields.names, &LoadRow, kColumns};

}  // namespace tablescope
