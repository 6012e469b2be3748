// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/record_batches.h"
#include "tablescope/table_view.h"
#include "ui/string_grid.h"

namespace tablescope {

struct HeadingRows {
  std::vector<std::string> top;
  std::vector<std::string> bottom;
};

// Opens the table for a walk. Returns a sentence for the user once the walk
// has gone through (empty for none); may tell `rows` to write nothing.
using OpenForWalk = std::string (*)(dbf::Table& table, RowSink& rows);
std::string OpenToRead(dbf::Table& table, RowSink& rows);

// The walk every view shares: open, first record, the two heading rows
// (the audit headings added), then every record into the grid, and finally
// the row count. An error stops the walk where it is: the grid then ends
// with the rows read before it.
//
// The walk goes in steps, so that it can run off the window's thread while
// the window shows what was read (BackgroundFill, background_fill.h) or all
// at once (RunWalk). A reading step and a packing step may run at the same
// time, each on a thread of its own; everything else is done on the
// window's thread between steps, while no step runs.
class TableWalk {
 public:
  TableWalk(dbf::Table& table, HeadingRows headings, std::unique_ptr<RowSink> rows,
            OpenForWalk open = &OpenToRead);

  // Steps. The first opens the table and stands on its first record; each
  // reads until `limit` rows wait in the filling batch, the table's end, or
  // `stop`, which syncs what was written. An error syncs too and is thrown
  // as the sentence the user reads. Then the step helps pack what was
  // passed on.
  void ReadStep(std::size_t limit, const std::atomic<bool>& stop);
  void PackStep() { rows_->PackPassedOn(RowSink::Packer::kPacker); }

  // Between steps.
  bool Opened() const { return opened_; }
  // At the table's end, stopped, or failed.
  bool Ended() const { return ended_; }
  bool Stopped() const { return stopped_; }
  std::size_t RowsRead() const { return rows_read_; }
  // The records the file held when the walk began, deleted ones counted.
  std::uint32_t RecordsInFile() const { return records_in_file_; }
  const std::string& TableName() const { return table_.TableName(); }
  // What the user is told after a walk that went through.
  const std::string& Remark() const { return remark_; }
  void WriteHeadings(ui::StringGrid& grid) const;
  RowSink& Rows() { return *rows_; }
  // The sentence of a walk stopped because the grid ran out of memory,
  // after syncing what was written.
  std::exception_ptr OutOfMemory();
  // Syncs what the walk wrote, after a stop; a failure is not told.
  void SyncWrites();

 private:
  dbf::Table& table_;
  HeadingRows headings_;
  std::unique_ptr<RowSink> rows_;
  OpenForWalk open_;
  bool opened_ = false;
  bool ended_ = false;
  bool stopped_ = false;
  std::size_t rows_read_ = 0;
  std::uint32_t records_in_file_ = 0;
  std::string remark_;
};

// The heading rows of `view`, before the audit headings.
template <typename Record>
HeadingRows HeadingsOf(const TableView<Record>& view) {
  HeadingRows headings;
  for (const Column<Record>& column : view.columns) {
    headings.top.emplace_back(column.heading0);
    headings.bottom.emplace_back(column.heading1);
  }
  return headings;
}

// A walk of `table` into a grid through the row buffer `row`.
template <typename Record>
std::unique_ptr<TableWalk> WalkOf(dbf::Table& table, Record& row, const TableView<Record>& view,
                                  OpenForWalk open = &OpenToRead) {
  return std::make_unique<TableWalk>(
      table, HeadingsOf(view), std::make_unique<RecordBatches<Record>>(table, row, view), open);
}

// Runs `walk` to its end on this thread; throws the sentence that stopped
// it, else its remark.
void RunWalk(TableWalk& walk, ui::StringGrid& grid);

// Fills `grid` from every record of `table` through the row buffer `row`.
template <typename Record>
void FillGrid(dbf::Table& table, ui::StringGrid& grid, Record& row, const TableView<Record>& view) {
  RunWalk(*WalkOf(table, row, view), grid);
}

}  // namespace tablescope
