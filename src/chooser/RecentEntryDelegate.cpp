/*
 * Splits each recent entry at its last slash or backslash. The folder part is drawn black on
 * silver, followed by the file name in blue on white, or on yellow when the entry is selected.
 * sizeHint makes room for the whole text plus the gap and padding added here.
 */
#include "RecentEntryDelegate.h"

#include <QPainter>

void RecentEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString text = index.data().toString();
    // Example: for "texte\abc.txt", the last backslash is at 5 and there is no slash (-1), so cut
    // is 6, the folder is "texte\" and the name is "abc.txt". Without any separator, cut is 0 and
    // the whole text is the name.
    const int cut = std::max(text.lastIndexOf('\\'), text.lastIndexOf('/')) + 1;
    const QString folder = text.left(cut), name = text.mid(cut);
    const QFontMetrics metrics(option.font);
    const QRect cell = option.rect;
    painter->save();
    painter->setFont(option.font);
    painter->fillRect(cell, Qt::white);
    const int folderWidth = metrics.horizontalAdvance(folder);
    QRect folderRect(cell.left(), cell.top(), folderWidth, cell.height());
    painter->fillRect(folderRect, QColor(192, 192, 192));
    painter->setPen(Qt::black);
    painter->drawText(folderRect, Qt::AlignVCenter | Qt::AlignLeft, folder);
    // The name starts 8 pixels after the folder and gets 4 extra pixels of fill.
    QRect nameRect(cell.left() + folderWidth + 8, cell.top(), metrics.horizontalAdvance(name) + 4,
                   cell.height());
    painter->fillRect(nameRect, option.state & QStyle::State_Selected ? QColor(Qt::yellow)
                                                                      : QColor(Qt::white));
    painter->setPen(Qt::blue);
    painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft, name);
    painter->restore();
}

QSize RecentEntryDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    // The 16 extra pixels cover the 8-pixel gap and 4-pixel name padding of paint; the height is
    // the font height plus 6.
    return {metrics.horizontalAdvance(index.data().toString()) + 16, metrics.height() + 6};
}
