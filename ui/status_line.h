// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>

class QWidget;

namespace ui {

// A line of plain text along the bottom of a window: where the user is, how
// much the window holds, how far long work has got.
//
// The window is made taller by the line, so everything above it keeps its
// designed place and size. Make the line before the window's
// AnchoredLayout, then add it there with kGrowWidth | kFollowBottom.
class StatusLine : public QLabel {
  // So findChild and qobject_cast tell the line from the window's other labels.
  Q_OBJECT

 public:
  static constexpr int kHeight = 22;

  explicit StatusLine(QWidget& window);

  // Shows `text` exactly as written: markup stays visible, control
  // characters are written out (a file name may hold either).
  void Show(const QString& text);
};

}  // namespace ui
