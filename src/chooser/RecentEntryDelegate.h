#pragma once
// A recent entry in two colours: its folder part black on silver, the file name in blue after
// it, on yellow when the entry is selected.
#include <QStyledItemDelegate>

class RecentEntryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
