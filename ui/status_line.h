// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>
#include <cstddef>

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

// What a status line says while a file is read: "Reading test.txt: 412,000
// of 1,000,000 lines", figures in the default locale's digits and groups;
// only "Reading test.txt" while the count of `things` is not yet known
// (`total` nought).
QString ReadingStatus(const QString& file, std::size_t done, std::size_t total,
                      const QString& things);

}  // namespace ui
