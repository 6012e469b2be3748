// SPDX-License-Identifier: MIT
#include "event_wait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace test_support {

// Turns the event loop until a condition holds or the deadline passes; the condition is tested
// first in each round, so one that already holds returns without a turn, and one met during the
// last turn still counts.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  constexpr int kWaitMs = 60000;
  constexpr int kTurnMs = 10;
  const QDeadlineTimer deadline(kWaitMs);
  while (!done()) {
    if (deadline.hasExpired()) {
      ADD_FAILURE() << "still waiting after " << kWaitMs / 1000 << " s";
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kTurnMs);
  }
  return true;
}

}  // namespace test_support
