// SPDX-License-Identifier: MIT
#pragma once

#include <QListView>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class LineListModel;

// A read-only list of text lines, meant for hundreds of thousands of them:
// the lines are packed into one growing buffer, with no item object per line,
// and every line has the same height.
class LineList : public QListView {
  Q_OBJECT

 public:
  explicit LineList(QWidget* parent = nullptr);
  ~LineList() override;

  // Appends one line of UTF-8 text.
  void AddLine(std::string_view utf8);
  // Appends `size` bytes of `text`, from `begin`, as one line: a text in the
  // host's code page that every line of it shares, decoded only when shown,
  // so a result of a million lines costs little more than its file. Every
  // such line of a list comes from the same text. With kBlank the line's
  // first character shows as a blank (a page break's form feed).
  enum class FirstChar { kAsIs, kBlank };
  void AddHostLine(const std::shared_ptr<const std::string>& text, std::size_t begin,
                   std::size_t size, FirstChar first = FirstChar::kAsIs);
  // Removes every line.
  void Clear();

  // While one lives, lines added reach the view in one insertion when it
  // ends, as with the host's BeginUpdate and EndUpdate: told of thirty
  // thousand lines one by one, a view spends longer on that than on them.
  class Batch {
   public:
    explicit Batch(LineList& list);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LineList& list_;
  };
  int Count() const;
  std::string Line(int index) const;
  // The same text, in `scratch` where it must be decoded, so a walk over
  // every line reuses one buffer; valid until the next call with `scratch`,
  // a line added or the list cleared.
  std::string_view LineText(int index, std::string& scratch) const;

  int ItemHeight() const;
  void SetItemHeight(int pixels);

  // The selected lines (or the current one), each but a single one followed
  // by a line break.
  std::string SelectedText() const;
  // Puts SelectedText on the clipboard; Control+C does the same.
  void CopySelection() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  LineListModel* model_;
};

}  // namespace ui
