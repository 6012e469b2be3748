// SPDX-License-Identifier: MIT
#include "tablescope/background_fill.h"

#include <algorithm>
#include <new>
#include <optional>

#include "files/error.h"
#include "ui/grid_place.h"

namespace tablescope {

namespace {
constexpr int kHeadingRows = 2;
// More than a screenful: the first rows the user sees come from a step of
// their own, read in a few milliseconds.
constexpr std::size_t kFirstStepRows = 128;
// How often the grid learns its new row count and the progress is told
// while the walk goes on: each costs a repaint on the window's thread.
constexpr qint64 kShowEveryMs = 100;
}  // namespace

BackgroundFill::BackgroundFill(std::unique_ptr<TableWalk> walk, ui::StringGrid& grid,
                               OnProgress on_progress, OnEnd on_end)
    : walk_(std::move(walk)),
      grid_(grid),
      on_progress_(std::move(on_progress)),
      on_end_(std::move(on_end)) {}

BackgroundFill::~BackgroundFill() {
  Stop();
}

void BackgroundFill::Start() {
  running_ = true;
  since_shown_.start();
  Launch(reading_, [this] { walk_->ReadStep(kFirstStepRows, stop_); });
}

// Each step tells the window's thread when it is done; one that could get
// no thread runs there when taken back, so it is told at once.
template <typename Work>
void BackgroundFill::Launch(ui::OffThread<void>& step, Work work) {
  ++steps_out_;
  step.Start([this, work] {
    struct TellWhenDone {
      BackgroundFill* fill;
      ~TellWhenDone() {
        QMetaObject::invokeMethod(
            fill, [fill = fill] { fill->StepBack(); }, Qt::QueuedConnection);
      }
    } tell{this};
    work();
  });
  if (step.Deferred()) {
    QMetaObject::invokeMethod(
        this, [this] { StepBack(); }, Qt::QueuedConnection);
  }
}

void BackgroundFill::StepBack() {
  if (!running_) return;
  if (--steps_out_ == 0) Advance();
}

// Both steps are back: the rows packed go into the grid, and the next
// steps start, reading the next batch while the one just read is packed.
void BackgroundFill::Advance() {
  RowSink& rows = walk_->Rows();
  try {
    if (packing_.Started()) packing_.Wait();
  } catch (const std::bad_alloc&) {
    broken_ = true;
  }
  try {
    if (reading_.Started()) reading_.Wait();
  } catch (const std::bad_alloc&) {
    broken_ = true;
  } catch (...) {
    error_ = std::current_exception();
  }
  if (walk_->Opened() && !headings_written_) {
    walk_->WriteHeadings(grid_);
    headings_written_ = true;
  }
  if (!broken_) {
    try {
      rows.PutPassedOnInGrid(grid_, kHeadingRows);
    } catch (const std::bad_alloc&) {
      broken_ = true;
    }
  }
  if (broken_ && !error_) error_ = walk_->OutOfMemory();
  if (!broken_ && rows.RowsFilling() > 0) {
    rows.PassOn();
    Launch(packing_, [this] { walk_->PackStep(); });
  }
  if (!error_ && !walk_->Ended()) {
    Launch(reading_, [this] { walk_->ReadStep(RowSink::kBatchRows, stop_); });
  }
  if (steps_out_ > 0) {
    ShowProgress(false);
  } else {
    Finish();
  }
}

void BackgroundFill::ShowProgress(bool now) {
  if (shown_ && !now && since_shown_.elapsed() < kShowEveryMs) return;
  shown_ = true;
  since_shown_.restart();
  if (walk_->Opened()) {
    // A fill over earlier rows never shrinks the grid before it ends: the
    // user's place stays where it is.
    grid_.SetRowCount(std::max(grid_.RowCount(), kHeadingRows + walk_->Rows().RowsInGrid()));
  }
  if (on_progress_) {
    on_progress_({walk_->TableName(), static_cast<std::size_t>(walk_->Rows().RowsInGrid()),
                  walk_->RecordsInFile(), false, walk_->Opened()});
  }
}

void BackgroundFill::Finish() {
  running_ = false;
  RowSink& rows = walk_->Rows();
  rows.KeepLastRecord();
  if (walk_->Opened()) {
    std::optional<ui::GridPlace> place;
    if (grid_.currentIndex().isValid()) place = ui::PlaceIn(grid_);
    grid_.SetRowCount(kHeadingRows + rows.RowsInGrid());
    if (place) ui::RestorePlace(grid_, *place);
  }
  std::exception_ptr end = error_;
  if (!end && !walk_->Remark().empty())
    end = std::make_exception_ptr(files::Error(walk_->Remark()));
  if (on_progress_) {
    on_progress_({walk_->TableName(), static_cast<std::size_t>(rows.RowsInGrid()),
                  walk_->RecordsInFile(), true, walk_->Opened()});
  }
  if (on_end_) on_end_(end);
}

void BackgroundFill::Stop() {
  if (!running_) return;
  running_ = false;
  stop_ = true;
  reading_.Discard();
  packing_.Discard();
  // A step that ended with its batch full, just before the stop, left its
  // writes unsynced.
  walk_->SyncWrites();
}

}  // namespace tablescope
