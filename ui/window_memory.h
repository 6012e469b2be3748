// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace ui {

class ViewZoom;

// The user's settings file of the programs: one group per window.
inline const QString kSettingsOrganization = QStringLiteral("hostviewers");

// `window` opens with the size, place, maximised state and zoom it had when
// it was last closed (under `name`, one entry per program), and remembers
// them when it closes. Call at the end of the window's constructor, after
// its designed geometry is set and before it is shown: the fit to the
// screen on show (FitOnScreenWhenShown) then brings a place remembered on a
// screen that is gone, or off its edge, back into view. `zoom` may be null.
void RememberWindow(QWidget& window, ViewZoom* zoom, const QString& name);

}  // namespace ui
