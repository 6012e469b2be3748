// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "tablescope/fill_grid.h"
#include "ui/off_thread.h"
#include "ui/string_grid.h"

namespace tablescope {

// How far a fill has got.
struct FillProgress {
  std::string table;
  std::size_t rows = 0;
  // The records the file held when the walk began, deleted ones counted.
  std::uint32_t records_in_file = 0;
  bool done = false;
  // The table was opened: its rows and headings are in the grid.
  bool opened = false;
};

// A walk run off the window's thread while the window shows what it has
// read: the first rows as soon as they are read, the rest in steps, while
// the user scrolls, selects, copies, moves, resizes or closes the window.
// The table is read (and written back) by one step at a time, each handed
// the walk by the window's thread and handing it back (ui::OffThread);
// between steps the window's thread puts the rows read into the grid. What
// the user sees at the end is what a fill on the window's thread shows:
// the same rows, the same row count, the same sentence.
class BackgroundFill : public QObject {
 public:
  using OnProgress = std::function<void(const FillProgress&)>;
  // With the sentence that stopped the walk, its remark, or nothing.
  using OnEnd = std::function<void(std::exception_ptr)>;

  BackgroundFill(std::unique_ptr<TableWalk> walk, ui::StringGrid& grid, OnProgress on_progress,
                 OnEnd on_end);
  // Stops the walk as Stop does.
  ~BackgroundFill() override;
  BackgroundFill(const BackgroundFill&) = delete;
  BackgroundFill& operator=(const BackgroundFill&) = delete;

  void Start();
  // From Start until the rows are all in the grid.
  bool Running() const { return running_; }
  // Stops the walk at the next record and waits for its steps: every field
  // written so far is whole and synced, the rest is left for the next fill.
  // Nothing more reaches the grid, and neither callback is called.
  void Stop();

 private:
  template <typename Work>
  void Launch(ui::OffThread<void>& step, Work work);
  void StepBack();
  void Advance();
  void ShowProgress(bool now);
  void Finish();

  std::unique_ptr<TableWalk> walk_;
  ui::StringGrid& grid_;
  OnProgress on_progress_;
  OnEnd on_end_;
  std::atomic<bool> stop_ = false;
  bool running_ = false;
  bool headings_written_ = false;
  // A batch of rows was lost: rows after it would stand in its place.
  bool broken_ = false;
  int steps_out_ = 0;
  std::exception_ptr error_;
  QElapsedTimer since_shown_;
  bool shown_ = false;
  // Declared after all their work reads: destroyed first, they wait for it.
  ui::OffThread<void> reading_;
  ui::OffThread<void> packing_;
};

}  // namespace tablescope
