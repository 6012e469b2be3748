// SPDX-License-Identifier: MIT
#include "grid_copy/grid_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "files/codepage.h"
#include "files/message_text.h"
#include "ui/padded_text.h"

namespace grid_copy {

namespace {
using ui::PaddedWriter;
using ui::PrefixOf;
using ui::TrimBlanks;

constexpr int kCKey = 67;

// Every column as wide as its longest text in the whole grid, heading rows
// and hidden columns included, plus one blank.
std::vector<std::size_t> ColumnWidths(const ui::StringGrid& grid) {
  std::vector<std::size_t> widths(std::max(grid.ColCount(), 0), 0);
  for (std::size_t col = 0; col < widths.size(); ++col) {
    widths[col] = grid.ColumnChars(static_cast<int>(col)) + 1;
  }
  return widths;
}

// Markup is escaped, and control characters (C0, DEL and the C1 range, two
// bytes in UTF-8) are written out as every message writes them: a NUL or an
// ESC is not valid HTML and would reach the program the block is pasted in.
void AppendEscaped(QByteArray& html, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      html.append("\\x").append(
          QByteArray::number(static_cast<unsigned char>(text[i + 1]), 16).toUpper());
      ++i;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      html.append(QByteArray::fromStdString(files::Printable(text.substr(i, 1))));
      continue;
    }
    switch (c) {
      case '&':
        html.append("&amp;");
        break;
      case '<':
        html.append("&lt;");
        break;
      case '>':
        html.append("&gt;");
        break;
      case '"':
        html.append("&quot;");
        break;
      default:
        html.append(c);
    }
  }
}

// The block as an HTML table, one row per grid row and one cell per column,
// so a paste into a spreadsheet gives one cell per grid cell. The cells are
// cut back out of the plain text by their columns' widths: no column is
// narrower than its longest text, so nothing was cut off there. Counting
// characters rather than looking for line ends keeps a cell that holds a
// line break in its own cell.
QByteArray HtmlTable(const QByteArray& text, const std::vector<std::size_t>& widths) {
  // Blanks inside a cell are part of its text, as in the plain form.
  QByteArray html =
      "<html><head><meta charset=\"utf-8\"><style>td { white-space: pre; }</style></head>"
      "<body><table>\n";
  const std::string_view block(text.constData(), static_cast<std::size_t>(text.size()));
  std::size_t pos = 0;
  while (pos < block.size()) {
    html.append("<tr>");
    for (const std::size_t width : widths) {
      const std::size_t bytes = PrefixOf(block.substr(pos), width).first;
      html.append("<td>");
      AppendEscaped(html, TrimBlanks(block.substr(pos, bytes)));
      html.append("</td>");
      pos += bytes;
    }
    pos += 1;  // the line break
    html.append("</tr>\n");
  }
  html.append("</table></body></html>");
  return html;
}

// The copied block as plain text, and as an HTML table made only when a
// program asks for it: most pastes want the plain text, and the HTML form
// of a block of a million rows would double what the clipboard holds.
class BlockMimeData : public QMimeData {
 public:
  BlockMimeData(QByteArray text, std::vector<std::size_t> widths)
      : text_(std::move(text)), widths_(std::move(widths)) {}

  QStringList formats() const override { return {kPlainText, kHtml}; }

 protected:
  QVariant retrieveData(const QString& mime_type, QMetaType type) const override {
    if (mime_type == kPlainText) return text_;
    if (mime_type == kHtml) return HtmlTable(text_, widths_);
    return QMimeData::retrieveData(mime_type, type);
  }

 private:
  static inline const QString kPlainText = QStringLiteral("text/plain");
  static inline const QString kHtml = QStringLiteral("text/html");
  QByteArray text_;
  // Of the block's columns, left to right.
  std::vector<std::size_t> widths_;
};
}  // namespace

std::string PadCell(std::string_view text, std::size_t width) {
  std::string padded;
  PaddedWriter<std::string>(padded).Padded(text, width, false);
  return padded;
}

namespace {
// Into a std::string for BlockText, or straight into the clipboard's bytes,
// which saves a copy of a block of hundreds of megabytes. Returns the widths
// of the block's columns, left to right.
// `headings` puts the grid's heading rows, over the block's columns, above
// the block.
template <typename Text>
std::vector<std::size_t> WriteBlock(Text& text, const ui::StringGrid& grid,
                                    const ui::GridRect& block, bool headings = false) {
  const std::vector<std::size_t> widths = ColumnWidths(grid);
  const int left = std::max(block.left, 0);
  const int right = std::min(block.right, grid.ColCount() - 1);
  std::size_t line_chars = 1;
  for (int col = left; col <= right; ++col) line_chars += widths[col];
  PaddedWriter<Text> writer(text);
  const int heading_rows = headings ? std::min(grid.FixedRows(), block.top) : 0;
  // Lines of ASCII, nearly all, fill exactly this.
  if (block.bottom >= block.top) {
    writer.Expect(line_chars *
                  static_cast<std::size_t>(block.bottom - block.top + 1 + heading_rows));
  }
  const auto write_row = [&](int row) {
    const std::span<const std::string_view> cells = grid.RowCells(row);
    const bool ascii = files::IsAscii(cells);
    for (int col = left; col <= right; ++col) {
      const auto index = static_cast<std::size_t>(col);
      writer.Padded(index < cells.size() ? cells[index] : std::string_view(), widths[index], ascii);
    }
    writer.Append("\n");
  };
  if (block.bottom >= block.top) {
    for (int row = 0; row < heading_rows; ++row) write_row(row);
  }
  for (int row = block.top; row <= block.bottom; ++row) write_row(row);
  if (left > right) return {};
  return {widths.begin() + left, widths.begin() + right + 1};
}

}  // namespace

std::string BlockText(const ui::StringGrid& grid, const ui::GridRect& block) {
  std::string text;
  WriteBlock(text, grid, block);
  return text;
}

std::string BlockTextWithHeadings(const ui::StringGrid& grid, const ui::GridRect& block) {
  std::string text;
  WriteBlock(text, grid, block, true);
  return text;
}

void PutBlockOnClipboard(const ui::StringGrid& grid, const ui::GridRect& block, bool headings) {
  QByteArray text;
  std::vector<std::size_t> widths = WriteBlock(text, grid, block, headings);
  QApplication::clipboard()->setMimeData(new BlockMimeData(std::move(text), std::move(widths)));
}

// The block goes to the clipboard as plain text and as an HTML table. Both
// are written here rather than read back from the scratch editor's document,
// which for a block of a million rows would take minutes and gigabytes; the
// editor is emptied on every key, as it always was.
void GridCopy::CopyGridSelection(int key, ui::StringGrid& grid) {
  rich_edit_.clear();
  if (last_grid_key_ == ui::vk::kControl && key == kCKey) {
    PutBlockOnClipboard(grid, grid.Selection(), false);
  }
  last_grid_key_ = key;
}

void GridCopy::Copy(const ui::StringGrid& grid) {
  PutBlockOnClipboard(grid, grid.Selection(), false);
}

void GridCopy::CopyWithHeadings(const ui::StringGrid& grid) {
  PutBlockOnClipboard(grid, grid.Selection(), true);
}

void GridCopy::CopyWithHeadingsKey(const ui::StringGrid& grid) {
  rich_edit_.clear();
  PutBlockOnClipboard(grid, grid.Selection(), true);
  last_grid_key_ = kCKey;
}

}  // namespace grid_copy
