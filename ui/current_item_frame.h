// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Draws items as usual and frames the current one while its view has the
// focus, whatever the style does: the platform's own focus rectangle shows
// only after a Tab, if at all, so the user could not see where they are.
class CurrentItemFrame : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace ui
