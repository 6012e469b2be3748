// SPDX-License-Identifier: MIT
#include "ui/status_line.h"

#include <QWidget>

#include "ui/plain_text.h"

namespace ui {

namespace {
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
  const int top = window.height();
  window.resize(window.width(), top + kHeight);
  setGeometry(kMargin, top, window.width() - 2 * kMargin, kHeight - 2);
}

void StatusLine::Show(const QString& text) {
  const QString shown = VisibleText(text);
  if (shown != QLabel::text()) setText(shown);
}

}  // namespace ui
