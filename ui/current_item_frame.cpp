// SPDX-License-Identifier: MIT
#include "ui/current_item_frame.h"

#include <QPainter>
#include <QPen>

namespace ui {

void CurrentItemFrame::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!(option.state & QStyle::State_HasFocus)) return;
  painter->save();
  // Drawn over a selected item in its text colour, so it shows on either.
  const bool selected = option.state & QStyle::State_Selected;
  QPen pen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  pen.setWidth(2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
  painter->restore();
}

}  // namespace ui
