// SPDX-License-Identifier: MIT
// The right-click menu of grids and lists: the same five entries
// everywhere, the keys they stand for, and a right click that moves the
// current cell as a spreadsheet does.
#include "ui/view_menu.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "ui/line_list.h"
#include "ui/string_grid.h"
#include "work_folder.h"

namespace {

// Checks the shared right-click menu, first as built directly by MakeViewMenu, then as it opens
// from a grid and a list. Captions and Entry read the menu through its action texts, where a tab
// parts the caption from the shown keys. The two view tests send real events and then look for a
// child named ViewMenu, so a menu that has closed must be destroyed before the next one is looked
// up.
std::vector<QString> Captions(const QMenu& menu) {
  std::vector<QString> captions;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) captions.push_back(action->text().section('\t', 0, 0));
  }
  return captions;
}

// Compares only the part before the tab, so callers pass "Copy" and not the key text. Returns null
// when no entry matches, which callers that go on to use the action must rule out.
QAction* Entry(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->text().section('\t', 0, 0) == caption) return action;
  }
  return nullptr;
}

class ViewMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::EnsureApplication(); }
};

TEST_F(ViewMenuTest, OffersTheFiveEntriesWithTheirKeysAndGreysThoseWithoutAnAction) {
  QWidget parent;
  std::vector<std::string> done;
  // The headings and export actions stay unset, so their entries must appear greyed rather than be
  // left out.
  ui::ViewMenuActions actions;
  actions.copy = [&] { done.push_back("copy"); };
  actions.select_all = [&] { done.push_back("select all"); };
  actions.find = [&] { done.push_back("find"); };
  QMenu* menu = ui::MakeViewMenu(parent, actions);
  EXPECT_EQ(Captions(*menu), (std::vector<QString>{"Copy", "Copy with headings", "Select all",
                                                   "Find...", "Export..."}));
  struct Expected {
    QString caption;
    bool enabled;
    QString keys;
  };
  const Expected entries[] = {{"Copy", true, "Ctrl+C"},
                              {"Copy with headings", false, "Ctrl+Shift+C"},
                              {"Select all", true, "Ctrl+A"},
                              {"Find...", true, "Ctrl+F"},
                              {"Export...", false, ""}};
  for (const Expected& entry : entries) {
    QAction* action = Entry(*menu, entry.caption);
    ASSERT_NE(action, nullptr) << entry.caption.toStdString();
    EXPECT_EQ(action->isEnabled(), entry.enabled) << entry.caption.toStdString();
    // Everything after the first tab is the key text. Export has no keys, so an empty string is
    // expected for it.
    EXPECT_EQ(action->text().section('\t', 1), entry.keys) << entry.caption.toStdString();
    // Shown only: the view keeps its own keys.
    EXPECT_TRUE(action->shortcut().isEmpty()) << entry.caption.toStdString();
    // All five are triggered, but Qt ignores a trigger on a disabled action, so only the three set
    // callbacks add to the list checked below.
    action->trigger();
  }
  EXPECT_EQ(done, (std::vector<std::string>{"copy", "select all", "find"}));
  delete menu;
}

TEST_F(ViewMenuTest, ARightClickOutsideTheBlockMakesTheCellClickedCurrentAndOpensTheMenu) {
  QWidget window;
  window.resize(400, 300);
  auto* grid = new ui::StringGrid(&window);
  grid->setGeometry(0, 0, 400, 300);
  grid->SetColCount(3);
  grid->SetFixedRows(1);
  grid->SetFixedCols(0);
  grid->SetRow(0, {"A", "B", "C"});
  for (int row = 1; row <= 5; ++row) grid->SetRow(row, {"a", "b", "c"});
  // Six rows are the fixed heading row 0 and the five data rows 1 to 5.
  grid->SetRowCount(6);
  int copies = 0;
  ui::ViewMenuActions actions;
  actions.copy = [&] { ++copies; };
  ui::AddViewMenu(*grid, actions);
  window.show();
  // The order is left, top, right, bottom: columns 0 to 1 and rows 1 to 2.
  grid->SetSelection({0, 1, 1, 2});

  const auto right_click = [&](int col, int row) {
    // The model does not count the fixed heading row, so grid row 2 is model row 1. The rectangle
    // is in viewport coordinates, which is why the event goes to the viewport.
    const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    auto* menu = grid->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    // An ASSERT cannot be used in a lambda that returns a value, so each caller asserts on the
    // pointer itself before using it.
    EXPECT_NE(menu, nullptr);
    return menu;
  };
  // Inside the block: the block stays, for the menu to act on.
  QMenu* menu = right_click(1, 2);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(grid->Selection(), (ui::GridRect{0, 1, 1, 2}));
  Entry(*menu, "Copy")->trigger();
  EXPECT_EQ(copies, 1);
  menu->close();
  // A closed menu that still waits for its deferred deletion would be found by name again in place
  // of the new one. Processing events does not deliver such deletions outside a running event
  // loop, so they are sent explicitly on the next line.
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Outside it: the cell clicked becomes the block.
  menu = right_click(2, 4);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(grid->Selection(), (ui::GridRect{2, 4, 2, 4}));
  menu->close();
}

TEST_F(ViewMenuTest, TheMenuKeyAndShiftF10OpenItAtTheCurrentLine) {
  QWidget window;
  auto* list = new ui::LineList(&window);
  list->resize(300, 200);
  for (const char* line : {"one", "two"}) list->AddLine(line);
  // Without a single action set the menu must still open.
  ui::AddViewMenu(*list, {});
  window.show();
  list->setFocus();
  // The second line is made current, so that a menu placed at the top of the list would fail the
  // position check.
  list->setCurrentIndex(list->model()->index(1, 0));
  QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = list->findChild<QMenu*>(QStringLiteral("ViewMenu"));
  ASSERT_NE(menu, nullptr);
  // The menu hangs from the bottom left corner of the current line, converted from viewport to
  // screen coordinates.
  EXPECT_EQ(menu->pos(),
            list->viewport()->mapToGlobal(list->visualRect(list->currentIndex()).bottomLeft()));
  menu->close();
  // Clears away the first menu, so that the last check can only find one opened by the event
  // below.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A menu key arrives as a context menu event with the Keyboard reason, and is sent to the list
  // itself, not to its viewport as a mouse click is.
  QContextMenuEvent by_key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                           list->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(list, &by_key);
  EXPECT_NE(list->findChild<QMenu*>(QStringLiteral("ViewMenu")), nullptr);
}

}  // namespace
