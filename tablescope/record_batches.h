// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/locale_text.h"
#include "tablescope/row_access.h"
#include "tablescope/table_view.h"
#include "ui/off_thread.h"
#include "ui/packed_rows.h"
#include "ui/string_grid.h"

namespace tablescope {

// Where a walk puts the records it reads, one job a call.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // Reads the table's current record as the next row. A record that fails
  // to read is not a row.
  virtual void ReadCurrent() = 0;
  // After each record: once a batch of rows is full, the rows before it go
  // into the grid, from row `first_row` on, and the full batch is packed
  // meanwhile.
  virtual void PassOnFullBatch(ui::StringGrid& grid, int first_row) = 0;
  // When the walk ends or stops: the row buffer gets the last record read.
  virtual void KeepLastRecord() = 0;
  // When the walk ends or stops: every row read and not yet in the grid
  // goes there, after those already there.
  virtual void PutAllInGrid(ui::StringGrid& grid, int first_row) = 0;
  // How many rows are in the grid: after a failed PutAllInGrid or
  // PassOnFullBatch, the rows before the failure, in order.
  virtual int RowsInGrid() const = 0;
};

// Records are read in table order, on the walk's thread, and handed on in
// batches: the cells of one batch are made and packed on another thread
// while the walk reads the next, so a big table fills on two cores. A table
// smaller than a batch starts no thread.
template <typename Record>
class RecordBatches final : public RowSink {
 public:
  RecordBatches(dbf::Table& table, Record& row, const TableView<Record>& view)
      : table_(table),
        row_(row),
        view_(view),
        reader_(table, view.fields, view.empty_number, dates_),
        decimal_separator_(DecimalSeparator()) {}
  RecordBatches(const RecordBatches&) = delete;
  RecordBatches& operator=(const RecordBatches&) = delete;

  // Read straight into the batch, not through the row buffer: every member
  // of a record is read anew, so a slot's earlier record does no harm, and
  // the buffer gets the last record read at KeepLastRecord. A record that
  // fails to read is not counted.
  void ReadCurrent() override {
    Batch& batch = batches_[filling_];
    if (batch.records.size() == batch.count) batch.records.emplace_back();
    Record& slot = batch.records[batch.count];
    reader_.StartRecord();
    view_.load_row(reader_, slot);
    reader_.ReadAuditFields(slot.audit);
    if (view_.after_load != nullptr) view_.after_load(table_, slot);
    ++batch.count;
    last_read_ = {filling_, batch.count - 1};
  }

  void PassOnFullBatch(ui::StringGrid& grid, int first_row) override {
    Batch& batch = batches_[filling_];
    if (failed_ || batch.count < kBatchRows) return;
    if (packing_.Started()) PutPackedInGrid(grid, first_row);
    packing_.Start([this, &batch] { PackChunks(batch, made_there_); });
    filling_ = 1 - filling_;
  }

  // The packing thread may be reading the same record meanwhile: both only
  // read it.
  void KeepLastRecord() override {
    if (last_read_.has_value()) {
      row_ = batches_[static_cast<std::size_t>(last_read_->first)].records[last_read_->second];
    }
  }

  void PutAllInGrid(ui::StringGrid& grid, int first_row) override {
    if (failed_) return;
    if (packing_.Started()) PutPackedInGrid(grid, first_row);
    PackChunks(batches_[filling_], made_here_);
    filling_ = 1 - filling_;
    PutPackedInGrid(grid, first_row);
  }

  int RowsInGrid() const override { return in_grid_; }

 private:
  static constexpr std::size_t kBatchRows = 4096;
  static constexpr std::size_t kChunkRows = 256;
  static constexpr std::size_t kChunks = kBatchRows / kChunkRows;
  struct Batch {
    std::vector<Record> records;
    std::size_t count = 0;
    // Packed in chunks of kChunkRows rows, claimed in order by whichever
    // thread is free: the packing thread, and the walk's thread when it
    // would otherwise wait for it.
    std::array<ui::PackedRows, kChunks> chunks;
    std::atomic<std::size_t> next_chunk = 0;

    std::size_t Chunks() const { return (count + kChunkRows - 1) / kChunkRows; }
  };

  // Packs the chunks of `batch` not yet claimed. `made` is the calling
  // thread's own room for cells made from numbers, kept from record to
  // record. Reads only the batch and what the view and the walk never
  // change while a batch is packed.
  void PackChunks(Batch& batch, std::vector<std::string>& made) const {
    const std::size_t columns = view_.columns.size();
    std::vector<std::string_view> cells(columns + kAuditColumns);
    made.resize(columns);
    const std::size_t chunks = batch.Chunks();
    for (std::size_t chunk; (chunk = batch.next_chunk.fetch_add(1)) < chunks;) {
      ui::PackedRows& packed = batch.chunks[chunk];
      packed.Clear();
      const std::size_t end = std::min(batch.count, (chunk + 1) * kChunkRows);
      for (std::size_t r = chunk * kChunkRows; r < end; ++r) {
        const Record& record = batch.records[r];
        for (std::size_t col = 0; col < columns; ++col) {
          cells[col] = CellText(view_.columns[col].cell, record, decimal_separator_, made[col]);
        }
        SetAuditCells(
            std::span<std::string_view, kAuditColumns>(cells.data() + columns, kAuditColumns),
            record.audit);
        packed.Add(cells);
      }
    }
  }

  // The batch that is not filling is being packed, or has been: this thread
  // packs what is left of it, and its rows go into the grid after those
  // already there.
  void PutPackedInGrid(ui::StringGrid& grid, int first_row) {
    Batch& batch = batches_[1 - filling_];
    // Until the whole batch is in the grid: should packing it or putting
    // it there fail, no later row may take the place of its rows.
    failed_ = true;
    if (packing_.Started()) {
      PackChunks(batch, made_here_);
      packing_.Wait();
    }
    const std::size_t chunks = batch.Chunks();
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
      grid.SetRows(first_row + in_grid_, batch.chunks[chunk]);
      in_grid_ += static_cast<int>(batch.chunks[chunk].Size());
    }
    failed_ = false;
    batch.count = 0;
    batch.next_chunk = 0;
  }

  dbf::Table& table_;
  Record& row_;
  const TableView<Record>& view_;
  ShortDates dates_;
  RowReader reader_;
  const std::string decimal_separator_;
  std::array<Batch, 2> batches_;
  int filling_ = 0;
  // The batch and slot the last record read went to, by index: a slot added
  // for a record that then fails to read may move the batch's records.
  // Only the packing thread reads that record meanwhile.
  std::optional<std::pair<int, std::size_t>> last_read_;
  // Room for the cells made on each thread.
  std::vector<std::string> made_here_;
  std::vector<std::string> made_there_;
  // Declared after all its work reads: destroyed first, it waits for the
  // work to end.
  ui::OffThread<void> packing_;
  int in_grid_ = 0;
  // A batch failed to pack or to go into the grid: rows after it would
  // stand in its place.
  bool failed_ = false;
};

}  // namespace tablescope
