// SPDX-License-Identifier: MIT
#include "bench/paint_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace bench {

// The widget becomes the parent and deletes its children, so a watch held by value or smart
// pointer must be destroyed before the widget.
PaintWatch::PaintWatch(QWidget* widget, std::function<bool()> ready)
    : QObject(widget), ready_(std::move(ready)) {
  widget->installEventFilter(this);
}

bool PaintWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint && ready_()) ++paints_;
  // False lets the widget still handle the event; the paint was counted just before it draws.
  return false;
}

bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Wakes the wait below now and then, so the deadline is seen.
  QTimer tick;
  tick.start(50);
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // zero limit.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

void UseOffscreenPlatform() {
  // The last argument, 0, keeps a value already set. Call this before the QApplication is made,
  // which reads the variable.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

}  // namespace bench
