// SPDX-License-Identifier: MIT
#include "ui/find_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/status_line.h"

namespace ui {

namespace {
// Runs a search bar laid over a window's bottom left corner that works on the FindTarget opened
// last. Control+F in an attached view, caught by the event filter, or a call of OpenOn leads to
// Open, which keeps that target in searched_; the buttons and the keys of the text field then end
// in Find. Find knows a target's contents only as numbered entries and steps round them until one
// matches. A target has to be attached before it can be opened.
constexpr int kMargin = 8;
constexpr int kTextWidth = 180;

bool IsFindKey(const QKeyEvent& key) {
  return key.key() == Qt::Key_F && (key.modifiers() & Qt::ControlModifier) &&
         !(key.modifiers() & (Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier));
}

// The entry `step` places from `from`, going round at the ends.
std::int64_t EntryAfter(std::int64_t from, std::int64_t step, std::int64_t count, bool forward) {
  // The remainder keeps the sign of `moved`, so `count` is added before the second one. With a
  // count of 5, one step back from 0 gives -1 and so 4; from -1 a step forward gives 0, from 5 a
  // step back gives 4. `count` must not be 0.
  const std::int64_t moved = forward ? from + step : from - step;
  return ((moved % count) + count) % count;
}
}  // namespace

FindBar::FindBar(QWidget& window)
    : QFrame(&window),
      Text(new QLineEdit(this)),
      NextButton(new QPushButton(QStringLiteral("Next"), this)),
      PreviousButton(new QPushButton(QStringLiteral("Previous"), this)),
      NotFound(new QLabel(this)),
      window_(window) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  setAutoFillBackground(true);
  Text->setFixedWidth(kTextWidth);
  Text->setClearButtonEnabled(true);
  setAccessibleName(QStringLiteral("Find"));
  Text->setAccessibleName(QStringLiteral("Find"));
  // Wide enough for the note, so the bar keeps its size when it shows.
  NotFound->setMinimumWidth(NotFound->fontMetrics().horizontalAdvance(QStringLiteral("not found")));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(Text);
  row->addWidget(NextButton);
  row->addWidget(PreviousButton);
  row->addWidget(NotFound);
  connect(NextButton, &QPushButton::clicked, this, &FindBar::FindNext);
  connect(PreviousButton, &QPushButton::clicked, this, &FindBar::FindPrevious);
  // textEdited comes only from the user's typing, and an old note says nothing about the new text.
  connect(Text, &QLineEdit::textEdited, NotFound, &QLabel::clear);
  Text->installEventFilter(this);
  window_.installEventFilter(this);
  // An explicit hide keeps the bar from appearing together with its window.
  hide();
}

FindBar::~FindBar() = default;

void FindBar::Attach(std::unique_ptr<FindTarget> target) {
  for (QWidget* view : target->Views()) view->installEventFilter(this);
  // The targets live on the heap, so searched_ stays valid when this vector grows.
  targets_.push_back(std::move(target));
}

void FindBar::OpenOn(QWidget& view) {
  for (const auto& target : targets_) {
    const std::vector<QWidget*> views = target->Views();
    if (std::find(views.begin(), views.end(), &view) != views.end()) {
      view.setFocus(Qt::OtherFocusReason);
      Open(*target);
      return;
    }
  }
}

void FindBar::FindNext() {
  Find(true);
}

void FindBar::FindPrevious() {
  Find(false);
}

void FindBar::Close() {
  hide();
  // searched_ stays set, so FindNext and FindPrevious still work on a closed bar.
  if (searched_ != nullptr) searched_->View()->setFocus(Qt::OtherFocusReason);
}

// The view gets its Control+F as it gets every key, so a grid counts the F
// among its key-downs and a C typed after the bar closes is no copy.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Resize) PlaceInWindow();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (watched != Text) {
    if (!IsFindKey(key)) return false;
    for (const auto& target : targets_) {
      const std::vector<QWidget*> views = target->Views();
      if (std::find(views.begin(), views.end(), watched) != views.end()) Open(*target);
    }
    return false;
  }
  const bool shift = key.modifiers() & Qt::ShiftModifier;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F3:
      Find(!shift);
      // True keeps the key from the line edit; other keys go on to it as usual.
      return true;
    case Qt::Key_Escape:
      Close();
      return true;
    default:
      return false;
  }
}

void FindBar::Open(FindTarget& target) {
  searched_ = &target;
  NotFound->clear();
  PlaceInWindow();
  show();
  raise();
  Text->setFocus(Qt::ShortcutFocusReason);
  Text->selectAll();
}

void FindBar::Find(bool forward) {
  NotFound->clear();
  // An empty text would be found everywhere.
  if (searched_ == nullptr || Text->text().isEmpty()) return;
  const TextMatcher matcher(Text->text());
  // Comes before Count and SearchFrom, which a target may answer from what it gathers here.
  searched_->BeginSearch();
  const std::int64_t count = searched_->Count();
  const std::int64_t from = searched_->SearchFrom(forward);
  // Starts at 1 and runs to `count` inclusive: the entry stood on is tried last, so a sole match
  // is found again. With no entries the loop is skipped, and EntryAfter never divides by 0.
  for (std::int64_t step = 1; step <= count; ++step) {
    const std::int64_t entry = EntryAfter(from, step, count, forward);
    if (searched_->Holds(entry, matcher)) {
      searched_->Show(entry, matcher);
      return;
    }
  }
  NotFound->setText(QStringLiteral("not found"));
}

// Above the window's status line, where it has one, which stays readable.
void FindBar::PlaceInWindow() {
  resize(sizeHint());
  const auto* status = window_.findChild<StatusLine*>(QString(), Qt::FindDirectChildrenOnly);
  const int bottom = status != nullptr ? status->y() : window_.height();
  // With the status line at 580 and a bar 30 high, the top is 580 - 30 - 8 = 542.
  move(kMargin, bottom - height() - kMargin);
}

}  // namespace ui
