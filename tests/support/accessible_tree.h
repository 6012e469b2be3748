// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

class QObject;
class QWidget;

namespace test_support {

// One control as assistive technology meets it in a window's tree.
struct AccessibleControl {
  QObject* object;
  QString role;  // e.g. "table", "list", "button", "text"
  QString name;
  bool shown;  // on screen, not on a hidden page or bar
};

// Every node of `window`'s accessibility tree, depth first; the cells of
// tables and lists are left out.
std::vector<AccessibleControl> AccessibleControls(QWidget& window);

// The column headers of a grid as assistive technology reads them.
QStringList ColumnHeaders(QWidget& grid);

// The object name of the widget holding the keyboard focus after `keys` Tab
// presses (negative: Shift+Tab) from the current focus widget.
QString FocusAfterTabs(int keys);

}  // namespace test_support

// Readable test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
