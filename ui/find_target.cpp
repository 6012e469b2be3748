// SPDX-License-Identifier: MIT
#include "ui/find_target.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <span>
#include <vector>

#include "ui/line_list.h"
#include "ui/string_grid.h"

namespace ui {

namespace {
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

class GridTarget : public FindTarget {
 public:
  explicit GridTarget(StringGrid& grid) : grid_(grid) {}

  QWidget* View() const override { return &grid_; }

  void BeginSearch() override {
    columns_.clear();
    for (int col = grid_.FixedCols(); col < grid_.ColCount(); ++col) {
      if (grid_.ColWidth(col) > 0) columns_.push_back(col);
    }
    cells_row_ = -1;
  }

  std::int64_t Count() const override {
    return static_cast<std::int64_t>(std::max(0, grid_.RowCount() - grid_.FixedRows())) *
           static_cast<std::int64_t>(columns_.size());
  }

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
    return matcher.Matches(list_.Line(static_cast<int>(entry)));
  }

  void Show(std::int64_t entry, const TextMatcher&) override {
    const QModelIndex index = list_.model()->index(static_cast<int>(entry), 0);
    list_.setCurrentIndex(index);
    list_.scrollTo(index);
  }

 private:
  LineList& list_;
};

class MemoTarget : public FindTarget {
 public:
  explicit MemoTarget(QPlainTextEdit& memo) : memo_(memo) {}

  QWidget* View() const override { return &memo_; }
  void BeginSearch() override {}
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
}  // namespace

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

}  // namespace ui
