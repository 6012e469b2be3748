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

files::Error NotEnoughMemory(const dbf::Table& table) {
  return files::Error("There is not enough memory to show " + table.TableName() +
                      ": the fill stopped at record " + std::to_string(table.RecNo()) + ".");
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

std::string OpenToRead(dbf::Table& table, RowSink&) {
  table.Open();
  return {};
}

TableWalk::TableWalk(dbf::Table& table, HeadingRows headings, std::unique_ptr<RowSink> rows,
                     OpenForWalk open)
    : table_(table), headings_(std::move(headings)), rows_(std::move(rows)), open_(open) {
  headings_.top.insert(headings_.top.end(), kAuditTop.begin(), kAuditTop.end());
  headings_.bottom.insert(headings_.bottom.end(), kAuditBottom.begin(), kAuditBottom.end());
}

void TableWalk::ReadStep(std::size_t limit, const std::atomic<bool>& stop) {
  if (!opened_) {
    // A table that cannot be opened or read from its start has nothing to
    // sync and shows nothing.
    ended_ = true;
    remark_ = open_(table_, *rows_);
    // The table layer's First reads the file as it is now, so a later fill
    // shows what the host has added, removed or replaced since.
    table_.First();
    records_in_file_ = table_.RecordCount();
    opened_ = true;
    ended_ = false;
  }
  try {
    while (!table_.Eof() && rows_->RowsFilling() < limit) {
      // Between records: every field written so far is whole.
      if (stop.load(std::memory_order_relaxed)) {
        stopped_ = true;
        ended_ = true;
        table_.SyncWrites();
        return;
      }
      rows_->ReadCurrent();
      ++rows_read_;
      table_.Next();
    }
    ended_ = table_.Eof();
  } catch (const std::bad_alloc&) {
    ended_ = true;
    StopWithWritesSynced(table_, NotEnoughMemory(table_));
  } catch (const files::Error& error) {
    ended_ = true;
    StopWithWritesSynced(table_, error);
  }
  rows_->PackPassedOn(RowSink::Packer::kReader);
}

void TableWalk::WriteHeadings(ui::StringGrid& grid) const {
  grid.SetRow(0, headings_.top);
  grid.SetRow(1, headings_.bottom);
}

std::exception_ptr TableWalk::OutOfMemory() {
  ended_ = true;
  try {
    StopWithWritesSynced(table_, NotEnoughMemory(table_));
  } catch (...) {
    return std::current_exception();
  }
}

void TableWalk::SyncWrites() {
  if (!opened_) return;
  try {
    table_.SyncWrites();
  } catch (const files::Error&) {
  }
}

void RunWalk(TableWalk& walk, ui::StringGrid& grid) {
  const std::atomic<bool> never_stop = false;
  std::exception_ptr error;
  bool headings = false;
  RowSink& rows = walk.Rows();
  while (!error && !walk.Ended()) {
    try {
      walk.ReadStep(RowSink::kBatchRows, never_stop);
    } catch (const files::Error&) {
      // Nothing is shown of a table that did not open.
      if (!walk.Opened()) throw;
      error = std::current_exception();
    }
    if (!headings) {
      walk.WriteHeadings(grid);
      headings = true;
    }
    if (rows.RowsFilling() == 0) continue;
    rows.PassOn();
    try {
      walk.PackStep();
      rows.PutPassedOnInGrid(grid, kHeadingRows);
    } catch (const std::bad_alloc&) {
      // The rows before stay in view beside the message; the grid ends
      // with what it holds.
      if (!error) error = walk.OutOfMemory();
    }
  }
  rows.KeepLastRecord();
  grid.SetRowCount(kHeadingRows + rows.RowsInGrid());
  if (error) std::rethrow_exception(error);
  if (!walk.Remark().empty()) throw files::Error(walk.Remark());
}

}  // namespace tablescope
