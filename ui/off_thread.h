// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <future>
#include <system_error>
#include <utility>

namespace ui {

// Work the window's thread hands to another thread and takes back itself:
// the one shape every piece of work off the window's thread has (the fill's
// packing, the grid's spare block, the PDF writer's second half of pages).
// docs/THREADS.md says what may run where.
//
// Start runs `work` on a thread of its own. Should no thread be had, `work`
// runs on the starting thread when Wait asks for its result: slower, never
// different. Wait gives the result or rethrows what `work` threw, and only
// the starting thread calls it. Until Wait returns, `work` may read what it
// was given but only write what nobody else touches (or atomics); whoever
// starts it keeps that alive. Destroying an OffThread whose work runs waits
// for the work and drops its result.
template <typename Result>
class OffThread {
 public:
  OffThread() = default;

  // `work` is copied: a lambda capturing what it needs by reference.
  template <typename Work>
  void Start(Work work) {
    try {
      result_ = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
      result_ = std::async(std::launch::deferred, std::move(work));
    }
  }

  // Work was started and not yet waited for.
  bool Started() const { return result_.valid(); }

  // No thread could be had: the work runs when Wait asks for its result.
  bool Deferred() const {
    return result_.valid() &&
           result_.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
  }

  // The work has ended, or has no thread and waits for Wait to run it: a
  // window polls this to learn when Wait will not block it for long.
  bool Ready() const {
    return result_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
  }

  Result Wait() { return result_.get(); }
  // For a stopped run: waits for work that was started and drops its
  // result, or what it threw, which nobody is left to read.
  void Discard() {
    if (!Started()) return;
    try {
      result_.get();
    } catch (...) {
    }
  }

 private:
  // A future made by std::async waits for its thread when destroyed.
  std::future<Result> result_;
};

}  // namespace ui
