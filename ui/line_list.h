// SPDX-License-Identifier: MIT
#pragma once

#include <QListView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class LineListModel;

// Eight bytes a line: a million lines add eight megabytes to their text.
struct LinePiece {
  std::uint64_t begin : 40;
  std::uint64_t size : 22;
  // From the host text the list shares, not its own buffer.
  std::uint64_t host : 1;
  std::uint64_t blank_first : 1;
};
static_assert(sizeof(LinePiece) == 8);

// Lines that are pieces of one host text, gathered where no list is at hand
// (off the window's thread, while a file is read) and handed to a list
// whole by LineList::AddHostLines.
class HostLines {
 public:
  explicit HostLines(std::shared_ptr<const std::string> text = {});
  // As LineList::AddHostLine; `blank_first` shows the first character as a blank.
  void Add(std::size_t begin, std::size_t size, bool blank_first);
  std::size_t Count() const { return pieces_.size(); }

 private:
  friend class LineListModel;
  std::shared_ptr<const std::string> text_;
  std::vector<LinePiece> pieces_;
  std::size_t longest_chars_ = 0;
};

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
  // Appends every line of `lines`, in one insertion; its text must be the
  // one this list's host lines share.
  void AddHostLines(HostLines lines);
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
