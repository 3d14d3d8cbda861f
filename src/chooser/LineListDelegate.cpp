/*
 * Paints every line entry itself instead of using the default painting. The background is
 * highlighted only when the entry is selected and the view has focus. After that, the kind of line
 * decides what is drawn: comment and setting lines become grey blocks with a label, and text lines
 * get their own text in a colour from the coverage cache. Coverage is looked up here, while
 * painting, so only rows being drawn are looked up.
 */
#include "LineListDelegate.h"

#include "ChooserRules.h"
#include "CoverageCache.h"
#include "common/CodePage.h"

#include <QAbstractItemView>
#include <QPainter>

LineListDelegate::LineListDelegate(CoverageCache& coverage, QObject* parent)
    : QStyledItemDelegate(parent), coverage_(coverage) {}

void LineListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The entry is converted back to Windows-1252 for KindOfLine and EntryText; the drawn text is
    // the QString as stored.
    const std::string entry = ToWindows1252(index.data().toString());
    const std::string text = EntryText(entry);
    const bool selected = option.state & QStyle::State_Selected;
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const bool focused = view && view->hasFocus();
    const QRect cell = option.rect;
    // The save/restore pair keeps the pen changes below from reaching the next item drawn.
    painter->save();
    painter->fillRect(cell,
                      selected && focused ? option.palette.highlight() : option.palette.base());
    const QRect textRect = cell.adjusted(2, 0, 0, 0);
    switch (KindOfLine(entry)) {
    case LineKind::Comment:
        painter->fillRect(cell, QColor(128, 128, 128));
        painter->setPen(Qt::blue);
        // Comment and setting lines draw only their label, never the line's own text.
        painter->drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "Kommentar");
        break;
    case LineKind::Setting:
        painter->fillRect(cell, QColor(192, 192, 192));
        painter->setPen(QColor(128, 128, 128));
        painter->drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          "Einstellung");
        break;
    case LineKind::Text: {
        // The lookup uses the row and the text EntryText returns, not the numbered entry.
        const bool red = coverage_.IsRed(index.row(), text);
        // A selected entry in an unfocused view gets a grey fill instead of the highlight, so the
        // choice stays visible.
        if (selected && !focused)
            painter->fillRect(cell, QColor(128, 128, 128));
        // Red wins over the white pen used for a selected entry.
        if (red)
            painter->setPen(QColor(220, 0, 0));
        else
            painter->setPen(selected ? QColor(Qt::white) : option.palette.text().color());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextExpandTabs,
                          index.data().toString());
        break;
    }
    }
    painter->restore();
}
