// SPDX-License-Identifier: MIT
#include "ui/find_target.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "ui/line_list.h"
#include "ui/string_grid.h"

namespace ui {

namespace {
// Turns grids, lists, memos and tabbed pages into numbered entries that one search loop can walk,
// and compares their texts with what is wanted. BeginSearch comes first, because the grid and the
// paged target work out there which columns or pages take part, and their Count, Current, Holds
// and Show rely on it. The paged target strings the entries of its inner targets together and
// passes each call on with the number shifted to that page. TextMatcher does the comparing for all
// of them.
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

class GridTarget : public FindTarget {
 public:
  explicit GridTarget(StringGrid& grid) : grid_(grid) {}

  QWidget* View() const override { return &grid_; }

  // The columns are gathered afresh, as widths may have changed, and in rising order, which the
  // binary search in Current needs.
  void BeginSearch() override {
    columns_.clear();
    for (int col = grid_.FixedCols(); col < grid_.ColCount(); ++col) {
      if (grid_.ColWidth(col) > 0) columns_.push_back(col);
    }
    // No row has this number, so the first Holds reads its row anew instead of using cells kept
    // from an earlier search.
    cells_row_ = -1;
  }

  std::int64_t Count() const override {
    return static_cast<std::int64_t>(std::max(0, grid_.RowCount() - grid_.FixedRows())) *
           static_cast<std::int64_t>(columns_.size());
  }

  // Turns the current cell into an entry number. The model counts without the fixed columns,
  // columns_ with them, hence the shift. A column that is not searched takes the place of the next
  // searched one, or of the last: with columns 1, 3 and 4, a current cell in column 2 and model
  // row 2 gives 2 * 3 + 1 = 7.
  std::optional<std::int64_t> Current() const override {
    const QModelIndex current = grid_.currentIndex();
    if (!current.isValid() || columns_.empty()) return std::nullopt;
    const int col = current.column() + grid_.FixedCols();
    const auto at = std::lower_bound(columns_.begin(), columns_.end(), col);
    const auto position = std::min<std::int64_t>(at - columns_.begin(),
                                                 static_cast<std::int64_t>(columns_.size()) - 1);
    return static_cast<std::int64_t>(current.row()) * static_cast<std::int64_t>(columns_.size()) +
           position;
  }

  bool Holds(std::int64_t entry, const TextMatcher& matcher) override {
    const auto [col, row] = CellOf(entry);
    // One read of a row serves all its cells.
    if (row != cells_row_) {
      cells_ = grid_.RowCells(row);
      cells_row_ = row;
    }
    const auto index = static_cast<std::size_t>(col);
    // A row may hold fewer cells than the grid has columns; a cell it lacks matches nothing.
    return index < cells_.size() && matcher.Matches(cells_[index]);
  }

  void Show(std::int64_t entry, const TextMatcher&) override {
    const auto [col, row] = CellOf(entry);
    // Through the view, so the found cell is also where Shift with an
    // arrow key starts a block from.
    const QModelIndex index =
        grid_.model()->index(row - grid_.FixedRows(), col - grid_.FixedCols());
    grid_.setCurrentIndex(index);
    grid_.scrollTo(index);
  }

 private:
  // The reverse of Current's sum, in grid coordinates: with columns 1, 3 and 4 and one fixed row,
  // entry 7 is column 3 (7 % 3 = 1) and row 7 / 3 + 1 = 3. There must be a searched column, which
  // holds for any entry below Count.
  std::pair<int, int> CellOf(std::int64_t entry) const {
    const auto columns = static_cast<std::int64_t>(columns_.size());
    return {columns_[static_cast<std::size_t>(entry % columns)],
            static_cast<int>(entry / columns) + grid_.FixedRows()};
  }

  StringGrid& grid_;
  std::vector<int> columns_;
  int cells_row_ = -1;
  std::span<const std::string_view> cells_;
};

class ListTarget : public FindTarget {
 public:
  explicit ListTarget(LineList& list) : list_(list) {}

  QWidget* View() const override { return &list_; }
  void BeginSearch() override {}
  std::int64_t Count() const override { return list_.Count(); }

  std::optional<std::int64_t> Current() const override {
    const QModelIndex current = list_.currentIndex();
    if (!current.isValid()) return std::nullopt;
    return current.row();
  }

  bool Holds(std::int64_t entry, const TextMatcher& matcher) override {
    return matcher.Matches(list_.LineText(static_cast<int>(entry), scratch_));
  }

  void Show(std::int64_t entry, const TextMatcher&) override {
    const QModelIndex index = list_.model()->index(static_cast<int>(entry), 0);
    list_.setCurrentIndex(index);
    list_.scrollTo(index);
  }

 private:
  LineList& list_;
  std::string scratch_;
};

class MemoTarget : public FindTarget {
 public:
  explicit MemoTarget(QPlainTextEdit& memo) : memo_(memo) {}

  QWidget* View() const override { return &memo_; }
  void BeginSearch() override {}
  // One entry per text block, so a line with several matches is stopped at once only.
  std::int64_t Count() const override { return memo_.document()->blockCount(); }

  // A memo always has a cursor; at the very start it stands on nothing yet.
  std::optional<std::int64_t> Current() const override {
    const QTextCursor cursor = memo_.textCursor();
    if (cursor.position() == 0 && !cursor.hasSelection()) return std::nullopt;
    return cursor.blockNumber();
  }

  bool Holds(std::int64_t entry, const TextMatcher& matcher) override {
    return matcher.IndexIn(Line(entry).text()) >= 0;
  }

  void Show(std::int64_t entry, const TextMatcher& matcher) override {
    const QTextBlock line = Line(entry);
    // The first setPosition moves cursor and anchor together, the second only the cursor, which
    // leaves the match selected: for a line starting at 120 with a match of 3 characters at 7,
    // from 127 to 130.
    QTextCursor cursor(line);
    cursor.setPosition(line.position() + static_cast<int>(matcher.IndexIn(line.text())));
    cursor.setPosition(cursor.position() + static_cast<int>(matcher.Length()),
                       QTextCursor::KeepAnchor);
    memo_.setTextCursor(cursor);
    memo_.ensureCursorVisible();
  }

 private:
  QTextBlock Line(std::int64_t entry) const {
    return memo_.document()->findBlockByNumber(static_cast<int>(entry));
  }

  QPlainTextEdit& memo_;
};

class PagedTarget : public FindTarget {
 public:
  PagedTarget(QTabWidget& tabs, std::vector<FindPage> pages)
      : tabs_(tabs), pages_(std::move(pages)) {}

  QWidget* View() const override {
    const FindPage* front = FrontPage();
    // With another page in front the first one given stands in, so `pages` must not be empty.
    return (front != nullptr ? *front : pages_.front()).target->View();
  }

  std::vector<QWidget*> Views() const override {
    std::vector<QWidget*> views;
    for (const FindPage& page : pages_) {
      for (QWidget* view : page.target->Views()) views.push_back(view);
    }
    return views;
  }

  void BeginSearch() override {
    searched_.clear();
    // starts_ has one element more than searched_, the last being the total: pages of 10, 0 and 5
    // entries give 0, 10, 10, 15.
    starts_.assign(1, 0);
    for (FindPage& page : pages_) {
      const int index = tabs_.indexOf(page.page);
      // indexOf gives -1 for a page that is not in the tab widget.
      if (index < 0 || !tabs_.isTabVisible(index)) continue;
      if (page.only_in_front && tabs_.currentWidget() != page.page) continue;
      // Comes before the page's Count, which for a grid depends on the columns found here.
      page.target->BeginSearch();
      // The pointers stay valid because pages_ is not changed after construction.
      searched_.push_back(&page);
      starts_.push_back(starts_.back() + page.target->Count());
    }
  }

  std::int64_t Count() const override { return starts_.back(); }

  std::optional<std::int64_t> Current() const override {
    const std::optional<std::size_t> front = FrontPart();
    if (!front) return std::nullopt;
    const std::optional<std::int64_t> current = searched_[*front]->target->Current();
    if (!current) return std::nullopt;
    return starts_[*front] + *current;
  }

  // From the page in front, where the user stands on it or at its edge.
  std::int64_t SearchFrom(bool forward) const override {
    const std::optional<std::size_t> front = FrontPart();
    // The front page takes no part, so Current is empty too and the search starts at the outer
    // ends.
    if (!front) return FindTarget::SearchFrom(forward);
    if (const std::optional<std::int64_t> current = Current()) return *current;
    // With starts 0, 10, 15 and the second page in front, forward gives 9, so entry 10 is tried
    // first; backward gives 15, so 14 is.
    return forward ? starts_[*front] - 1 : starts_[*front + 1];
  }

  bool Holds(std::int64_t entry, const TextMatcher& matcher) override {
    const std::size_t part = PartOf(entry);
    return searched_[part]->target->Holds(entry - starts_[part], matcher);
  }

  void Show(std::int64_t entry, const TextMatcher& matcher) override {
    const std::size_t part = PartOf(entry);
    // With the page in front, the next search goes on from the entry shown here.
    tabs_.setCurrentWidget(searched_[part]->page);
    searched_[part]->target->Show(entry - starts_[part], matcher);
  }

 private:
  // Looks through all pages, searched or not, so View has an answer even before the first search;
  // FrontPart looks only through those in the running search.
  const FindPage* FrontPage() const {
    for (const FindPage& page : pages_) {
      if (page.page == tabs_.currentWidget()) return &page;
    }
    return nullptr;
  }

  std::optional<std::size_t> FrontPart() const {
    for (std::size_t part = 0; part < searched_.size(); ++part) {
      if (searched_[part]->page == tabs_.currentWidget()) return part;
    }
    return std::nullopt;
  }

  // Finds the last start not above `entry`, which passes over empty pages: with 0, 10, 10, 15,
  // entry 10 belongs to part 2. `entry` must be at least 0 and below Count.
  std::size_t PartOf(std::int64_t entry) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), entry);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
  }

  QTabWidget& tabs_;
  std::vector<FindPage> pages_;
  // The pages this search runs over, and where each one's entries start.
  std::vector<FindPage*> searched_;
  // The single 0 makes Count give 0 before any search has begun.
  std::vector<std::int64_t> starts_{0};
};
}  // namespace

std::int64_t FindTarget::SearchFrom(bool forward) const {
  const std::optional<std::int64_t> current = Current();
  if (current) return *current;
  return forward ? -1 : Count();
}

// Only the wanted text is lowered ahead; Matches lowers each searched byte as it compares.
TextMatcher::TextMatcher(QString wanted) : wanted_(std::move(wanted)) {
  const QByteArray bytes = wanted_.toUtf8();
  ascii_ = std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii_) {
    for (const char c : bytes) ascii_lower_.push_back(AsciiLower(c));
  }
}

bool TextMatcher::Matches(std::string_view utf8) const {
  if (!ascii_) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
        .contains(wanted_, Qt::CaseInsensitive);
  }
  return std::search(utf8.begin(), utf8.end(), ascii_lower_.begin(), ascii_lower_.end(),
                     [](char a, char b) { return AsciiLower(a) == b; }) != utf8.end();
}

qsizetype TextMatcher::IndexIn(const QString& text) const {
  return text.indexOf(wanted_, 0, Qt::CaseInsensitive);
}

std::unique_ptr<FindTarget> GridFindTarget(StringGrid& grid) {
  return std::make_unique<GridTarget>(grid);
}

std::unique_ptr<FindTarget> ListFindTarget(LineList& list) {
  return std::make_unique<ListTarget>(list);
}

std::unique_ptr<FindTarget> MemoFindTarget(QPlainTextEdit& memo) {
  return std::make_unique<MemoTarget>(memo);
}

std::unique_ptr<FindTarget> PagedFindTarget(QTabWidget& tabs, std::vector<FindPage> pages) {
  return std::make_unique<PagedTarget>(tabs, std::move(pages));
}

}  // namespace ui
