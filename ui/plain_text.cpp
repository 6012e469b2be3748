// SPDX-License-Identifier: MIT
#include "ui/plain_text.h"

#include <QLabel>

namespace ui {

namespace {
// Longest run without a break the boxes and tips are left to cope with; a
// message box is about this many characters wide.
constexpr int kLongestRun = 40;
constexpr QChar kBreak(0x200B);

bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
}  // namespace

QString VisibleText(QStringView text, LineFeeds line_feeds) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (!IsControl(code) || (code == '\n' && line_feeds == LineFeeds::kKeep)) {
      shown.append(c);
    } else if (code == 0) {
      shown.append(QLatin1String("\\0"));
    } else if (code == '\t') {
      shown.append(QLatin1String("\\t"));
    } else if (code == '\n') {
      shown.append(QLatin1String("\\n"));
    } else if (code == '\r') {
      shown.append(QLatin1String("\\r"));
    } else {
      shown.append(QLatin1String("\\x") +
                   QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0')));
    }
  }
  return shown;
}

QString WrappableText(QStringView text, LineFeeds line_feeds) {
  const QString visible = VisibleText(text, line_feeds);
  QString wrappable;
  wrappable.reserve(visible.size() + visible.size() / kLongestRun);
  int run = 0;
  for (const QChar c : visible) {
    if (c.isSpace()) {
      run = 0;
    } else if (++run > kLongestRun) {
      wrappable.append(kBreak);
      run = 1;
    }
    wrappable.append(c);
  }
  return wrappable;
}

QString PlainTip(QStringView text) {
  // Escaped text in a paragraph of its own cannot open a tag or an entity;
  // pre-wrap keeps the blanks a cell shows.
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") +
         WrappableText(text).toHtmlEscaped() + QStringLiteral("</p>");
}

std::unique_ptr<QMessageBox> PlainMessageBox(QMessageBox::Icon icon, const QString& caption,
                                             const QString& text, QWidget* parent) {
  auto box =
      std::make_unique<QMessageBox>(icon, VisibleText(caption), QString(), QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(WrappableText(text, LineFeeds::kKeep));
  // QMessageBox wraps only what it takes for rich text.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    label->setWordWrap(true);
  }
  return box;
}

}  // namespace ui
