// SPDX-License-Identifier: MIT
#include "tablescope/fill_grid.h"

#include <array>
#include <new>
#include <string>

#include "files/error.h"

namespace tablescope {

namespace {
constexpr int kHeadingRows = 2;

constexpr std::array<const char*, kAuditColumns> kAuditTop = {"Add", "Add", "Add",
                                                              "Mod", "Mod", "Mod"};
constexpr std::array<const char*, kAuditColumns> kAuditBottom = {"Name", "Date", "Time",
                                                                 "Name", "Date", "Time"};
// What the walk wrote before it stopped reaches the disk before the user
// reads about the stop.
[[noreturn]] void StopWithWritesSynced(dbf::Table& table, const files::Error& stop) {
  try {
    table.SyncWrites();
  } catch (const files::Error& sync) {
    throw files::Error(std::string(stop.what()) + " " + sync.what());
  }
  throw stop;
}
}  // namespace

void SetAuditCells(std::span<std::string_view, kAuditColumns> cells, const AuditFields& audit) {
  cells[0] = audit.add_name;
  cells[1] = audit.add_date;
  cells[2] = audit.add_time;
  cells[3] = audit.mod_name;
  cells[4] = audit.mod_date;
  cells[5] = audit.mod_time;
}

// The rows read before a stop stay in view beside its message. Putting
// them in the grid may itself run out of memory; the grid then ends with
// what it holds.
void KeepRowsRead(ui::StringGrid& grid, RowSink& rows) {
  try {
    rows.KeepLastRecord();
    rows.PutAllInGrid(grid, kHeadingRows);
  } catch (const std::bad_alloc&) {
  }
  grid.SetRowCount(kHeadingRows + rows.RowsInGrid());
}

void WalkTable(dbf::Table& table, ui::StringGrid& grid, HeadingRows headings, RowSink& rows) {
  table.Open();
  // The table layer's First reads the file as it is now, so a later fill
  // shows what the host has added, removed or replaced since.
  table.First();
  headings.top.insert(headings.top.end(), kAuditTop.begin(), kAuditTop.end());
  headings.bottom.insert(headings.bottom.end(), kAuditBottom.begin(), kAuditBottom.end());
  grid.SetRow(0, headings.top);
  grid.SetRow(1, headings.bottom);
  try {
    while (!table.Eof()) {
      rows.ReadCurrent();
      rows.PassOnFullBatch(grid, kHeadingRows);
      table.Next();
    }
    rows.KeepLastRecord();
    rows.PutAllInGrid(grid, kHeadingRows);
    grid.SetRowCount(kHeadingRows + rows.RowsInGrid());
  } catch (const std::bad_alloc&) {
    KeepRowsRead(grid, rows);
    StopWithWritesSynced(
        table, files::Error("There is not enough memory to show " + table.TableName() +
                            ": the fill stopped at record " + std::to_string(table.RecNo()) + "."));
  } catch (const files::Error& error) {
    KeepRowsRead(grid, rows);
    StopWithWritesSynced(table, error);
  }
}

}  // namespace tablescope
