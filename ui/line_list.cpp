// SPDX-License-Identifier: MIT
#include "ui/line_list.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "files/codepage.h"
#include "ui/current_item_frame.h"

namespace ui {

namespace {
constexpr std::uint64_t kMostBytes = std::uint64_t{1} << 40;
constexpr std::uint64_t kLongestLine = std::uint64_t{1} << 22;

void RequireFits(std::uint64_t begin, std::uint64_t size) {
  if (size >= kLongestLine || begin + size >= kMostBytes) {
    throw std::length_error("a line list holds lines of up to 4 MiB and 1 TiB in all");
  }
}

void RequireWithin(const std::string& text, std::size_t begin, std::size_t size) {
  if (begin > text.size() || size > text.size() - begin) {
    throw std::out_of_range("a host line beyond its text");
  }
  RequireFits(begin, size);
}
}  // namespace

HostLines::HostLines(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}

void HostLines::Add(std::size_t begin, std::size_t size, bool blank_first) {
  if (text_ == nullptr) throw std::invalid_argument("host lines need their text");
  RequireWithin(*text_, begin, size);
  pieces_.push_back(LinePiece{begin, size, 1, blank_first ? 1U : 0U});
  // One byte is one character in the host's code pages.
  longest_chars_ = std::max(longest_chars_, size);
}

// A line is a piece of one of two buffers: the UTF-8 lines added one by one,
// end to end, or the host text the list shares with its file's reader.
class LineListModel : public QAbstractListModel {
 public:
  explicit LineListModel(LineList& view) : QAbstractListModel(&view), view_(view) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) {
      const std::string line = LineAt(index.row());
      return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    // Every line reports the size of the longest one: with uniform item sizes
    // the view asks only once, and the horizontal scroll bar then reaches the
    // end of every line.
    if (role == Qt::SizeHintRole) return QSize(LongestWidth(), item_height_);
    return {};
  }

  // Lines past those shown are kept out of the view until Show, so the
  // view never sees a row it was not told of.
  void Append(std::string_view utf8) {
    RequireFits(own_.size(), utf8.size());
    pieces_.push_back(LinePiece{own_.size(), utf8.size(), 0, 0});
    own_.append(utf8);
    longest_chars_ = std::max(longest_chars_, files::Utf8Length(utf8));
    if (batches_ == 0) Show();
  }

  void AppendHost(const std::shared_ptr<const std::string>& text, std::size_t begin,
                  std::size_t size, LineList::FirstChar first) {
    ShareHost(text);
    RequireWithin(*host_, begin, size);
    pieces_.push_back(LinePiece{begin, size, 1, first == LineList::FirstChar::kBlank ? 1U : 0U});
    // One byte is one character in the host's code pages.
    longest_chars_ = std::max(longest_chars_, size);
    if (batches_ == 0) Show();
  }

  // A list that holds no line yet takes the pieces as they are: a million
  // lines reach it without a copy.
  void AppendHostLines(HostLines lines) {
    if (lines.pieces_.empty()) return;
    ShareHost(lines.text_);
    if (pieces_.empty()) {
      pieces_ = std::move(lines.pieces_);
    } else {
      pieces_.insert(pieces_.end(), lines.pieces_.begin(), lines.pieces_.end());
    }
    longest_chars_ = std::max(longest_chars_, lines.longest_chars_);
    if (batches_ == 0) Show();
  }

  void Clear() {
    beginResetModel();
    own_.clear();
    host_.reset();
    pieces_.clear();
    shown_ = 0;
    longest_chars_ = 0;
    endResetModel();
  }

  void BeginBatch() { ++batches_; }
  void EndBatch() {
    if (--batches_ == 0) Show();
  }

  std::size_t Count() const { return pieces_.size(); }

  std::string LineAt(int row) const {
    const LinePiece piece = pieces_.at(static_cast<std::size_t>(row));
    if (piece.host == 0) return own_.substr(piece.begin, piece.size);
    std::string line =
        files::DecodeToUtf8(std::string_view(*host_).substr(piece.begin, piece.size));
    if (piece.blank_first != 0 && !line.empty()) line.front() = ' ';
    return line;
  }

  std::string_view LineText(int row, std::string& scratch) const {
    const LinePiece piece = pieces_.at(static_cast<std::size_t>(row));
    if (piece.host == 0) return std::string_view(own_).substr(piece.begin, piece.size);
    scratch.clear();
    files::AppendDecoded(scratch, std::string_view(*host_).substr(piece.begin, piece.size));
    if (piece.blank_first != 0 && !scratch.empty()) scratch.front() = ' ';
    return scratch;
  }

  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int pixels) {
    item_height_ = pixels;
    if (shown_ > 0) emit dataChanged(index(0), index(rowCount({}) - 1), {Qt::SizeHintRole});
  }

 private:
  void ShareHost(const std::shared_ptr<const std::string>& text) {
    if (host_ == text) return;
    if (host_ != nullptr) throw std::invalid_argument("a list's host lines share one text");
    host_ = text;
  }

  // The lists show fixed-pitch text, so the longest line is the one with the
  // most characters; measuring every line would cost a font lookup each.
  int LongestWidth() const {
    const QFontMetrics metrics(view_.font());
    return metrics.horizontalAdvance(QLatin1Char('M')) * static_cast<int>(longest_chars_) +
           2 * metrics.horizontalAdvance(QLatin1Char(' '));
  }

  void Show() {
    if (shown_ == pieces_.size()) return;
    beginInsertRows(QModelIndex(), static_cast<int>(shown_), static_cast<int>(pieces_.size()) - 1);
    shown_ = pieces_.size();
    endInsertRows();
  }

  LineList& view_;
  std::size_t shown_ = 0;
  int batches_ = 0;
  std::string own_;
  std::shared_ptr<const std::string> host_;
  std::vector<LinePiece> pieces_;
  std::size_t longest_chars_ = 0;
  int item_height_ = 13;
};

LineList::LineList(QWidget* parent) : QListView(parent), model_(new LineListModel(*this)) {
  setModel(model_);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lines are cut at the edge, as on the host's list boxes, not shortened
  // with an ellipsis that would hide their last characters.
  setTextElideMode(Qt::ElideNone);
  // Shift with the arrows or a click marks a run of lines, as in a pager.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new CurrentItemFrame(this));
}

LineList::~LineList() = default;

void LineList::AddLine(std::string_view utf8) {
  model_->Append(utf8);
}

void LineList::AddHostLine(const std::shared_ptr<const std::string>& text, std::size_t begin,
                           std::size_t size, FirstChar first) {
  model_->AppendHost(text, begin, size, first);
}

void LineList::AddHostLines(HostLines lines) {
  model_->AppendHostLines(std::move(lines));
}

void LineList::Clear() {
  model_->Clear();
}

int LineList::Count() const {
  return static_cast<int>(model_->Count());
}

LineList::Batch::Batch(LineList& list) : list_(list) {
  list_.model_->BeginBatch();
}

LineList::Batch::~Batch() {
  list_.model_->EndBatch();
}

std::string LineList::Line(int index) const {
  return model_->LineAt(index);
}

std::string_view LineList::LineText(int index, std::string& scratch) const {
  return model_->LineText(index, scratch);
}

std::string LineList::SelectedText() const {
  int first = -1;
  int last = -1;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    first = first < 0 ? range.top() : std::min(first, range.top());
    last = std::max(last, range.bottom());
  }
  if (first < 0) {
    if (!currentIndex().isValid()) return {};
    first = last = currentIndex().row();
  }
  std::string text;
  for (int row = first; row <= last; ++row) {
    text.append(model_->LineAt(row));
    if (last > first) text.push_back('\n');
  }
  return text;
}

void LineList::CopySelection() const {
  const std::string text = SelectedText();
  QApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The view's own copy takes the current line alone.
void LineList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

int LineList::ItemHeight() const {
  return model_->ItemHeight();
}

void LineList::SetItemHeight(int pixels) {
  model_->SetItemHeight(pixels);
}

}  // namespace ui
