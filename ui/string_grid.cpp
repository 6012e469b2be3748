// SPDX-License-Identifier: MIT
#include "ui/string_grid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <new>
#include <utility>

#include "files/codepage.h"
#include "ui/current_item_frame.h"
#include "ui/packed_row.h"
#include "ui/packed_rows.h"
#include "ui/plain_text.h"

namespace ui {

namespace {
// Shows a table of text cells in a Qt table view whose first rows and columns may be fixed
// headings. Rows are kept packed in the place they were written; reads by shown row go through
// WrittenRow first, so a sort changes the order shown and not the store. The model offers Qt just
// the cells past the fixed ones, while the headers and the corner painter draw the fixed cells
// themselves. Changes of the counts run between the model's begin and end notices, whereas cell
// writes only queue a repaint. An optional second view over the left edge keeps the first data
// column in sight while the grid is scrolled right.
constexpr int kDefaultColWidth = 64;
constexpr int kTextPadding = 2;

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void PaintFixedCell(QPainter& painter, const QRect& rect, const QColor& color,
                    std::string_view text) {
  painter.fillRect(rect, color);
  // Only the bottom and right edges are drawn, so neighbouring cells share one line instead of
  // showing two.
  painter.setPen(color.darker(160));
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.setPen(Qt::black);
  painter.drawText(rect.adjusted(kTextPadding, 0, -kTextPadding, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(text));
}

// The sort's arrow at the right end of a heading cell: up for ascending,
// down for descending, over a patch of the heading colour so a long heading
// does not run through it.
void PaintSortArrow(QPainter& painter, const QRect& cell, const QColor& color, bool descending) {
  // A cell 22 high gives 22 / 3 = 7, so the arrow is 7 from top to bottom and 14 pixels wide; the
  // bounds keep the size between 4 and 9.
  const int size = std::max(4, std::min(cell.height() / 3, 9));
  const int right = cell.right() - kTextPadding - 1;
  const int left = right - size * 2 + 1;
  const int middle = cell.center().y();
  // The patch stops one pixel short of the cell's right and bottom edges, so the lines
  // PaintFixedCell drew there stay.
  painter.fillRect(QRect(left - kTextPadding, cell.top() + 1, right - left + 1 + kTextPadding * 2,
                         cell.height() - 2),
                   color);
  const int top = middle - size / 2;
  const int bottom = top + size;
  const QPolygon arrow =
      descending
          ? QPolygon({QPoint(left, top), QPoint(right, top), QPoint((left + right) / 2, bottom)})
          : QPolygon(
                {QPoint(left, bottom), QPoint(right, bottom), QPoint((left + right) / 2, top)});
  // Hint, pen and brush are left changed on the painter. That does no harm in paintSection, which
  // draws the arrow after the last fixed row's cell and then restores the painter.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(arrow);
}
}  // namespace

class StringGridModel : public QAbstractTableModel {
 public:
  // The model holds no cells and asks the grid each time. Its index (0, 0) is the first cell past
  // the fixed ones: with one fixed row and two fixed columns, model row 3, column 1 is the grid's
  // column 3, row 4.
  explicit StringGridModel(StringGrid& grid) : grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override {
    // A valid parent gives 0 because a table's cells have no children; the floor of 0 covers a
    // grid with more fixed rows than rows.
    return parent.isValid() ? 0 : std::max(0, grid_.row_count_ - grid_.fixed_rows_);
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : std::max(0, grid_.col_count_ - grid_.fixed_cols_);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int col = index.column() + grid_.fixed_cols_;
    const int row = index.row() + grid_.fixed_rows_;
    if (role == Qt::ToolTipRole) {
      const QString tip = grid_.CutCellTip(col, row);
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    // Padding blanks say nothing when read out.
    if (role == Qt::AccessibleTextRole) return ToQString(grid_.CellView(col, row)).trimmed();
    if (role != Qt::DisplayRole) return {};
    return ToQString(grid_.CellView(col, row));
  }
  // The fixed cells are drawn by the headers, not from here; this is what
  // assistive technology reads as a column's and a row's header.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return orientation == Qt::Horizontal ? grid_.ColumnHeading(section + grid_.fixed_cols_)
                                         : grid_.RowHeading(section + grid_.fixed_rows_);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Views drop what they hold about the model on a reset, the selection included, so `change` may
  // alter the counts freely; callers put widths and header sizes back afterwards.
  void Reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
  }
  // The counts are of data rows, without the fixed ones. `change` has to run between the notices
  // because rowCount reads the grid live. Growing from 10 to 15 announces rows 10 to 14 as
  // inserted, and shrinking back announces the same rows as removed; unlike a reset, this keeps
  // the selection on the rows that stay.
  void ChangeRowCount(int old_rows, int new_rows, const std::function<void()>& change) {
    if (new_rows > old_rows) {
      beginInsertRows(QModelIndex(), old_rows, new_rows - 1);
      change();
      endInsertRows();
    } else if (new_rows < old_rows) {
      beginRemoveRows(QModelIndex(), new_rows, old_rows - 1);
      change();
      endRemoveRows();
    } else {
      // The total can change while the data rows do not: going from 0 rows to 1 with one fixed row
      // leaves 0 data rows both times, yet the new count must be stored.
      change();
    }
  }

 private:
  StringGrid& grid_;
};

// Draws the fixed rows (above the columns) or the fixed columns (left of the
// rows) as cells in the heading colour; never selects anything.
class FixedCellsHeader : public QHeaderView {
 public:
  FixedCellsHeader(Qt::Orientation orientation, StringGrid& grid)
      : QHeaderView(orientation, &grid), grid_(grid) {
    // Clickable sections would have the table select a whole column or row on a press; the mouse
    // methods below handle heading clicks instead.
    setSectionsClickable(false);
    setHighlightSections(false);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override {
    if (!rect.isValid()) return;
    painter->save();
    painter->setFont(grid_.font());
    if (orientation() == Qt::Horizontal) {
      const int col = logical_index + grid_.fixed_cols_;
      // One header section spans all the fixed rows, drawn as bands stacked downwards: with two
      // fixed rows of 20 pixels, they start at 0 and 20 below the section's top.
      for (int row = 0; row < grid_.fixed_rows_; ++row) {
        const QRect band(rect.x(), rect.y() + row * grid_.row_height_, rect.width(),
                         grid_.row_height_);
        PaintFixedCell(*painter, band, grid_.fixed_color_, grid_.CellView(col, row));
        // The arrow goes on the lowest fixed row only. Without a sort sort_col_ is -1, which no
        // column here matches.
        if (col == grid_.sort_col_ && row == grid_.fixed_rows_ - 1) {
          PaintSortArrow(*painter, band, grid_.fixed_color_, grid_.sort_descending_);
        }
      }
    } else {
      const int row = logical_index + grid_.fixed_rows_;
      // A vertical section is as wide as all the fixed columns together, so the bands step along
      // by each column's own width.
      int x = rect.x();
      for (int col = 0; col < grid_.fixed_cols_; ++col) {
        const QRect band(x, rect.y(), grid_.widths_[col], rect.height());
        PaintFixedCell(*painter, band, grid_.fixed_color_, grid_.CellView(col, row));
        x += grid_.widths_[col];
      }
    }
    painter->restore();
  }

  // A click on a column's heading sorts by it; a press at the edge of a
  // section is Qt's, which widens the column.
  void mousePressEvent(QMouseEvent* event) override {
    pressed_ = -1;
    if (orientation() == Qt::Horizontal && grid_.on_heading_click &&
        event->button() == Qt::LeftButton) {
      const int x = event->position().toPoint().x();
      const int section = logicalIndexAt(x);
      const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
      const int inside = x - sectionViewportPosition(section);
      // With a grip margin of 4 and a section 64 wide, offsets 4 to 59 count as a click on the
      // heading, and the rest is left to Qt's resizing.
      if (section >= 0 && inside >= grip && inside < sectionSize(section) - grip) {
        pressed_ = section;
      }
    }
    QHeaderView::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QHeaderView::mouseReleaseEvent(event);
    // The press is cleared before the test, so it can give one click at most, and letting go over
    // another section gives none.
    const int pressed = std::exchange(pressed_, -1);
    if (pressed < 0 || logicalIndexAt(event->position().toPoint()) != pressed) return;
    // After the header is done with the click: the sort may open a dialog.
    QMetaObject::invokeMethod(
        &grid_,
        [grid = &grid_, col = pressed + grid_.fixed_cols_] {
          // The handler may have been unset by the time the queued call runs. The grid is the
          // call's context object, so Qt drops the call if the grid is gone.
          if (grid->on_heading_click) grid->on_heading_click(col);
        },
        Qt::QueuedConnection);
  }

  // The fixed cells are drawn here, not by the view, so their tips are too.
  bool viewportEvent(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    int col = 0;
    int row = 0;
    const QString tip = FixedCellAt(help->pos(), col, row) ? grid_.CutCellTip(col, row) : QString();
    if (tip.isEmpty()) {
      // A tip still up from another cell is taken down when this one has none.
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
  }

 private:
  // The fixed cell under `pos`, in the bands paintSection draws.
  bool FixedCellAt(QPoint pos, int& col, int& row) const {
    // `col` and `row` are written even when the answer is false, so they mean something only after
    // true.
    if (orientation() == Qt::Horizontal) {
      const int section = logicalIndexAt(pos.x());
      col = section + grid_.fixed_cols_;
      // Bands are all row_height_ high: at a height of 20, y 25 falls in row 1.
      row = pos.y() / grid_.row_height_;
      return section >= 0 && row < grid_.fixed_rows_;
    }
    const int section = logicalIndexAt(pos.y());
    row = section + grid_.fixed_rows_;
    // Walks the right edges of the fixed columns: with widths 30 and 40, x 35 is in column 1, and
    // x 70 is past both.
    int right = 0;
    for (col = 0; col < grid_.fixed_cols_; ++col) {
      right += grid_.widths_[col];
      if (pos.x() < right) return section >= 0;
    }
    return false;
  }

  StringGrid& grid_;
  int pressed_ = -1;
};

// The corner where fixed rows meet fixed columns is Qt's corner button;
// it is painted as the fixed cells it stands for.
class CornerPainter : public QObject {
 public:
  // As a child of the grid, the painter is deleted with it and needs no owner of its own.
  CornerPainter(StringGrid& grid, QWidget* corner) : QObject(&grid), grid_(grid) {
    corner->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Other events pass on to the button; a paint ends here with true, so the button does not draw
    // itself over the cells.
    if (event->type() != QEvent::Paint) return false;
    auto* corner = static_cast<QWidget*>(watched);
    QPainter painter(corner);
    painter.setFont(grid_.font());
    painter.fillRect(corner->rect(), grid_.FixedColor());
    int x = 0;
    for (int col = 0; col < grid_.FixedCols(); ++col) {
      for (int row = 0; row < grid_.FixedRows(); ++row) {
        const QRect cell(x, row * grid_.DefaultRowHeight(), grid_.ColWidth(col),
                         grid_.DefaultRowHeight());
        PaintFixedCell(painter, cell, grid_.FixedColor(), grid_.Cell(col, row));
      }
      x += grid_.ColWidth(col);
    }
    return true;
  }

 private:
  StringGrid& grid_;
};

// The grid's first column drawn again over its left edge, as a view of the
// same cells sharing the grid's selection, so it stays in view while the
// grid scrolls right. Shown only while the grid is scrolled right: at rest
// the grid looks and reads as it always did.
class FrozenKeyColumn : public QTableView {
 public:
  explicit FrozenKeyColumn(StringGrid& grid) : QTableView(&grid), grid_(grid) {
    setObjectName(QStringLiteral("FrozenKeyColumn"));
    // This view has all the grid's columns with every one but the first hidden, so section 0 means
    // the same column in both headers, and a click on this heading sorts as one on the grid's
    // does.
    auto* top = new FixedCellsHeader(Qt::Horizontal, grid);
    setHorizontalHeader(top);
    setModel(grid.model());
    // This must follow setModel, which gives the view a selection model of its own. Sharing the
    // grid's makes a selection made in either view show in both.
    setSelectionModel(grid.selectionModel());
    // Keys stay with the grid, whose keyPressEvent calls on_key_down.
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new CurrentItemFrame(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row heights may go down to 1; a larger minimum from the style would put these rows out of
    // line with the grid's.
    verticalHeader()->setMinimumSectionSize(1);
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setMinimumSectionSize(1);
    // Scrolled with the grid, never on its own.
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    hide();
  }

  // The grid's row height, header height and first column's width.
  void Follow() {
    verticalHeader()->setDefaultSectionSize(grid_.row_height_);
    horizontalHeader()->setFixedHeight(grid_.fixed_rows_ * grid_.row_height_);
    horizontalHeader()->setVisible(grid_.fixed_rows_ > 0);
    const int columns = model()->columnCount();
    // Hiding is set anew for each column, since a model reset may have changed their number or
    // shown them again.
    for (int col = 0; col < columns; ++col) setColumnHidden(col, col != 0);
    if (columns > 0) setColumnWidth(0, grid_.ColWidth(grid_.fixed_cols_));
  }

 private:
  StringGrid& grid_;
};

// Letters and digits pass unchanged, as Qt's codes for them are the ASCII values that virtual-key
// codes use too. F1 to F24 become 112 to 135, so F5 is 116. A key not listed gives 0.
int VirtualKeyFromQt(int qt_key) {
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) ||
      (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)) {
    return qt_key;
  }
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return vk::kShift;
    case Qt::Key_Control:
      return vk::kControl;
    case Qt::Key_Alt:
      return vk::kMenu;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return vk::kLeft;
    case Qt::Key_Up:
      return vk::kUp;
    case Qt::Key_Right:
      return vk::kRight;
    case Qt::Key_Down:
      return vk::kDown;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Meta:
      return 91;
    default:
      return 0;
  }
}

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent),
      widths_(col_count_, kDefaultColWidth),
      model_(new StringGridModel(*this)),
      top_header_(new FixedCellsHeader(Qt::Horizontal, *this)),
      left_header_(new FixedCellsHeader(Qt::Vertical, *this)) {
  setHorizontalHeader(top_header_);
  setVerticalHeader(left_header_);
  // The headers are in place by now, so the view hands them the model along with its own.
  setModel(model_);
  // A view does not own its model; the parent link has the grid delete it.
  model_->setParent(this);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setCornerButtonEnabled(false);
  // Tab goes on to the window's next control, as the arrows move in the grid.
  setTabKeyNavigation(false);
  setItemDelegate(new CurrentItemFrame(this));
  top_header_->setSectionResizeMode(QHeaderView::Interactive);
  top_header_->setMinimumSectionSize(1);
  left_header_->setSectionResizeMode(QHeaderView::Fixed);
  left_header_->setMinimumSectionSize(1);
  connect(top_header_, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    // Keeps the width a user drags a column to. applying_widths_ shuts out the resizes
    // ApplyColumnWidths makes itself, and a size of 0, which Qt reports for a section being
    // hidden, is not stored.
    if (!applying_widths_ && size > 0) widths_[section + fixed_cols_] = size;
  });
  corner_ = findChild<QAbstractButton*>();
  if (corner_ != nullptr) new CornerPainter(*this, corner_);
  SetDefaultRowHeight(row_height_);
  UpdateHeaderSizes();
  ApplyColumnWidths();
}

StringGrid::~StringGrid() = default;

void StringGrid::SetColCount(int count) {
  count = std::max(count, 0);
  // widths_ changes together with col_count_ inside the reset, so the views find the two in step
  // when they ask again. Added columns start at the default width.
  model_->Reset([&] {
    col_count_ = count;
    widths_.resize(count, kDefaultColWidth);
  });
  ApplyColumnWidths();
  UpdateHeaderSizes();
}

void StringGrid::SetRowCount(int count) {
  count = std::max(count, 0);
  const int old_rows = std::max(0, row_count_ - fixed_rows_);
  const int new_rows = std::max(0, count - fixed_rows_);
  // An order lists exactly the data rows of the old count, so it cannot outlive a change of it. It
  // goes first, while the model still has the old rows.
  if (count != row_count_ && !order_.empty()) ClearRowOrder();
  model_->ChangeRowCount(old_rows, new_rows, [&] {
    row_count_ = count;
    // Storage only shrinks here: a larger count stores nothing, since a row never written reads as
    // empty.
    if (rows_.Size() > static_cast<std::size_t>(count)) {
      rows_.Resize(count);
      // A dropped row may have held a column's longest text.
      column_chars_stale_ = true;
    }
  });
  ScheduleRepaint();
}

void StringGrid::SetFixedRows(int count) {
  // Another number of fixed rows shifts what each model index stands for, so this is a reset and
  // not an insertion.
  model_->Reset([&] { fixed_rows_ = std::max(count, 0); });
  UpdateHeaderSizes();
}

void StringGrid::SetFixedCols(int count) {
  model_->Reset([&] { fixed_cols_ = std::max(count, 0); });
  ApplyColumnWidths();
  UpdateHeaderSizes();
}

std::string_view StringGrid::CellView(int col, int row) const {
  if (row < 0 || col < 0) return {};
  // Each call is handed the same cell_text_ to work in, and stored bytes hold only until the next
  // write, so a caller that keeps the text should take the copy Cell makes.
  return UnpackCell(Written(WrittenRow(row)), col, cell_text_);
}

std::string StringGrid::Cell(int col, int row) const {
  return std::string(CellView(col, row));
}

std::span<const std::string_view> StringGrid::RowCells(int row) const {
  if (row < 0) return {};
  // The span looks into row_cells_, which SetCell and ColumnChars fill again as well; it holds
  // only until the next such call.
  UnpackRow(Written(WrittenRow(row)), row_text_, row_cells_);
  return row_cells_;
}

std::span<const std::string_view> StringGrid::ReadRow(int row, RowRoom& room) const {
  room.cells.clear();
  if (row < 0) return {};
  // Working in the caller's room leaves the grid's own buffers alone, so a caller with two rooms
  // can hold two rows side by side.
  UnpackRow(Written(WrittenRow(row)), room.text, room.cells);
  return room.cells;
}

std::span<const std::string_view> StringGrid::ReadWrittenRow(int row, RowRoom& room) const {
  room.cells.clear();
  if (row < 0) return {};
  // `row` is a place as written, so a sort makes no difference here, whereas ReadRow takes the row
  // as shown.
  UnpackRow(Written(row), room.text, room.cells);
  return room.cells;
}

void StringGrid::SetCell(int col, int row, std::string_view utf8) {
  if (col < 0 || row < 0) return;
  // Writes name rows as written while Cell reads them as shown, so under a sort one row number can
  // mean two different rows.
  UnpackRow(Written(row), row_text_, row_cells_);
  std::vector<std::string_view> cells(row_cells_.begin(), row_cells_.end());
  // Cells in between are filled with empty text: a row of 2 cells in a grid of 5 columns, written
  // at column 6, becomes 7 cells long.
  cells.resize(std::max<std::size_t>(
      {cells.size(), static_cast<std::size_t>(col) + 1, static_cast<std::size_t>(col_count_)}));
  cells[static_cast<std::size_t>(col)] = utf8;
  // The whole row is packed again for one cell, so filling a row is cheaper with a single SetRow.
  SetRow(row, cells);
}

// A row of plain ASCII, as nearly all are, has as many characters as bytes.
void StringGrid::CountColumnChars(std::span<const std::string_view> cells) const {
  WidenColumnChars(column_chars_, cells);
}

std::size_t StringGrid::ColumnChars(int col) const {
  if (col < 0) return 0;
  // A new row can widen the kept figures, but narrowing them means looking at every row again, so
  // that is put off until someone asks.
  if (column_chars_stale_ || rows_.Size() > static_cast<std::size_t>(row_count_)) {
    column_chars_.clear();
    for (int row = 0; row < row_count_; ++row) {
      UnpackRow(Written(row), row_text_, row_cells_);
      CountColumnChars(row_cells_);
    }
    // Rows stored past the count are left out, so the figures stand only
    // until the count covers them.
    column_chars_stale_ = rows_.Size() > static_cast<std::size_t>(row_count_);
  }
  const auto index = static_cast<std::size_t>(col);
  return index < column_chars_.size() ? column_chars_[index] : 0;
}

void StringGrid::SetRow(int row, std::span<const std::string_view> cells) {
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(row);
  // A row written over may have held a column's longest text, so the figures are marked for a
  // recount; a first write only widens them. Once they are marked, counting here would be wasted,
  // as the recount reads the rows anyway.
  if (!rows_.Get(index).empty()) {
    column_chars_stale_ = true;
  } else if (!column_chars_stale_) {
    CountColumnChars(cells);
  }
  // The cells are packed before the store is touched, because SetCell may pass views of the very
  // row being replaced.
  rows_.Set(static_cast<std::size_t>(row), PackRow(cells, packed_));
  ScheduleRepaint();
}

void StringGrid::SetRows(int first_row, const PackedRows& rows) {
  if (first_row < 0) return;
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    const auto index = static_cast<std::size_t>(first_row) + i;
    if (!rows_.Get(index).empty()) column_chars_stale_ = true;
    rows_.Set(index, rows.Row(i));
  }
  // The block brings its own column figures, so its rows go in as they are, without being unpacked
  // to be measured.
  if (!column_chars_stale_) WidenColumnChars(column_chars_, rows.ColumnChars());
  // Rows written past the count show when the count covers them, which
  // repaints then: a fill writes far more of them than it shows.
  if (first_row < row_count_) ScheduleRepaint();
}

void StringGrid::SetRow(int row, const std::vector<std::string>& cells) {
  const std::vector<std::string_view> views(cells.begin(), cells.end());
  SetRow(row, views);
}

void StringGrid::SetRowOrder(std::vector<std::uint32_t> order, int sort_col, bool descending) {
  const int data_rows = std::max(0, row_count_ - fixed_rows_);
  // An order of the wrong length is ignored and the old one stays. Entry i names the data row to
  // show at place i, counted without the fixed rows.
  if (order.size() != static_cast<std::size_t>(data_rows)) return;
  const QModelIndex current = currentIndex();
  // The current cell is noted by its written row while the old order still stands; once order_
  // changes, the same shown row leads to another written one.
  const int current_written = current.isValid() ? WrittenRow(current.row() + fixed_rows_) : -1;
  order_ = std::move(order);
  sort_col_ = sort_col;
  sort_descending_ = descending;
  ShowNewOrder(current_written, current.column());
}

void StringGrid::ClearRowOrder() {
  // With no order and no sort column marked there is nothing to undo, and returning here spares
  // the user's selection.
  if (order_.empty() && sort_col_ < 0) return;
  const QModelIndex current = currentIndex();
  const int current_written = current.isValid() ? WrittenRow(current.row() + fixed_rows_) : -1;
  order_.clear();
  sort_col_ = -1;
  sort_descending_ = false;
  ShowNewOrder(current_written, current.column());
}

// The rows now show other cells; the current cell follows its row.
void StringGrid::ShowNewOrder(int current_written, int current_col) {
  const int data_rows = model_->rowCount(QModelIndex());
  const int data_cols = model_->columnCount(QModelIndex());
  // A selection marks shown places, which now hold other rows' cells.
  selectionModel()->clearSelection();
  if (data_rows > 0 && data_cols > 0) {
    emit model_->dataChanged(model_->index(0, 0), model_->index(data_rows - 1, data_cols - 1));
    emit model_->headerDataChanged(Qt::Vertical, 0, data_rows - 1);
  }
  if (current_written >= fixed_rows_) {
    // Without an order a row is shown where it was written. With the order {2, 0, 1}, written data
    // row 0 is found at i = 1, so the current cell moves to shown row 1.
    int shown = current_written - fixed_rows_;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (static_cast<int>(order_[i]) == shown) {
        shown = static_cast<int>(i);
        break;
      }
    }
    const QModelIndex place = model_->index(shown, std::max(current_col, 0));
    // NoUpdate moves the current cell without selecting it, so the selection stays empty.
    selectionModel()->setCurrentIndex(place, QItemSelectionModel::NoUpdate);
    scrollTo(place);
  }
  ScheduleRepaint();
}

int StringGrid::ColWidth(int col) const {
  return (col >= 0 && col < col_count_) ? widths_[col] : 0;
}

// The item view keeps a text margin on either side of a cell's text, and
// the grid line takes the column's last pixel.
int StringGrid::WidthToShow(std::string_view utf8) const {
  // With a style margin of 3, `margin` is 4, and a text 50 pixels wide needs 4 + 50 + 4 + 1 = 59.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return margin + fontMetrics().horizontalAdvance(ToQString(utf8)) + margin + 1;
}

QString StringGrid::HeadingOf(int col_begin, int col_end, int row_begin, int row_end) const {
  QString heading;
  // Cells are joined row by row with single blanks and empty ones are skipped, so "Net" above
  // "weight" reads as "Net weight".
  for (int row = row_begin; row < row_end; ++row) {
    for (int col = col_begin; col < col_end; ++col) {
      const QString text = ToQString(CellView(col, row)).trimmed();
      if (text.isEmpty()) continue;
      if (!heading.isEmpty()) heading += u' ';
      heading += text;
    }
  }
  return heading;
}

QString StringGrid::ColumnHeading(int col) const {
  return HeadingOf(col, col + 1, 0, fixed_rows_);
}

QString StringGrid::RowHeading(int row) const {
  return HeadingOf(0, fixed_cols_, row, row + 1);
}

void StringGrid::ShowFirstCell() {
  // A current cell the user already has is kept; otherwise the first data cell becomes current,
  // without being selected.
  if (currentIndex().isValid()) return;
  const QModelIndex first = model_->index(0, 0);
  if (!first.isValid()) return;
  selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  scrollTo(first);
}

QString StringGrid::CutCellText(int col, int row) const {
  std::string_view text = CellView(col, row);
  // Trailing blanks do not count as cut text. For a cell of blanks alone the search gives npos,
  // and npos + 1 wraps round to 0, which leaves the text empty.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (text.empty() || WidthToShow(text) <= ColWidth(col)) return {};
  return ToQString(text).trimmed();
}

QString StringGrid::CutCellTip(int col, int row) const {
  // The tip is made inside Qt's event handling, where nothing may throw: a
  // cell too big to copy once more simply shows no tip.
  try {
    const QString cut = CutCellText(col, row);
    return cut.isEmpty() ? QString() : PlainTip(cut);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

void StringGrid::SetColWidth(int col, int pixels) {
  if (col < 0 || col >= col_count_) return;
  // A width of 0 hides a data column, as ApplyColumnWidths does not resize to 0.
  widths_[col] = std::max(pixels, 0);
  // Both calls are needed: this one sizes the data columns, and UpdateHeaderSizes takes in the
  // width of a fixed one.
  ApplyColumnWidths();
  UpdateHeaderSizes();
}

void StringGrid::SetDefaultRowHeight(int pixels) {
  // The height stays at 1 or more because FixedCellAt divides by it.
  row_height_ = std::max(pixels, 1);
  left_header_->setDefaultSectionSize(row_height_);
  UpdateHeaderSizes();
}

void StringGrid::SetFixedColor(const QColor& color) {
  fixed_color_ = color;
  ScheduleRepaint();
}

GridRect StringGrid::Selection() const {
  const QItemSelection selection = selectionModel()->selection();
  // With nothing selected the answer is the current cell alone, or the first data cell when there
  // is no current one.
  if (selection.isEmpty()) {
    const QModelIndex current = currentIndex();
    const int col = (current.isValid() ? current.column() : 0) + fixed_cols_;
    const int row = (current.isValid() ? current.row() : 0) + fixed_rows_;
    return {col, row, col, row};
  }
  GridRect rect{selection.front().left(), selection.front().top(), selection.front().right(),
                selection.front().bottom()};
  // Several ranges become the smallest rectangle round them all, which can take in cells between
  // them that are not selected.
  for (const QItemSelectionRange& range : selection) {
    rect.left = std::min(rect.left, range.left());
    rect.top = std::min(rect.top, range.top());
    rect.right = std::max(rect.right, range.right());
    rect.bottom = std::max(rect.bottom, range.bottom());
  }
  return {rect.left + fixed_cols_, rect.top + fixed_rows_, rect.right + fixed_cols_,
          rect.bottom + fixed_rows_};
}

void StringGrid::SetSelection(const GridRect& rect) {
  const QModelIndex top_left = model_->index(rect.top - fixed_rows_, rect.left - fixed_cols_);
  const QModelIndex bottom_right =
      model_->index(rect.bottom - fixed_rows_, rect.right - fixed_cols_);
  // A corner among the fixed cells or past the end has no model index, and the selection then
  // stays as it was.
  if (!top_left.isValid() || !bottom_right.isValid()) return;
  // Selecting does not move the current cell, so it is put at the block's top left separately.
  selectionModel()->setCurrentIndex(top_left, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(top_left, bottom_right),
                           QItemSelectionModel::ClearAndSelect);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  // The handler runs before the view acts on the key, so on an arrow key it still finds the old
  // current cell.
  if (on_key_down) on_key_down(VirtualKeyFromQt(event->key()));
  // The view's own Ctrl+C would put the current cell on the clipboard over
  // whatever the key handler copied.
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void StringGrid::ScheduleRepaint() {
  // A burst of writes needs one repaint: the first queues it, and later ones return here until it
  // has run. Cell writes send no dataChanged, so this repaint is what makes them show.
  if (repaint_pending_) return;
  repaint_pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        repaint_pending_ = false;
        viewport()->update();
        if (frozen_ != nullptr) frozen_->viewport()->update();
        top_header_->viewport()->update();
        left_header_->viewport()->update();
        // The corner shows the fixed cells where heading rows meet fixed columns.
        if (corner_ != nullptr) corner_->update();
      },
      Qt::QueuedConnection);
}

void StringGrid::FreezeFirstColumn() {
  if (frozen_ != nullptr) return;
  frozen_ = new FrozenKeyColumn(*this);
  // Qt calls slots in the order they were connected, and the frozen view joined the model in its
  // constructor, so its own handling of a reset is done before its columns are hidden again.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { PlaceFrozenColumn(); });
  connect(top_header_, &QHeaderView::sectionResized, this, [this] { PlaceFrozenColumn(); });
  PlaceFrozenColumn();
}

QTableView* StringGrid::FrozenColumn() const {
  return frozen_;
}

// Over the first column's place at the grid's left edge, headings
// included, down to the bottom of the rows in view.
void StringGrid::PlaceFrozenColumn() {
  if (frozen_ == nullptr) return;
  frozen_->Follow();
  // The column count is tested before widths_ is read, since there is no entry at fixed_cols_ when
  // every column is fixed.
  const bool scrolled = horizontalScrollBar()->value() > 0 && col_count_ > fixed_cols_ &&
                        widths_[static_cast<std::size_t>(fixed_cols_)] > 0;
  const QRect area = viewport()->geometry();
  const int top = top_header_->isVisible() ? top_header_->geometry().top() : area.top();
  // QRect's bottom is its last pixel, hence the 1: a viewport from 24 to 323 under headings that
  // begin at 0 gives a height of 324.
  frozen_->setGeometry(area.left(), top, ColWidth(fixed_cols_), area.bottom() + 1 - top);
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  frozen_->setVisible(scrolled);
  if (scrolled) frozen_->raise();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceFrozenColumn();
}

void StringGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  // Scrolling up or down needs no placing, as the connected scroll bars carry it over; only a
  // sideways move can show or hide the column.
  if (dx != 0) PlaceFrozenColumn();
}

QItemSelectionModel::SelectionFlags StringGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
  if (event != nullptr && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) &&
        (key->modifiers() & both) == both) {
      // Qt takes Control as "move without selecting"; a spreadsheet takes
      // Shift as "extend the block", whatever else is held.
      return QItemSelectionModel::SelectCurrent;
    }
  }
  return QTableView::selectionCommand(index, event);
}

void StringGrid::ApplyColumnWidths() {
  applying_widths_ = true;
  for (int col = fixed_cols_; col < col_count_; ++col) {
    const int section = col - fixed_cols_;
    // Width 0 becomes a hidden section; any other width shows the section again before it is given
    // its size.
    top_header_->setSectionHidden(section, widths_[col] == 0);
    if (widths_[col] > 0) top_header_->resizeSection(section, widths_[col]);
  }
  applying_widths_ = false;
  viewport()->update();
  top_header_->viewport()->update();
}

void StringGrid::UpdateHeaderSizes() {
  top_header_->setVisible(fixed_rows_ > 0);
  top_header_->setFixedHeight(fixed_rows_ * row_height_);
  int fixed_width = 0;
  // The smaller count keeps the loop inside widths_ when more columns are fixed than exist. Fixed
  // columns of 30 and 40 make the left header 70 wide.
  for (int col = 0; col < std::min(fixed_cols_, col_count_); ++col) fixed_width += widths_[col];
  left_header_->setVisible(fixed_cols_ > 0);
  left_header_->setFixedWidth(fixed_width);
}

}  // namespace ui
