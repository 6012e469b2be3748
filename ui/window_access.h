// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QObject;
class QWidget;

namespace ui {

// `geometry` made no larger than `available` and moved inside it, the top
// left corner first, so the title and the left and top controls stay in reach.
QRect FitWithin(const QRect& geometry, const QRect& available);

// When `window` is first shown it is shrunk and moved, as FitWithin says, into
// the available area of the screen it opens on, whatever the scale; its
// minimum size gives way where the screen is smaller still.
void FitOnScreenWhenShown(QWidget& window);

// A ring drawn around whichever control of `window` holds the keyboard focus,
// whether the focus came by key, by mouse or when the window opened: the
// style alone shows it only after a Tab, and not at all around some views.
void RingFocus(QWidget& window);

// `widget` belongs to no window: it never takes the focus, is in no tab order
// and no assistive technology sees it. It is deleted with `owner`.
void KeepOutOfWindows(QWidget& widget, QObject& owner);

}  // namespace ui
