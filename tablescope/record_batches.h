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
#include "ui/packed_rows.h"
#include "ui/string_grid.h"

namespace tablescope {

// Where a walk puts the records it reads. A walk runs in steps handed back
// and forth between the window's thread and others (TableWalk, fill_grid.h):
// a step reads records into the filling batch while another packs the
// batch passed on before it, and between steps the window's thread puts the
// packed rows in the grid. No two threads call in at once, except the two
// packers of one batch, which claim its chunks through an atomic counter.
class RowSink {
 public:
  // The most rows a batch holds.
  static constexpr std::size_t kBatchRows = 4096;

  virtual ~RowSink() = default;
  // Reads the table's current record as the next row of the filling batch.
  // A record that fails to read is not a row.
  virtual void ReadCurrent() = 0;
  // Rows read into the filling batch since it was last passed on.
  virtual std::size_t RowsFilling() const = 0;
  // Packs the chunks of the batch passed on that nobody claimed yet. The
  // reading step and the packing step each pass their own `packer`.
  enum class Packer { kReader, kPacker };
  virtual void PackPassedOn(Packer packer) = 0;
  // The filling batch is passed on to be packed, and the other one (whose
  // rows are in the grid by now) fills next.
  virtual void PassOn() = 0;
  // Once the batch passed on is packed: its rows go into the grid, from row
  // `first_row` on, after those already there.
  virtual void PutPassedOnInGrid(ui::StringGrid& grid, int first_row) = 0;
  // When the walk ends or stops: the row buffer gets the last record read.
  virtual void KeepLastRecord() = 0;
  // How many rows are in the grid: after a failed PutPassedOnInGrid, the
  // rows before the failure, in order.
  virtual int RowsInGrid() const = 0;
  // From now on records are only read: the view's step after each record
  // (the chemical write-back) is left out.
  virtual void ReadOnly() = 0;
};

// Records are read in table order straight into a slot of the filling
// batch, and handed on in batches whose cells are made and packed while
// the next batch is read, so a big table fills on two cores.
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

  std::size_t RowsFilling() const override { return batches_[filling_].count; }

  void PackPassedOn(Packer packer) override {
    if (!passed_on_) return;
    PackChunks(batches_[1 - filling_],
               packer == Packer::kReader ? made_by_reader_ : made_by_packer_);
  }

  void PassOn() override {
    Batch& next = batches_[1 - filling_];
    next.count = 0;
    next.next_chunk = 0;
    filling_ = 1 - filling_;
    passed_on_ = true;
  }

  void PutPassedOnInGrid(ui::StringGrid& grid, int first_row) override {
    if (!passed_on_) return;
    Batch& batch = batches_[1 - filling_];
    const std::size_t chunks = batch.Chunks();
    for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
      grid.SetRows(first_row + in_grid_, batch.chunks[chunk]);
      in_grid_ += static_cast<int>(batch.chunks[chunk].Size());
    }
    passed_on_ = false;
  }

  void KeepLastRecord() override {
    if (last_read_.has_value()) {
      row_ = batches_[static_cast<std::size_t>(last_read_->first)].records[last_read_->second];
    }
  }

  int RowsInGrid() const override { return in_grid_; }

  void ReadOnly() override { view_.after_load = nullptr; }

 private:
  static constexpr std::size_t kChunkRows = 256;
  static constexpr std::size_t kChunks = kBatchRows / kChunkRows;
  struct Batch {
    std::vector<Record> records;
    std::size_t count = 0;
    // Packed in chunks of kChunkRows rows, claimed in order by whichever
    // step is free: the packing step, and the reading step once it has
    // read its batch.
    std::array<ui::PackedRows, kChunks> chunks;
    std::atomic<std::size_t> next_chunk = 0;

    std::size_t Chunks() const { return (count + kChunkRows - 1) / kChunkRows; }
  };

  // Packs the chunks of `batch` not yet claimed. `made` is the calling
  // step's own room for cells made from numbers, kept from record to
  // record. Reads only the batch and what nobody changes while it is packed.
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

  dbf::Table& table_;
  Record& row_;
  TableView<Record> view_;
  ShortDates dates_;
  RowReader reader_;
  const std::string decimal_separator_;
  std::array<Batch, 2> batches_;
  int filling_ = 0;
  // The other batch was passed on and its rows are not in the grid yet.
  bool passed_on_ = false;
  // The batch and slot the last record read went to, by index: a slot added
  // for a record that then fails to read may move the batch's records.
  std::optional<std::pair<int, std::size_t>> last_read_;
  // Room for the cells each step makes.
  std::vector<std::string> made_by_reader_;
  std::vector<std::string> made_by_packer_;
  int in_grid_ = 0;
};

}  // namespace tablescope
