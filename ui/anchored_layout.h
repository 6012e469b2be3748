// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace ui {

// Which edges of a control follow the window's edges when it is resized.
enum Anchor : unsigned {
  kGrowWidth = 1,     // the right edge follows, the left stays
  kGrowHeight = 2,    // the bottom edge follows, the top stays
  kFollowRight = 4,   // the control moves with the right edge
  kFollowBottom = 8,  // the control moves with the bottom edge
  kGrow = kGrowWidth | kGrowHeight,
};

// Keeps controls where the window's design puts them at its designed size,
// and moves or stretches each by how far the window's size is from it, as
// its anchors say. A control on a page of a tab control anchored on every
// side follows the window too: the page grows exactly as the tab control.
// The window may not be made smaller than `minimum`; below the designed
// size the stretched controls shrink, so their scroll bars stay in view.
class AnchoredLayout : public QObject {
 public:
  // `window` stands at its designed size now.
  AnchoredLayout(QWidget& window, QSize minimum);

  // `control` stands at its designed place now.
  void Add(QWidget* control, unsigned anchors);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placed {
    QWidget* control;
    QRect designed;
    unsigned anchors;
  };
  void Place(const Placed& placed, QSize change) const;

  QWidget& window_;
  QSize designed_;
  std::vector<Placed> placed_;
};

}  // namespace ui
