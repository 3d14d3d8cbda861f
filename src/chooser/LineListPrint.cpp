#include "LineListPrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

// The list font at the printer's resolution: pixel sizes are screen pixels (96 per inch).
QFont PrinterFont(QFont font) {
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

} // namespace

bool PrintLineList(QPrinter& printer, const QString& title, const std::vector<QString>& entries,
                   const QFont& listFont) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int width = painter.device()->width(), height = painter.device()->height();
    const int left = width / 12, top = height / 18;
    const int bottom = height - 2 * (height / 18);
    const int h = QFontMetrics(painter.font(), painter.device())
                      .boundingRect(QString::fromUtf8("Äg"))
                      .height();
    QFont font(PrinterFont(listFont), painter.device());
    // Four entries a row need each to fit between two tab stops: a large screen font is made
    // smaller on paper rather than pushing the fourth entry off the page.
    int widest = 0;
    for (const QString& entry : entries)
        widest = std::max(widest, QFontMetrics(font, painter.device()).horizontalAdvance(entry));
    const int room = 2 * left - left / 8;
    if (widest > room && font.pointSizeF() > 0)
        font.setPointSizeF(std::max(4.0, font.pointSizeF() * room / widest));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font, painter.device());
    const int ascent = metrics.ascent();
    int y = top;
    auto writeTitle = [&](const QString& text) {
        painter.setFont(bold);
        painter.drawText(left, y + ascent, text);
        painter.setFont(font);
        y += 2 * h;
    };
    writeTitle(title);
    // Tab stops at 4, 6 and 8 left margins from the left edge, further ones every 2.
    auto nextStop = [left](int x) {
        for (int stop = 4 * left;; stop += 2 * left)
            if (stop > x)
                return stop;
    };
    for (size_t i = 0; i < entries.size(); i += 4) {
        int x = 0;
        for (size_t j = i; j < i + 4 && j < entries.size(); ++j) {
            painter.drawText(left + x, y + ascent, entries[j]);
            x = nextStop(x + metrics.horizontalAdvance(entries[j]));
        }
        y += h * 4 / 3;
        if (y >= bottom && i + 4 < entries.size()) {
            printer.newPage();
            y = top;
            writeTitle("Fortsetzung " + title);
        }
    }
    return painter.end();
}
