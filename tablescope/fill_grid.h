// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "dbf/dbf_table.h"
#include "tablescope/format_number.h"
#include "tablescope/locale_text.h"
#include "tablescope/row_access.h"
#include "ui/packed_rows.h"
#include "ui/string_grid.h"

namespace tablescope {

// Where a record cell's text comes from: a text member as it stands, a
// number member through FormatNumber, or a function of the whole record
// for cells that are made from something else (a flag, an array element).
template <typename Record>
using CellSource = std::variant<std::string Record::*, double Record::*,
                                std::string (*)(const Record&), double (*)(const Record&)>;

template <typename Record>
struct Column {
  const char* heading0;
  const char* heading1;
  CellSource<Record> cell;
};

// What makes one table's view: the number a blank numeric field reads as,
// how a record is read into the row buffer (the audit fields apart, which
// every view reads last), the columns before the six audit columns, and an
// optional step after each record has been read.
template <typename Record>
struct TableView {
  double empty_number;
  void (*load_row)(RowReader& reader, Record& row);
  std::span<const Column<Record>> columns;
  void (*after_load)(dbf::Table& table, const Record& row) = nullptr;
};

struct HeadingRows {
  std::vector<std::string> top;
  std::vector<std::string> bottom;
};

// Where a walk puts the records it reads.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // Reads the table's current record as the next row. A record that fails
  // to read is not a row.
  virtual void ReadCurrent() = 0;
  // Puts rows read into the grid, from row `first_row` on: those ready so
  // far, or with `all` every row read.
  virtual void Flush(ui::StringGrid& grid, int first_row, bool all) = 0;
  // How many rows are in the grid: after a failed Flush, the rows before
  // the failure, in order.
  virtual int RowsInGrid() const = 0;
};

// The walk every view shares: open, first record, the two heading rows
// (the audit headings added), then every record into `rows`, and finally
// the row count. An error stops the walk where it is: the grid then ends
// with the rows read before it.
void WalkTable(dbf::Table& table, ui::StringGrid& grid, HeadingRows headings, RowSink& rows);
inline constexpr std::size_t kAuditColumns = 6;
// Views of the audit members, for the last six cells of a row.
void SetAuditCells(std::span<std::string_view, kAuditColumns> cells, const AuditFields& audit);

// The text of a cell, viewing the record's own member where it is one, else
// made in `made`, whose room is kept from row to row.
template <typename Record>
std::string_view CellText(const CellSource<Record>& source, const Record& row,
                          const std::string& decimal_separator, std::string& made) {
  return std::visit(
      [&](auto get) -> std::string_view {
        using Get = decltype(get);
        if constexpr (std::is_same_v<Get, std::string Record::*>) {
          return row.*get;
        } else if constexpr (std::is_same_v<Get, double Record::*>) {
          FormatNumberInto(made, row.*get, decimal_separator);
        } else if constexpr (std::is_same_v<Get, std::string (*)(const Record&)>) {
          made = get(row);
        } else {
          FormatNumberInto(made, get(row), decimal_separator);
        }
        return made;
      },
      source);
}

// Records are read into the row buffer in table order, on the walk's
// thread, and handed on in batches: the cells of one batch are made and
// packed on another thread while the walk reads the next, so a big table
// fills on two cores. A table smaller than a batch starts no thread.
template <typename Record>
class RecordBatches final : public RowSink {
 public:
  RecordBatches(dbf::Table& table, Record& row, const TableView<Record>& view)
      : table_(table),
        row_(row),
        view_(view),
        reader_(table, view.empty_number, dates_),
        decimal_separator_(DecimalSeparator()) {}
  ~RecordBatches() override {
    if (packing_.valid()) packing_.wait();
  }

  // Read straight into the batch, not through the row buffer: every member
  // of a record is read anew, so a slot's earlier record does no harm, and
  // the buffer gets the last record read once the walk ends (Flush with
  // `all`). A record that fails to read is not counted.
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

  void Flush(ui::StringGrid& grid, int first_row, bool all) override {
    Batch& batch = batches_[filling_];
    if (all && last_read_.has_value()) {
      row_ = batches_[static_cast<std::size_t>(last_read_->first)].records[last_read_->second];
    }
    if (failed_ || (!all && batch.count < kBatchRows)) return;
    if (packing_.valid()) PutPackedInGrid(grid, first_row);
    if (all) {
      PackChunks(batch, made_here_);
      filling_ = 1 - filling_;
      PutPackedInGrid(grid, first_row);
    } else {
      packing_ = std::async(std::launch::async, [this, &batch] { PackChunks(batch, made_there_); });
      filling_ = 1 - filling_;
    }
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
    if (packing_.valid()) {
      PackChunks(batch, made_here_);
      packing_.get();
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
  std::future<void> packing_;
  int in_grid_ = 0;
  // A batch failed to pack or to go into the grid: rows after it would
  // stand in its place.
  bool failed_ = false;
};

// Fills `grid` from every record of `table` through the row buffer `row`.
template <typename Record>
void FillGrid(dbf::Table& table, ui::StringGrid& grid, Record& row, const TableView<Record>& view) {
  HeadingRows headings;
  for (const Column<Record>& column : view.columns) {
    headings.top.emplace_back(column.heading0);
    headings.bottom.emplace_back(column.heading1);
  }
  RecordBatches<Record> rows(table, row, view);
  WalkTable(table, grid, std::move(headings), rows);
}

}  // namespace tablescope
