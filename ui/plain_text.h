// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringView>
#include <memory>

class QWidget;

namespace ui {

// Text from a file (a value, a name, a sentence naming either) as a widget
// shows it: control characters written out as \0, \t, \x1B ... the way
// every message writes them, so nothing in it is invisible or moves the
// rest about. Nothing else changes. A message's own line feeds may be kept.
enum class LineFeeds { kEscape, kKeep };
QString VisibleText(QStringView text, LineFeeds line_feeds = LineFeeds::kEscape);

// VisibleText with a break allowed (a zero-width space) every few dozen
// characters of a run without blanks, so a long file name wraps in the
// box that shows it instead of running off its edge.
QString WrappableText(QStringView text, LineFeeds line_feeds = LineFeeds::kEscape);

// A tip for QToolTip, which reads whatever looks like markup as rich text
// (and loads any image it names): the text escaped, so it shows exactly as
// written, wrapping where it must.
QString PlainTip(QStringView text);

// A message box that shows `text` as plain text, wrapped to the box; its
// line feeds end lines, the message's own.
std::unique_ptr<QMessageBox> PlainMessageBox(QMessageBox::Icon icon, const QString& caption,
                                             const QString& text, QWidget* parent);

}  // namespace ui
