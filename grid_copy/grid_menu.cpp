// SPDX-License-Identifier: MIT
#include "grid_copy/grid_menu.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <utility>

#include "ui/application.h"
#include "ui/find_bar.h"
#include "ui/heading_sort.h"
#include "ui/string_grid.h"
#include "ui/view_menu.h"

namespace grid_copy {

namespace {
class CopyWithHeadingsKey : public QObject {
 public:
  CopyWithHeadingsKey(ui::StringGrid& grid, GridCopy& copy, ui::Dialogs& dialogs)
      : QObject(&grid), grid_(grid), copy_(copy), dialogs_(dialogs) {
    grid.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_C || key.modifiers() != (Qt::ControlModifier | Qt::ShiftModifier)) {
      return false;
    }
    // Taken here, so the grid's own copy cannot follow it with the block
    // alone when Control happened to be pressed after Shift.
    ui::RunHandler(dialogs_, [this] { copy_.CopyWithHeadingsKey(grid_); });
    return true;
  }

 private:
  ui::StringGrid& grid_;
  GridCopy& copy_;
  ui::Dialogs& dialogs_;
};
}  // namespace

void AddGridMenu(ui::StringGrid& grid, GridCopy& copy, ui::FindBar& find, ui::Dialogs& dialogs,
                 std::function<void()> export_grid, ui::HeadingSort* sort) {
  new CopyWithHeadingsKey(grid, copy, dialogs);
  const auto handler = [&dialogs](std::function<void()> work) {
    return [&dialogs, work = std::move(work)] { ui::RunHandler(dialogs, work); };
  };
  ui::ViewMenuActions actions;
  actions.copy = handler([&copy, &grid] { copy.Copy(grid); });
  actions.copy_with_headings = handler([&copy, &grid] { copy.CopyWithHeadings(grid); });
  actions.select_all = [&grid] { grid.selectAll(); };
  actions.find = [&find, &grid] { find.OpenOn(grid); };
  if (sort != nullptr) sort->AddMenuEntries(actions);
  if (export_grid) actions.export_view = handler(std::move(export_grid));
  // A frozen key column shows the grid's own cells over it, and offers the
  // same menu.
  if (auto* frozen = grid.findChild<QAbstractScrollArea*>(QStringLiteral("FrozenKeyColumn"))) {
    ui::AddViewMenu(*frozen, actions);
  }
  ui::AddViewMenu(grid, std::move(actions));
}

}  // namespace grid_copy
