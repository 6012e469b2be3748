// SPDX-License-Identifier: MIT
#include "ui/view_zoom.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

#include "ui/line_list.h"
#include "ui/string_grid.h"

namespace ui {

namespace {
// Rounds to the nearest pixel: 24 at level 3 is 31.2, so 31. Zero stays zero, which keeps hidden
// columns hidden.
int Scaled(int pixels, int level) {
  return static_cast<int>(std::lround(pixels * ViewZoom::Scale(level)));
}

// Always starts from the designed font, so rounding does not build up over repeated zooms. A font
// sized in points reports a pixel size of -1 and is scaled in points instead.
QFont ScaledFont(const QFont& designed, int level) {
  QFont font = designed;
  if (designed.pixelSize() > 0) {
    font.setPixelSize(std::max(1, Scaled(designed.pixelSize(), level)));
  } else {
    font.setPointSizeF(designed.pointSizeF() * ViewZoom::Scale(level));
  }
  return font;
}
}  // namespace

std::optional<int> ZoomStep(const QKeyEvent& key) {
  // Shift is let through because many keyboards need it to type a plus, and the keypad flag for
  // the keypad's own keys. Alt or Meta makes it another shortcut.
  const Qt::KeyboardModifiers others =
      key.modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
  if (!(key.modifiers() & Qt::ControlModifier) || others != Qt::NoModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return 1;
    case Qt::Key_Minus:
      return -1;
    case Qt::Key_0:
      return 0;
    default:
      return std::nullopt;
  }
}

// Takes the grid's present font, row height and widths as the designed ones, so set those first.
// Columns added later are not zoomed.
void ViewZoom::Add(StringGrid& grid) {
  View view{&grid, grid.font(), grid.DefaultRowHeight(), {}, {}};
  for (int col = 0; col < grid.ColCount(); ++col) view.widths.push_back(grid.ColWidth(col));
  view.set_widths = view.widths;
  Track(grid, std::move(view));
}

void ViewZoom::Add(LineList& list) {
  Track(list, View{&list, list.font(), list.ItemHeight(), {}, {}});
}

void ViewZoom::Add(QPlainTextEdit& memo) {
  Track(memo, View{&memo, memo.font(), 0, {}, {}});
}

// The widget is kept as a plain pointer and must outlive later level changes. One added while
// zoomed is brought to the current level at once.
void ViewZoom::Track(QWidget& widget, View view) {
  widget.installEventFilter(this);
  views_.push_back(std::move(view));
  if (level_ != 0) Apply(views_.back());
}

void ViewZoom::SetLevel(int level) {
  level = std::clamp(level, kSmallest, kLargest);
  // Compared after clamping, so a step past either end neither resizes the views nor calls
  // on_changed.
  if (level == level_) return;
  level_ = level;
  for (View& view : views_) Apply(view);
  if (on_changed) on_changed(level_);
}

// A column the user sized since the last zoom keeps that size, in proportion.
void ViewZoom::Apply(View& view) const {
  view.widget->setFont(ScaledFont(view.font, level_));
  if (auto* grid = qobject_cast<StringGrid*>(view.widget)) {
    grid->SetDefaultRowHeight(Scaled(view.row_height, level_));
    const int columns = std::min(grid->ColCount(), static_cast<int>(view.widths.size()));
    for (int col = 0; col < columns; ++col) {
      const auto index = static_cast<std::size_t>(col);
      const int now = grid->ColWidth(col);
      // A width other than the one last set was changed since, so it is turned back into a
      // designed width. A column of 100 shown as 120 at level 2 and dragged to 180 becomes 150,
      // and level 3 then shows 195.
      if (now != view.set_widths[index]) {
        view.widths[index] = static_cast<int>(std::lround(now / Scale(view.level_set)));
      }
      view.set_widths[index] = Scaled(view.widths[index], level_);
      grid->SetColWidth(col, view.set_widths[index]);
    }
  } else if (auto* list = qobject_cast<LineList*>(view.widget)) {
    list->SetItemHeight(Scaled(view.row_height, level_));
  }
  // Set only after the loop, which needs the level the present widths were made at.
  view.level_set = level_;
}

bool ViewZoom::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const std::optional<int> step = ZoomStep(static_cast<const QKeyEvent&>(*event));
  if (!step) return false;
  SetLevel(*step == 0 ? 0 : level_ + *step);
  // The view sees the key too, as it sees every key: a grid's copy counts
  // the keys pressed in it.
  return false;
}

}  // namespace ui
