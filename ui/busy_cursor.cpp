// SPDX-License-Identifier: MIT
#include "ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace ui {

// Pushes a wait cursor onto Qt's override stack and pops it on destruction, so instances nest.
BusyCursor::BusyCursor() {
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace ui
