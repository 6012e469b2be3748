// SPDX-License-Identifier: MIT
#include "ui/anchored_layout.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

namespace {

// QApplication keeps references to these for as long as it lives, so they must not be locals of
// the test.
int argc = 1;
char arg0[] = "platform_tests";
char* argv[] = {arg0, nullptr};

TEST(AnchoredLayout, ControlsFollowTheWindowsEdgesAsTheirAnchorsSay) {
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  QWidget window;
  window.resize(500, 400);
  struct Case {
    unsigned anchors;
    QRect designed;
    QRect grown;   // window 700 x 550
    QRect shrunk;  // window 200 x 150
  };
  // Growing adds 200 x 150 to the designed window and shrinking takes off 300 x 250. A width of
  // 400 thus becomes 600 or 100, and a left edge of 380 becomes 580 or 80. In the last case 200 -
  // 300 would be negative, so the size stops at zero.
  const Case cases[] = {
      {0, {10, 10, 50, 20}, {10, 10, 50, 20}, {10, 10, 50, 20}},
      {ui::kGrow, {20, 30, 400, 300}, {20, 30, 600, 450}, {20, 30, 100, 50}},
      {ui::kGrowWidth | ui::kFollowBottom,
       {20, 340, 400, 30},
       {20, 490, 600, 30},
       {20, 90, 100, 30}},
      {ui::kFollowRight | ui::kFollowBottom,
       {380, 370, 100, 25},
       {580, 520, 100, 25},
       {80, 120, 100, 25}},
      {ui::kGrow, {100, 100, 200, 100}, {100, 100, 400, 250}, {100, 100, 0, 0}},
  };
  // The minimum lies below the smallest size tried, 200 x 150, and so does not hold back that
  // resize.
  auto* layout = new ui::AnchoredLayout(window, QSize(100, 100));
  std::vector<QWidget*> controls;
  for (const Case& c : cases) {
    controls.push_back(new QWidget(&window));
    controls.back()->setGeometry(c.designed);
    layout->Add(controls.back(), c.anchors);
  }
  EXPECT_EQ(window.minimumSize(), QSize(100, 100));
  // A hidden window is told of its size only when shown.
  window.show();
  window.resize(700, 550);
  QApplication::processEvents();
  for (std::size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(controls[i]->geometry(), cases[i].grown) << i;
  window.resize(200, 150);
  QApplication::processEvents();
  for (std::size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(controls[i]->geometry(), cases[i].shrunk) << i;
  // Going back must restore each designed place, even for the control squeezed to nothing, so
  // positions have to be worked out from the design and not from the previous size.
  window.resize(500, 400);
  QApplication::processEvents();
  for (std::size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(controls[i]->geometry(), cases[i].designed) << i;
}

}  // namespace
