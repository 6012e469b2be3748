// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <stdexcept>

namespace ui {

// Thrown by Progress::Step once the user has cancelled: the work unwinds,
// dropping what it made, and the window says nothing more about it.
class WorkCancelled : public std::runtime_error {
 public:
  WorkCancelled() : std::runtime_error("The work was cancelled.") {}
};

// What work off the window's thread tells the progress dialog, and how it
// hears of Cancel. The work writes the counts and reads the cancel; the
// window's thread reads the counts and writes the cancel.
class Progress {
 public:
  // 0 while the number of steps is not known.
  void SetTotal(long long total) { total_.store(total, std::memory_order_relaxed); }
  // Starts counting again from nothing, as a second pass over the work does.
  void Restart(long long total) {
    done_.store(0, std::memory_order_relaxed);
    SetTotal(total);
  }
  // One more step is done. Throws WorkCancelled when the user has cancelled.
  void Step() {
    const long long done = done_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (on_step) on_step(done);
    ThrowIfCancelled();
  }
  void ThrowIfCancelled() const {
    if (cancelled_.load(std::memory_order_relaxed)) throw WorkCancelled();
  }

  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
  long long Done() const { return done_.load(std::memory_order_relaxed); }
  long long Total() const { return total_.load(std::memory_order_relaxed); }

  // Called on the work's thread after every step, before the cancel is
  // looked at: the seam a test cancels through at an exact step.
  std::function<void(long long done)> on_step;

 private:
  std::atomic<long long> done_{0};
  std::atomic<long long> total_{0};
  std::atomic<bool> cancelled_{false};
};

// Work for the progress dialog: what the dialog says, and the work itself,
// which runs off the window's thread (docs/THREADS.md) and touches nothing
// the window's thread uses until it ends.
struct ProgressTask {
  // The dialog's title ("Printing").
  QString caption;
  // The dialog's text once the total is known: %1 the steps done, %2 the
  // total ("Page %1 of %2").
  QString counted;
  // Its text while the total is not known: %1 the steps done.
  QString counting;
  std::function<void(Progress&)> work;
  // Shown as it stands instead of the two texts above, when given (a file
  // name may hold "%1").
  QString text;
  // Work that cannot stop half-way offers no Cancel.
  bool can_cancel = true;
};

}  // namespace ui
