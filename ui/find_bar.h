// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <memory>
#include <vector>

#include "ui/find_target.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// The small bar at the bottom left of a window that Control+F in one of its
// grids or lists opens: a text field, "Next", "Previous" and a "not found"
// note. Enter or F3 finds the next entry holding the text, Shift+Enter or
// Shift+F3 the previous one, going round at either end; Escape closes the
// bar and gives the focus back to the view it searches. Keys typed in the
// bar never reach the views, so a grid's copy keys see only their own.
class FindBar : public QFrame {
  Q_OBJECT

 public:
  explicit FindBar(QWidget& window);
  ~FindBar() override;

  // Control+F in the target's view opens the bar on that view.
  void Attach(std::unique_ptr<FindTarget> target);

  // Opens the bar on the target searching `view`, as Control+F there does.
  void OpenOn(QWidget& view);

  void FindNext();
  void FindPrevious();
  void Close();

  QLineEdit* const Text;
  QPushButton* const NextButton;
  QPushButton* const PreviousButton;
  QLabel* const NotFound;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Open(FindTarget& target);
  void Find(bool forward);
  void PlaceInWindow();

  QWidget& window_;
  std::vector<std::unique_ptr<FindTarget>> targets_;
  FindTarget* searched_ = nullptr;
};

}  // namespace ui
