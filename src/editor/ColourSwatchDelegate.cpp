/*
 * Paints the colour column as a rectangle filled from the cell's Qt::UserRole number, and leaves
 * every other column to the default delegate.
 */
#include "ColourSwatchDelegate.h"

#include "TemplateStyle.h"

#include <QApplication>
#include <QPainter>

ColourSwatchDelegate::ColourSwatchDelegate(int colourColumn, QObject* parent)
    : QStyledItemDelegate(parent), colourColumn_(colourColumn) {}

void ColourSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    if (index.column() != colourColumn_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and focus without its text.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // Clearing the text keeps the selection, background and focus drawn while hiding the number.
    plain.text.clear();
    const QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
    const QVariant value = index.data(Qt::UserRole);
    if (!value.isValid())
        return;
    // No swatch is drawn when ColourOf finds no colour; the rectangle sits 2 pixels inside the
    // cell.
    if (const auto colour = TemplateStyle::ColourOf(value.toInt()))
        painter->fillRect(option.rect.adjusted(2, 2, -2, -2), *colour);
}
