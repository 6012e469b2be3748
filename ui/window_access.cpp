// SPDX-License-Identifier: MIT
#include "ui/window_access.h"

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {
// Acts on the first Show only, then removes itself. Being a child of the window, it is also freed
// if the window is never shown.
class FitWhenShown : public QObject {
 public:
  explicit FitWhenShown(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  // The first Show comes before the window is mapped, so it opens fitted.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || event->type() != QEvent::Show) return false;
    window_.removeEventFilter(this);
    // Null when the centre lies on no screen, as after a monitor is unplugged; the window's own
    // screen is then used.
    QScreen* screen = QGuiApplication::screenAt(window_.geometry().center());
    if (screen == nullptr) screen = window_.screen();
    if (screen != nullptr) {
      const QRect available = screen->availableGeometry();
      // Comes before the geometry, since the old minimum would hold the window larger than the
      // screen.
      window_.setMinimumSize(window_.minimumSize().boundedTo(available.size()));
      window_.setGeometry(FitWithin(window_.geometry(), available));
    }
    // Deferred because this object's own method is still running.
    deleteLater();
    return false;
  }

 private:
  QWidget& window_;
};
}  // namespace

QRect FitWithin(const QRect& geometry, const QRect& available) {
  const QSize size = geometry.size().boundedTo(available.size());
  // QRect's right() is left + width - 1, hence the + 1. On a screen 1920 wide from 0, a window 800
  // wide at x 1500 moves to 1120. Bounding the size first keeps the upper limit from falling below
  // the lower.
  const int x = std::clamp(geometry.x(), available.left(), available.right() + 1 - size.width());
  const int y = std::clamp(geometry.y(), available.top(), available.bottom() + 1 - size.height());
  return {QPoint(x, y), size};
}

void FitOnScreenWhenShown(QWidget& window) {
  new FitWhenShown(window);
}

void RingFocus(QWidget& window) {
  auto* ring = new QFocusFrame(&window);
  // With the ring as context, the connection ends when the window deletes it.
  QObject::connect(qApp, &QApplication::focusChanged, ring,
                   [ring, &window](QWidget*, QWidget* now) {
                     const bool ours = now != nullptr && now != &window && now->window() == &window;
                     // A null widget hides the ring when focus leaves for another window or rests
                     // on the window itself.
                     ring->setWidget(ours ? now : nullptr);
                   });
}

// The widget must be allocated with new: it has no parent afterwards, and the owner's destruction
// deletes it.
void KeepOutOfWindows(QWidget& widget, QObject& owner) {
  widget.setParent(nullptr);
  widget.setFocusPolicy(Qt::NoFocus);
  widget.hide();
  QObject::connect(&owner, &QObject::destroyed, [&widget] { delete &widget; });
}

}  // namespace ui
