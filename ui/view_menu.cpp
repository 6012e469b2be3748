// SPDX-License-Identifier: MIT
#include "ui/view_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <utility>

namespace ui {

namespace {
void AddEntry(QMenu& menu, const QString& caption, const QKeySequence& keys,
              const std::function<void()>& action) {
  // The key is only shown: the views handle their keys themselves, and a
  // shortcut here would take Control+C away from the grids' copy.
  QAction* entry =
      menu.addAction(caption + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText));
  entry->setEnabled(static_cast<bool>(action));
  if (action) QObject::connect(entry, &QAction::triggered, &menu, action);
}

// Where the menu opens for the keyboard: at the current cell or line, else at
// the view's top left corner.
QPoint KeyboardMenuPlace(QAbstractScrollArea& view) {
  if (auto* items = qobject_cast<QAbstractItemView*>(&view)) {
    const QModelIndex current = items->currentIndex();
    if (current.isValid()) return items->visualRect(current).bottomLeft();
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(&view)) return memo->cursorRect().bottomLeft();
  return {0, 0};
}

// A click outside the selection moves it to the cell or line clicked.
void SelectClicked(QAbstractScrollArea& view, const QPoint& at) {
  auto* items = qobject_cast<QAbstractItemView*>(&view);
  if (items == nullptr || items->selectionModel() == nullptr) return;
  const QModelIndex clicked = items->indexAt(at);
  if (clicked.isValid() && !items->selectionModel()->isSelected(clicked)) {
    items->setCurrentIndex(clicked);
  }
}
}  // namespace

QMenu* MakeViewMenu(QWidget& parent, const ViewMenuActions& actions) {
  auto* menu = new QMenu(&parent);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setObjectName(QStringLiteral("ViewMenu"));
  AddEntry(*menu, kCopyCaption, QKeySequence(Qt::CTRL | Qt::Key_C), actions.copy);
  AddEntry(*menu, kCopyWithHeadingsCaption, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
           actions.copy_with_headings);
  menu->addSeparator();
  AddEntry(*menu, kSelectAllCaption, QKeySequence(Qt::CTRL | Qt::Key_A), actions.select_all);
  AddEntry(*menu, kFindCaption, QKeySequence(Qt::CTRL | Qt::Key_F), actions.find);
  menu->addSeparator();
  if (actions.sort_ascending || actions.sort_descending || actions.file_order) {
    AddEntry(*menu, kSortAscendingCaption, QKeySequence(), actions.sort_ascending);
    AddEntry(*menu, kSortDescendingCaption, QKeySequence(), actions.sort_descending);
    AddEntry(*menu, kFileOrderCaption, QKeySequence(), actions.file_order);
    menu->addSeparator();
  }
  AddEntry(*menu, kExportCaption, QKeySequence(), actions.export_view);
  return menu;
}

namespace {
// Takes the context menu events of a view and of its viewport: a right click
// arrives at the viewport, the Menu key and Shift+F10 at the view.
class ViewMenuFilter : public QObject {
 public:
  ViewMenuFilter(QAbstractScrollArea& view, ViewMenuActions actions)
      : QObject(&view), view_(view), actions_(std::move(actions)) {
    view_.installEventFilter(this);
    view_.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched == &view_) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::ShiftModifier) return false;
      Open(KeyboardMenuPlace(view_));
      return true;
    }
    if (event->type() != QEvent::ContextMenu) return false;
    const auto& asked = static_cast<const QContextMenuEvent&>(*event);
    if (watched == view_.viewport() && asked.reason() == QContextMenuEvent::Mouse) {
      SelectClicked(view_, asked.pos());
      Open(asked.pos());
    } else {
      Open(KeyboardMenuPlace(view_));
    }
    return true;
  }

 private:
  void Open(const QPoint& in_viewport) {
    MakeViewMenu(view_, actions_)->popup(view_.viewport()->mapToGlobal(in_viewport));
  }

  QAbstractScrollArea& view_;
  ViewMenuActions actions_;
};
}  // namespace

void AddViewMenu(QAbstractScrollArea& view, ViewMenuActions actions) {
  new ViewMenuFilter(view, std::move(actions));
}

}  // namespace ui
