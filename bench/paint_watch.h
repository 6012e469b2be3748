// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <chrono>
#include <functional>

class QWidget;

namespace bench {

// Counts the paint events that reach a widget while `ready` holds, so a
// benchmark waits for what the user sees (the loaded rows on screen) rather
// than for the call that asked for it.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(
      QWidget* widget, std::function<bool()> ready = [] { return true; });
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool()> ready_;
  int paints_ = 0;
};

// Runs the event loop until `done` holds; false when `limit` passed first.
bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::seconds limit = std::chrono::seconds(600));

// The offscreen platform, unless the caller chose another one.
void UseOffscreenPlatform();

}  // namespace bench
