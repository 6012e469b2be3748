// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <functional>

class QAbstractScrollArea;
class QMenu;
class QPoint;
class QWidget;

namespace ui {

// What the right-click menu of a grid or list does. An entry left empty is
// shown, but cannot be chosen: the menu looks the same in every view. The
// sort's entries are shown only in views that sort.
struct ViewMenuActions {
  std::function<void()> copy;
  std::function<void()> copy_with_headings;
  std::function<void()> select_all;
  std::function<void()> find;
  // The view by the current cell's column, and as written.
  std::function<void()> sort_ascending;
  std::function<void()> sort_descending;
  std::function<void()> file_order;
  std::function<void()> export_view;
};

// The entries' captions, in menu order.
inline const QString kCopyCaption = QStringLiteral("Copy");
inline const QString kCopyWithHeadingsCaption = QStringLiteral("Copy with headings");
inline const QString kSelectAllCaption = QStringLiteral("Select all");
inline const QString kFindCaption = QStringLiteral("Find...");
inline const QString kSortAscendingCaption = QStringLiteral("Sort ascending");
inline const QString kSortDescendingCaption = QStringLiteral("Sort descending");
inline const QString kFileOrderCaption = QStringLiteral("File order");
inline const QString kExportCaption = QStringLiteral("Export...");

// The menu, made for `parent` and deleted when it closes. Each entry shows
// the key that does the same in the view.
QMenu* MakeViewMenu(QWidget& parent, const ViewMenuActions& actions);

// `view` opens MakeViewMenu on a right click, on the Menu key and on
// Shift+F10. A right click on a cell or line outside the selection makes it
// current first, as in a spreadsheet; the menu pops up without waiting, so
// the window goes on while it is open.
void AddViewMenu(QAbstractScrollArea& view, ViewMenuActions actions);

}  // namespace ui
