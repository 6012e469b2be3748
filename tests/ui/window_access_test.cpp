// SPDX-License-Identifier: MIT
// Windows fit the screen, show where the focus is, and keep their helpers
// out of the user's way.
#include "ui/window_access.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

namespace {

int argc = 1;
char arg0[] = "platform_tests";
char* argv[] = {arg0, nullptr};

class WindowAccessTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
};

TEST(FitWithin, ShrinksToTheAvailableAreaAndMovesInsideIt) {
  struct Case {
    QRect window;
    QRect available;
    QRect fitted;
  };
  const Case cases[] = {
      // Fits already: left alone.
      {{67, 86, 859, 588}, {0, 0, 1280, 1024}, {67, 86, 859, 588}},
      // A few pixels off the left edge.
      {{-2, 111, 784, 461}, {0, 0, 1280, 1024}, {0, 111, 784, 461}},
      // 1280 x 1024 at a scale of 2: smaller and moved into the corner.
      {{67, 86, 859, 588}, {0, 0, 640, 512}, {0, 0, 640, 512}},
      // At 1.5 only the width is too big; the top stays where it can.
      {{45, 34, 769, 566}, {0, 0, 853, 682}, {45, 34, 769, 566}},
      {{67, 86, 859, 588}, {0, 0, 853, 682}, {0, 86, 853, 588}},
      // Off the bottom right, on a second screen beside the first, under a
      // panel that takes its top 30 pixels.
      {{1900, 900, 600, 400}, {1280, 30, 1024, 738}, {1704, 368, 600, 400}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::FitWithin(c.window, c.available), c.fitted)
        << c.window.x() << "," << c.window.y();
  }
}

TEST_F(WindowAccessTest, AWindowOpensFittedToItsScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget window;
  window.setMinimumSize(available.width() + 100, 100);
  window.setGeometry(available.x() - 5, available.y() + 10, available.width() + 300,
                     available.height() / 2);
  ui::FitOnScreenWhenShown(window);
  window.show();
  EXPECT_EQ(window.size(), QSize(available.width(), available.height() / 2));
  EXPECT_TRUE(available.contains(window.geometry()));
  // Once open the user may make it any size.
  window.resize(available.width() + 50, 300);
  EXPECT_EQ(window.width(), available.width() + 50);
}

TEST_F(WindowAccessTest, TheFocusRingFollowsTheFocusInsideItsWindowOnly) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  field->setGeometry(10, 10, 100, 25);
  auto* button = new QPushButton("Go", &window);
  button->setGeometry(10, 50, 100, 25);
  ui::RingFocus(window);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* ring = window.findChild<QFocusFrame*>();
  ASSERT_NE(ring, nullptr);

  field->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(ring->widget(), field);
  EXPECT_TRUE(ring->isVisible());
  EXPECT_TRUE(ring->geometry().contains(field->geometry()));
  button->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(ring->widget(), button);

  QWidget other;
  auto* elsewhere = new QLineEdit(&other);
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  elsewhere->setFocus();
  EXPECT_FALSE(ring->isVisible());
  // Assistive technology does not meet the ring.
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&window);
  for (int i = 0; i < tree->childCount(); ++i) EXPECT_NE(tree->child(i)->object(), ring);
}

TEST_F(WindowAccessTest, AWidgetKeptOutOfWindowsIsUnreachableAndGoesWithItsOwner) {
  auto window = std::make_unique<QWidget>();
  QPointer<QTextEdit> scratch = new QTextEdit(window.get());
  auto* field = new QLineEdit(window.get());
  ui::KeepOutOfWindows(*scratch, *window);
  window->show();
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  EXPECT_EQ(QApplication::focusWidget(), field);
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_FALSE(scratch->isVisible());
  EXPECT_EQ(scratch->parent(), nullptr);
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(window.get());
  EXPECT_EQ(tree->childCount(), 1);
  // It still does its work.
  scratch->setPlainText("kept");
  EXPECT_EQ(scratch->toPlainText(), "kept");

  window.reset();
  EXPECT_TRUE(scratch.isNull());
}

}  // namespace
