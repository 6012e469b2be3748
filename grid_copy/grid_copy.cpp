#include "grid_copy/grid_copy.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "platform/codepage.h"

namespace grid_copy {

int LastGridKey = 0;

namespace {
constexpr int kCKey = 67;

// Every column as wide as its longest text in the whole grid, heading rows
// and hidden columns included, plus one blank.
std::vector<std::size_t> ColumnWidths(const platform::StringGrid& grid) {
  std::vector<std::size_t> widths(std::max(grid.ColCount(), 0), 0);
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < grid.ColCount(); ++col) {
      widths[col] = std::max(widths[col], platform::Utf8Length(grid.CellView(col, row)));
    }
  }
  for (auto& width : widths) ++width;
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
}  // namespace

std::string PadCell(std::string_view text, std::size_t width) {
  const auto [bytes, chars] = PrefixOf(text, width);
  std::string padded(text.substr(0, bytes));
  padded.append(width - chars, ' ');
  return padded;
}

std::string BlockText(const platform::StringGrid& grid, const platform::GridRect& block) {
  const std::vector<std::size_t> widths = ColumnWidths(grid);
  std::string text;
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int col = block.left; col <= block.right; ++col) {
      if (col < 0 || col >= grid.ColCount()) continue;
      text += PadCell(grid.CellView(col, row), widths[col]);
    }
    text += '\n';
  }
  return text;
}

void CopyGridSelection(QTextEdit& rich_edit, int key, platform::StringGrid& grid) {
  rich_edit.clear();
  if (LastGridKey == platform::vk::kControl && key == kCKey) {
    const QString block = QString::fromStdString(BlockText(grid, grid.Selection()));
    // The scratch editor renders the block in its own font, which gives the
    // rich-text form beside the plain text; the grid keeps the focus.
    rich_edit.setPlainText(block);
    auto* data = new QMimeData;
    data->setText(block);
    data->setHtml(rich_edit.document()->toHtml());
    QApplication::clipboard()->setMimeData(data);
  }
  LastGridKey = key;
}

}  // namespace grid_copy
