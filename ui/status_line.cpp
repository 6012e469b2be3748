// SPDX-License-Identifier: MIT
#include "ui/status_line.h"

#include <QLocale>
#include <QWidget>
#include <algorithm>

#include "ui/plain_text.h"

namespace ui {

namespace {
// Adds a sunken one-line label below a window's existing content by making the window taller, and
// words the progress text shown while a file is read.
constexpr int kMargin = 4;
}

StatusLine::StatusLine(QWidget& window) : QLabel(&window) {
  setObjectName(QStringLiteral("StatusLine"));
  setAccessibleName(QStringLiteral("Status"));
  setTextFormat(Qt::PlainText);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  // A long text is cut at the line's end rather than widening the window.
  setMinimumWidth(0);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  // The old height is taken before the resize, as it becomes the line's top edge: a window 300
  // high grows to 322 and the line sits at y 300, 20 high.
  const int top = window.height();
  window.resize(window.width(), top + kHeight);
  setGeometry(kMargin, top, window.width() - 2 * kMargin, kHeight - 2);
}

void StatusLine::Show(const QString& text) {
  const QString shown = VisibleText(text);
  if (shown != QLabel::text()) setText(shown);
}

QString ReadingStatus(const QString& file, std::size_t done, std::size_t total,
                      const QString& things) {
  if (total == 0) return QStringLiteral("Reading %1").arg(file);
  const QLocale locale;
  // All four values go into one arg call, so a file name holding %2 is not taken for a marker.
  return QStringLiteral("Reading %1: %2 of %3 %4")
      .arg(file, locale.toString(static_cast<qulonglong>(std::min(done, total))),
           locale.toString(static_cast<qulonglong>(total)), things);
}

}  // namespace ui
