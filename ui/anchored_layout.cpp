// SPDX-License-Identifier: MIT
#include "ui/anchored_layout.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace ui {

// Each control is placed from the geometry it had when added plus the window's whole distance from
// its designed size, not from its last position. A control squeezed to nothing therefore regains
// its designed size when the window grows back.
AnchoredLayout::AnchoredLayout(QWidget& window, QSize minimum)
    : QObject(&window), window_(window), designed_(window.size()) {
  window.setMinimumSize(minimum);
  window.installEventFilter(this);
}

void AnchoredLayout::Add(QWidget* control, unsigned anchors) {
  placed_.push_back({control, control->geometry(), anchors});
  // Placing at once lets a control added after the window has changed size catch up without
  // waiting for a resize event.
  Place(placed_.back(), window_.size() - designed_);
}

bool AnchoredLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Resize) {
    const QSize change = window_.size() - designed_;
    for (const Placed& placed : placed_) Place(placed, change);
  }
  return QObject::eventFilter(watched, event);
}

void AnchoredLayout::Place(const Placed& placed, QSize change) const {
  QRect rect = placed.designed;
  if (placed.anchors & kFollowRight) rect.translate(change.width(), 0);
  if (placed.anchors & kFollowBottom) rect.translate(0, change.height());
  // A designed width of 100 with a change of -130 stops at 0 instead of going negative.
  if (placed.anchors & kGrowWidth) rect.setWidth(std::max(0, rect.width() + change.width()));
  if (placed.anchors & kGrowHeight) rect.setHeight(std::max(0, rect.height() + change.height()));
  placed.control->setGeometry(rect);
}

}  // namespace ui
