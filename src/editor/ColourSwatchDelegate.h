#pragma once
// Draws the grid's "Color" cells as a swatch filled with the colour instead of the number
// (a cell without a colour, or with -1 = leave, stays empty); other cells are drawn normally.
#include <QStyledItemDelegate>

class ColourSwatchDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit ColourSwatchDelegate(int colourColumn, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    int colourColumn_;
};
