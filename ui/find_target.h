// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace ui {

class LineList;
class StringGrid;

// Whether a text holds what the user typed, letters compared without case.
class TextMatcher {
 public:
  explicit TextMatcher(QString wanted);

  bool Matches(std::string_view utf8) const;
  // Where `text` holds it first, or -1.
  qsizetype IndexIn(const QString& text) const;
  qsizetype Length() const { return wanted_.size(); }

 private:
  QString wanted_;
  // Plain ASCII is looked for in the UTF-8 bytes themselves: no byte of a
  // longer character is ever an ASCII letter, and a grid of a million rows
  // is searched without making a string per cell.
  std::string ascii_lower_;
  bool ascii_ = false;
};

// What the find bar searches: a view's entries (a grid's cells row by row,
// a list's lines), one after another.
class FindTarget {
 public:
  virtual ~FindTarget() = default;

  // The view the search stands in: the focus goes back to it when the bar
  // closes.
  virtual QWidget* View() const = 0;
  // Every view in which Control+F opens the bar on this target.
  virtual std::vector<QWidget*> Views() const { return {View()}; }
  // Called before each search: the view may have changed since the last.
  virtual void BeginSearch() = 0;
  virtual std::int64_t Count() const = 0;
  // The entry the user stands on, if any; a search starts after it.
  virtual std::optional<std::int64_t> Current() const = 0;
  // The entry a search starts after (forward) or before: the current one,
  // else just before the first entry or just past the last.
  virtual std::int64_t SearchFrom(bool forward) const;
  virtual bool Holds(std::int64_t entry, const TextMatcher& matcher) = 0;
  // Selects the entry (the text found, where the view selects text) and
  // scrolls it into view.
  virtual void Show(std::int64_t entry, const TextMatcher& matcher) = 0;
};

// The grid's cells that can be selected and are shown: heading cells and
// hidden columns are left out.
std::unique_ptr<FindTarget> GridFindTarget(StringGrid& grid);
std::unique_ptr<FindTarget> ListFindTarget(LineList& list);
// A memo's lines.
std::unique_ptr<FindTarget> MemoFindTarget(QPlainTextEdit& memo);

// One page of a tab widget and what is searched on it.
struct FindPage {
  QWidget* page = nullptr;
  std::unique_ptr<FindTarget> target;
  // Searched only while its page is in front.
  bool only_in_front = false;
};

// The pages of `tabs` searched as one text, in the order given: a search
// starts where the user stands on the page in front, goes on through the
// following pages and round to the first, and brings the page that holds
// the next match to the front.
std::unique_ptr<FindTarget> PagedFindTarget(QTabWidget& tabs, std::vector<FindPage> pages);

}  // namespace ui
