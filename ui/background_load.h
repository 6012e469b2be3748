// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <utility>

#include "ui/off_thread.h"

namespace ui {

// The reading of what a window shows, run off the window's thread while the
// window answers, repaints and may be closed: the window starts it, is told
// every 100 ms while it runs (to show how far it has got) and once when it
// has ended, and then takes its result. Stop, which closing the window
// calls, tells the work to stop and waits for it; nothing more is told.
//
// The work is called with the flag it looks at between lines; it reads
// what it was given by value and writes its result and atomics only
// (docs/THREADS.md).
template <typename Result>
class BackgroundLoad : public QObject {
 public:
  static constexpr int kProgressEveryMs = 100;

  BackgroundLoad(std::function<void()> on_progress, std::function<void()> on_end)
      : on_progress_(std::move(on_progress)), on_end_(std::move(on_end)) {
    QObject::connect(&progress_timer_, &QTimer::timeout, this, [this] {
      if (running_) on_progress_();
    });
  }
  ~BackgroundLoad() override { Stop(); }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  // `work(stop)` gives the result; it should return soon once `stop` is set.
  template <typename Work>
  void Start(Work work) {
    Stop();
    stop_ = false;
    running_ = true;
    const unsigned run = ++runs_;
    work_.Start([this, run, work] {
      // Told when done, however the work ends; a stopped run is told too,
      // and ignores it.
      struct TellWhenDone {
        BackgroundLoad* load;
        unsigned run;
        ~TellWhenDone() { load->TellEnded(run); }
      } tell{this, run};
      return work(stop_);
    });
    // No thread could be had: the work runs when its result is taken.
    if (work_.Deferred()) TellEnded(run);
    on_progress_();
    progress_timer_.start(kProgressEveryMs);
  }

  // From Start until the end is told or the load is stopped.
  bool Running() const { return running_; }

  // The work's result, or what it threw; once, after the end was told.
  Result Take() { return work_.Wait(); }

  void Stop() {
    progress_timer_.stop();
    if (!running_) return;
    running_ = false;
    stop_ = true;
    work_.Discard();
  }

 private:
  void TellEnded(unsigned run) {
    QMetaObject::invokeMethod(
        this,
        [this, run] {
          if (run != runs_ || !running_) return;
          running_ = false;
          progress_timer_.stop();
          on_end_();
        },
        Qt::QueuedConnection);
  }

  std::function<void()> on_progress_;
  std::function<void()> on_end_;
  QTimer progress_timer_;
  std::atomic<bool> stop_ = false;
  bool running_ = false;
  unsigned runs_ = 0;
  // Declared last: destroyed first, it waits for the work.
  OffThread<Result> work_;
};

}  // namespace ui
