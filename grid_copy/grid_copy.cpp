#include "grid_copy/grid_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "text/codepage.h"

namespace grid_copy {

int LastGridKey = 0;

namespace {
constexpr int kCKey = 67;

// Every column as wide as its longest text in the whole grid, heading rows
// and hidden columns included, plus one blank.
std::vector<std::size_t> ColumnWidths(const platform::StringGrid& grid) {
  std::vector<std::size_t> widths(std::max(grid.ColCount(), 0), 0);
  for (std::size_t col = 0; col < widths.size(); ++col) {
    widths[col] = grid.ColumnChars(static_cast<int>(col)) + 1;
  }
  return widths;
}

// Bytes of the first `count` characters of UTF-8 text (all of it if shorter),
// and how many characters that is.
std::pair<std::size_t, std::size_t> PrefixOf(std::string_view text, std::size_t count) {
  std::size_t chars = 0;
  std::size_t pos = 0;
  while (pos < text.size() && chars < count) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    ++chars;
  }
  return {pos, chars};
}

// Writes through a pointer into room the text is grown to ahead, in whole
// lines, and cut back to what was written at the end: a block of a million
// rows appends tens of millions of cells. Qt's resize leaves the new bytes
// as they are; a string clears them, which only short texts meet.
template <typename Text>
class PaddedWriter {
 public:
  explicit PaddedWriter(Text& out) : out_(out), used_(static_cast<std::size_t>(out.size())) {}
  ~PaddedWriter() { out_.resize(static_cast<decltype(out_.size())>(used_)); }
  PaddedWriter(const PaddedWriter&) = delete;
  PaddedWriter& operator=(const PaddedWriter&) = delete;

  // Room for at least `size` more bytes.
  void Expect(std::size_t size) {
    if (used_ + size <= static_cast<std::size_t>(out_.size())) return;
    out_.resize(static_cast<decltype(out_.size())>(
        std::max(used_ + size, static_cast<std::size_t>(out_.size()) * 2)));
  }

  // A text no longer in bytes than the width fits whole, whatever its
  // characters; only a longer one is walked character by character.
  // `ascii` says that bytes are characters.
  void Padded(std::string_view text, std::size_t width, bool ascii) {
    const auto [bytes, chars] =
        text.size() <= width
            ? std::pair(text.size(), ascii ? text.size() : platform::Utf8Length(text))
            : PrefixOf(text, width);
    Expect(bytes + width - chars);
    char* at = out_.data() + used_;
    if (bytes > 0) std::memcpy(at, text.data(), bytes);
    std::memset(at + bytes, ' ', width - chars);
    used_ += bytes + width - chars;
  }
  void LineEnd() {
    Expect(1);
    out_.data()[used_++] = '\n';
  }

 private:
  Text& out_;
  std::size_t used_;
};

// The block as rich text in the scratch editor's font, so a paste into a
// word processor keeps the columns lined up.
QByteArray RichText(const QByteArray& text, const QFont& font) {
  const QByteArray size = font.pixelSize() > 0 ? QByteArray::number(font.pixelSize()) + "px"
                                               : QByteArray::number(font.pointSizeF()) + "pt";
  QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body><pre style=\"font-family:'" +
                    font.family().toUtf8() + "'; font-size:" + size + ";\">";
  html.reserve(html.size() + text.size() + text.size() / 64 + 32);
  const char* const bytes = text.constData();
  qsizetype run = 0;
  const auto flush_run = [&](qsizetype end) {
    html.append(bytes + run, end - run);
    run = end + 1;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    switch (bytes[i]) {
      case '&':
        flush_run(i);
        html.append("&amp;");
        break;
      case '<':
        flush_run(i);
        html.append("&lt;");
        break;
      case '>':
        flush_run(i);
        html.append("&gt;");
        break;
      default:
        break;
    }
  }
  html.append(bytes + run, text.size() - run);
  html.append("</pre></body></html>");
  return html;
}

// The copied block as plain text, and as rich text made only when a program
// asks for it: most pastes want the plain text, and the rich form of a block
// of a million rows would double what the clipboard holds.
class BlockMimeData : public QMimeData {
 public:
  BlockMimeData(QByteArray text, const QFont& font) : text_(std::move(text)), font_(font) {}

  QStringList formats() const override { return {kPlainText, kHtml}; }

 protected:
  QVariant retrieveData(const QString& mime_type, QMetaType type) const override {
    if (mime_type == kPlainText) return text_;
    if (mime_type == kHtml) return RichText(text_, font_);
    return QMimeData::retrieveData(mime_type, type);
  }

 private:
  static inline const QString kPlainText = QStringLiteral("text/plain");
  static inline const QString kHtml = QStringLiteral("text/html");
  QByteArray text_;
  QFont font_;
};
}  // namespace

std::string PadCell(std::string_view text, std::size_t width) {
  std::string padded;
  PaddedWriter<std::string>(padded).Padded(text, width, false);
  return padded;
}

namespace {
// Into a std::string for BlockText, or straight into the clipboard's bytes,
// which saves a copy of a block of hundreds of megabytes.
template <typename Text>
void WriteBlock(Text& text, const platform::StringGrid& grid, const platform::GridRect& block) {
  const std::vector<std::size_t> widths = ColumnWidths(grid);
  const int left = std::max(block.left, 0);
  const int right = std::min(block.right, grid.ColCount() - 1);
  std::size_t line_chars = 1;
  for (int col = left; col <= right; ++col) line_chars += widths[col];
  PaddedWriter<Text> writer(text);
  // Lines of ASCII, nearly all, fill exactly this.
  if (block.bottom >= block.top) {
    writer.Expect(line_chars * static_cast<std::size_t>(block.bottom - block.top + 1));
  }
  for (int row = block.top; row <= block.bottom; ++row) {
    const std::span<const std::string_view> cells = grid.RowCells(row);
    const bool ascii = platform::IsAscii(cells);
    for (int col = left; col <= right; ++col) {
      const auto index = static_cast<std::size_t>(col);
      writer.Padded(index < cells.size() ? cells[index] : std::string_view(), widths[index],
                    ascii);
    }
    writer.LineEnd();
  }
}

}  // namespace

std::string BlockText(const platform::StringGrid& grid, const platform::GridRect& block) {
  std::string text;
  WriteBlock(text, grid, block);
  return text;
}

// The block goes to the clipboard as plain text and as rich text in the
// scratch editor's font. The rich text is written here rather than read back
// from the editor's document, which for a block of a million rows would take
// minutes and gigabytes; the editor is emptied on every key, as it always was.
void CopyGridSelection(QTextEdit& rich_edit, int key, platform::StringGrid& grid) {
  rich_edit.clear();
  if (LastGridKey == platform::vk::kControl && key == kCKey) {
    QByteArray text;
    WriteBlock(text, grid, grid.Selection());
    QApplication::clipboard()->setMimeData(new BlockMimeData(std::move(text), rich_edit.font()));
  }
  LastGridKey = key;
}

}  // namespace grid_copy
