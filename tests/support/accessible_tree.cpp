// SPDX-License-Identifier: MIT
#include "accessible_tree.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>

namespace test_support {

namespace {
// Reads a window as assistive technology does, through Qt's accessibility interfaces, and moves
// the focus with Tab key presses. Walk starts at the window's own interface and adds a node before
// its children, with its role as a short word. A role outside the switch is given as its number,
// so an unforeseen control still shows up in a comparison.
QString RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Table:
      return "table";
    case QAccessible::List:
      return "list";
    case QAccessible::PushButton:
      return "button";
    case QAccessible::EditableText:
      return "text";
    case QAccessible::PageTabList:
      return "tab list";
    case QAccessible::PageTab:
      return "tab";
    case QAccessible::StaticText:
      return "label";
    default:
      return QString::number(role);
  }
}

void Walk(QAccessibleInterface* node, std::vector<AccessibleControl>& out) {
  if (node == nullptr || !node->isValid()) return;
  out.push_back({node->object(), RoleName(node->role()), node->text(QAccessible::Name),
                 !node->state().invisible});
  // Comes after the push, so the table or list itself is recorded and only its cells are skipped.
  if (node->role() == QAccessible::Table || node->role() == QAccessible::List) return;
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), out);
}
}  // namespace

std::vector<AccessibleControl> AccessibleControls(QWidget& window) {
  std::vector<AccessibleControl> controls;
  Walk(QAccessible::queryAccessibleInterface(&window), controls);
  return controls;
}

QStringList ColumnHeaders(QWidget& grid) {
  QStringList headers;
  // The widget must have an accessible interface that implements a table; for others
  // tableInterface() gives null.
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
  for (int col = 0; col < table->columnCount(); ++col) headers << table->columnDescription(col);
  return headers;
}

QString FocusAfterTabs(int keys) {
  for (int i = 0; i < std::abs(keys); ++i) {
    // Read again for each press, since the press before moved the focus. With `keys` 0 the loop is
    // skipped and the current widget is named.
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) return "(no focus)";
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(focused, keys > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                    keys > 0 ? Qt::NoModifier : Qt::ShiftModifier);
  }
  const QWidget* focused = QApplication::focusWidget();
  return focused == nullptr ? "(no focus)" : focused->objectName();
}

}  // namespace test_support
