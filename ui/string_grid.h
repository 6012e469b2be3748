// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/packed_row.h"
#include "ui/row_store.h"

namespace ui {

class PackedRows;
class StringGridModel;
class FixedCellsHeader;
class FrozenKeyColumn;

// Inclusive cell rectangle in grid coordinates (heading rows counted).
struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const GridRect&) const = default;
};

// Virtual-key codes of the host's platform, as grid key handlers see them.
namespace vk {
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
}  // namespace vk
int VirtualKeyFromQt(int qt_key);

// Room a row's cells are written out into, one per reader: work off the
// window's thread reads the grid through its own.
struct RowRoom {
  ByteRoom text;
  std::vector<std::string_view> cells;
};

// A read-only grid of text cells. Fixed (heading) rows and columns stay in
// view, are drawn in the heading colour and are never selected. Cells hold
// UTF-8 text; each row is packed into one byte string (ui/packed_row.h)
// kept in a RowStore, so a million rows cost their text and no allocation,
// widget or item object per cell.
//
// The rows below the headings may be shown in an order of their own (a
// sort, SetRowOrder). Rows are written in their written order (SetCell,
// SetRow, SetRows: a fill writes the file's order) and read as shown (Cell,
// CellView, RowCells, ReadRow, CutCellText, Selection and the model): a
// copy, a find or an export follows what the user sees.
class StringGrid : public QTableView {
  Q_OBJECT

 public:
  explicit StringGrid(QWidget* parent = nullptr);
  ~StringGrid() override;

  int ColCount() const { return col_count_; }
  void SetColCount(int count);
  int RowCount() const { return row_count_; }
  // Rows past the new count are dropped.
  void SetRowCount(int count);
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int count);
  int FixedCols() const { return fixed_cols_; }
  void SetFixedCols(int count);

  // Cells may be written past RowCount; they show once the count covers them.
  std::string Cell(int col, int row) const;
  // The same text, valid until the next CellView or a write to the grid.
  std::string_view CellView(int col, int row) const;
  // Every cell of a row, cell 0 first, valid until the next RowCells or a
  // write to the grid; cells never written past the last written one are
  // left out. Reading a row this way costs one pass, not one per cell.
  std::span<const std::string_view> RowCells(int row) const;
  // The length in characters of the longest text of `col` in rows 0 to
  // RowCount() - 1. Kept up as rows are written, so a copy of a big grid
  // does not read every cell twice; counted afresh only after a row was
  // rewritten or dropped.
  std::size_t ColumnChars(int col) const;
  void SetCell(int col, int row, std::string_view utf8);
  // Writes a whole row at once, cell 0 first.
  void SetRow(int row, std::span<const std::string_view> cells);
  void SetRow(int row, const std::vector<std::string>& cells);
  // Rows packed elsewhere, written from `first_row` on as SetRow would.
  void SetRows(int first_row, const PackedRows& rows);

  // A shown row's cells read into `room`, cell 0 first: unlike RowCells it
  // touches nothing of the grid's own, so work off the window's thread may
  // read through it while nothing writes to the grid.
  std::span<const std::string_view> ReadRow(int row, RowRoom& room) const;
  // The same for the row written at `row`, whatever the order shown.
  std::span<const std::string_view> ReadWrittenRow(int row, RowRoom& room) const;

  // Shows the rows below the headings in `order`: the row shown at
  // FixedRows() + i is the one written at FixedRows() + order[i]; `order`
  // holds every such row once. The heading of `sort_col` shows an arrow,
  // pointing down when `descending`. The current cell stays on its row,
  // now wherever that shows; a selected block is let go. A change of the
  // row count, or ClearRowOrder, shows the written order again.
  void SetRowOrder(std::vector<std::uint32_t> order, int sort_col, bool descending);
  void ClearRowOrder();
  // The column the rows are sorted by, -1 in the written order.
  int SortColumn() const { return sort_col_; }
  bool SortDescending() const { return sort_descending_; }
  // The written place of the row shown at `row`.
  int WrittenRow(int row) const {
    const auto data_row = static_cast<std::size_t>(row - fixed_rows_);
    return row >= fixed_rows_ && data_row < order_.size()
               ? fixed_rows_ + static_cast<int>(order_[data_row])
               : row;
  }
  // Called with the column of a heading the user clicked (not dragged
  // wider); empty leaves the headings unclickable.
  std::function<void(int col)> on_heading_click;

  // Width in pixels; 0 hides the column (its cells keep their text).
  int ColWidth(int col) const;
  // The width a column needs to show `utf8` whole, clear of the grid line,
  // in a cell below the headings.
  int WidthToShow(std::string_view utf8) const;
  // The whole text of a cell that its column is too narrow to show, for the
  // tip over it; empty when the cell shows whole. Trailing blanks are not
  // text: a field padded past its column is not cut.
  QString CutCellText(int col, int row) const;
  // CutCellText as the tip shows it: escaped, so whatever the cell holds
  // is only ever text; empty when there is no tip.
  QString CutCellTip(int col, int row) const;
  void SetColWidth(int col, int pixels);
  // The texts of a column's fixed rows, or of a row's fixed columns, trimmed
  // and joined by a blank: "Chemical" over "Name" is "Chemical Name".
  QString ColumnHeading(int col) const;
  QString RowHeading(int row) const;
  // Makes the first cell below the headings current and scrolls it into
  // view, unless a cell is current already.
  void ShowFirstCell();
  int DefaultRowHeight() const { return row_height_; }
  void SetDefaultRowHeight(int pixels);
  void SetFixedColor(const QColor& color);
  QColor FixedColor() const { return fixed_color_; }

  // The selected block, or the current cell when no block is selected.
  GridRect Selection() const;
  void SetSelection(const GridRect& rect);

  // Called with the virtual-key code of every key pressed in the grid,
  // before the grid handles the key itself.
  std::function<void(int virtual_key)> on_key_down;

  // Keeps the first column in view while the grid is scrolled right: the
  // column that names each row (a CAS number, an ID). Off by default.
  void FreezeFirstColumn();
  // The first column drawn over the scrolled grid; null unless frozen, and
  // hidden while the grid is not scrolled right.
  QTableView* FrozenColumn() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // Control+Shift+Home and End extend the block as Shift+arrows do.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  friend class StringGridModel;
  friend class FixedCellsHeader;
  friend class FrozenKeyColumn;

  QString HeadingOf(int col_begin, int col_end, int row_begin, int row_end) const;
  void ScheduleRepaint();
  // Widens column_chars_ to the cells of one row.
  void CountColumnChars(std::span<const std::string_view> cells) const;
  void ApplyColumnWidths();
  void UpdateHeaderSizes();
  void PlaceFrozenColumn();
  void ShowNewOrder(int current_written, int current_col);
  // The row as written, packed.
  std::string_view Written(int row) const { return rows_.Get(static_cast<std::size_t>(row)); }

  // The platform's grid starts with 5 x 5 cells of width 64.
  int col_count_ = 5;
  int row_count_ = 5;
  RowStore rows_;
  ByteRoom packed_;  // the row being written
  mutable std::string cell_text_;
  mutable ByteRoom row_text_;
  mutable std::vector<std::string_view> row_cells_;
  // The longest text of each column among the rows stored; it stands for
  // the counted rows while no row was rewritten or dropped and none is
  // stored past the row count.
  mutable std::vector<std::size_t> column_chars_;
  mutable bool column_chars_stale_ = false;
  std::vector<int> widths_;
  int fixed_rows_ = 1;
  int fixed_cols_ = 1;
  int row_height_ = 24;
  QColor fixed_color_ = QColor(192, 192, 192);
  bool repaint_pending_ = false;
  bool applying_widths_ = false;
  StringGridModel* model_;
  FixedCellsHeader* top_header_;
  FixedCellsHeader* left_header_;
  FrozenKeyColumn* frozen_ = nullptr;
  // Qt's corner button, painted as the fixed cells it covers.
  QWidget* corner_ = nullptr;
  // Empty for the written order; see SetRowOrder.
  std::vector<std::uint32_t> order_;
  int sort_col_ = -1;
  bool sort_descending_ = false;
};

}  // namespace ui
