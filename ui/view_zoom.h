// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace ui {

class LineList;
class StringGrid;

// Control+plus, Control+minus and Control+0 in any grid or list of a window
// make the text of all of them larger, smaller, and again as designed. Row
// heights and column widths grow with the text, so nothing is cut that was
// not; a column hidden by a width of 0 stays hidden. The keys still reach
// the view, as every key does.
class ViewZoom : public QObject {
 public:
  static constexpr int kSmallest = -4;
  static constexpr int kLargest = 10;

  ViewZoom() = default;

  void Add(StringGrid& grid);
  void Add(LineList& list);
  void Add(QPlainTextEdit& memo);

  // 0 as designed; each step is a tenth of the designed size.
  int Level() const { return level_; }
  // Kept within kSmallest and kLargest.
  void SetLevel(int level);
  static double Scale(int level) { return 1.0 + level / 10.0; }

  // Called after every change of level.
  std::function<void(int level)> on_changed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct View {
    QWidget* widget;
    QFont font;
    // Designed sizes, and what this zoom last set, for grids and lists.
    int row_height = 0;
    std::vector<int> widths;
    std::vector<int> set_widths;
    int level_set = 0;
  };
  void Track(QWidget& widget, View view);
  void Apply(View& view) const;

  std::vector<View> views_;
  int level_ = 0;
};

// The step Control with `key` asks for: +1, -1, or 0 for "as designed";
// nothing for other keys.
std::optional<int> ZoomStep(const QKeyEvent& key);

}  // namespace ui
