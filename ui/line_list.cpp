// SPDX-License-Identifier: MIT
#include "ui/line_list.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "files/codepage.h"
#include "ui/current_item_frame.h"

namespace ui {

// One buffer holds every line end to end; a line is found by the offset where
// the next one starts.
class LineListModel : public QAbstractListModel {
 public:
  explicit LineListModel(LineList& view) : QAbstractListModel(&view), view_(view) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) {
      const std::string_view line = LineAt(index.row());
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
    text_.append(utf8);
    ends_.push_back(text_.size());
    longest_chars_ = std::max(longest_chars_, files::Utf8Length(utf8));
    if (batches_ == 0) Show();
  }

  void Clear() {
    beginResetModel();
    text_.clear();
    ends_.clear();
    shown_ = 0;
    longest_chars_ = 0;
    endResetModel();
  }

  void BeginBatch() { ++batches_; }
  void EndBatch() {
    if (--batches_ == 0) Show();
  }

  std::size_t Count() const { return ends_.size(); }

  std::string_view LineAt(int row) const {
    const auto index = static_cast<std::size_t>(row);
    const std::size_t end = ends_.at(index);
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, end - begin);
  }

  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int pixels) {
    item_height_ = pixels;
    if (shown_ > 0) emit dataChanged(index(0), index(rowCount({}) - 1), {Qt::SizeHintRole});
  }

 private:
  // The lists show fixed-pitch text, so the longest line is the one with the
  // most characters; measuring every line would cost a font lookup each.
  int LongestWidth() const {
    const QFontMetrics metrics(view_.font());
    return metrics.horizontalAdvance(QLatin1Char('M')) * static_cast<int>(longest_chars_) +
           2 * metrics.horizontalAdvance(QLatin1Char(' '));
  }

  void Show() {
    if (shown_ == ends_.size()) return;
    beginInsertRows(QModelIndex(), static_cast<int>(shown_), static_cast<int>(ends_.size()) - 1);
    shown_ = ends_.size();
    endInsertRows();
  }

  LineList& view_;
  std::size_t shown_ = 0;
  int batches_ = 0;
  std::string text_;
  std::vector<std::size_t> ends_;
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
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new CurrentItemFrame(this));
}

LineList::~LineList() = default;

void LineList::AddLine(std::string_view utf8) {
  model_->Append(utf8);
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
  return std::string(model_->LineAt(index));
}

int LineList::ItemHeight() const {
  return model_->ItemHeight();
}

void LineList::SetItemHeight(int pixels) {
  model_->SetItemHeight(pixels);
}

}  // namespace ui
