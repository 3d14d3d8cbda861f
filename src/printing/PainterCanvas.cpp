#include "PainterCanvas.h"

#include "common/CodePage.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPrinter>

PainterCanvas::PainterCanvas(QPrinter& printer) : printer_(printer), metrics_(QFont(), &printer) {
    painter_.begin(&printer_);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(Qt::black);
}

PainterCanvas::~PainterCanvas() {
    if (painter_.isActive())
        painter_.end();
}

bool PainterCanvas::End() {
    if (!painter_.isActive())
        return false;
    return painter_.end() && printer_.printerState() != QPrinter::Error;
}

int PainterCanvas::PageWidth() const {
    return printer_.width();
}

int PainterCanvas::PageHeight() const {
    return printer_.height();
}

QString PainterCanvas::FamilyFor(const std::string& name) {
    const QString family = QString::fromLatin1(name);
    // The fraction font is not installed anywhere here: DejaVu Sans has the fraction glyphs.
    if (name == "DADUDEZ" && !QFontDatabase::hasFamily(family))
        return QStringLiteral("DejaVu Sans");
    return family;
}

void PainterCanvas::SetFont(const PrintFont& font) {
    font_ = font;
    if (font_.size <= 0 || font_.size > 1000 || font_.name.empty())
        font_ = PrintFont{};
    QFont f(FamilyFor(font_.name));
    f.setPointSize(font_.size);
    f.setBold(font_.bold);
    painter_.setFont(f);
    metrics_ = QFontMetrics(f, &printer_);
}

int PainterCanvas::TextWidth(std::string_view text) const {
    return metrics_.horizontalAdvance(FromWindows1252(text));
}

int PainterCanvas::TextHeight(std::string_view) const {
    return metrics_.height();
}

bool PainterCanvas::DrawText(int x, int y, std::string_view text) {
    if (!painter_.isActive())
        return false;
    if (!text.empty())
        painter_.drawText(QPoint(x, y + metrics_.ascent()), FromWindows1252(text));
    return painter_.isActive();
}

bool PainterCanvas::DrawLine(int x1, int y1, int x2, int y2, int penWidth) {
    if (!painter_.isActive())
        return false;
    painter_.save();
    painter_.setPen(QPen(Qt::black, penWidth));
    painter_.drawLine(x1, y1, x2, y2);
    painter_.restore();
    return painter_.isActive();
}

bool PainterCanvas::DrawCheckMark(int x, int y) {
    if (!painter_.isActive())
        return false;
    // Drawn as strokes: "Wingdings" is not here, and a stand-in font would print a "ü".
    const double size = metrics_.ascent();
    const double base = y + metrics_.ascent();
    QPainterPath tick;
    tick.moveTo(x + size * 0.10, base - size * 0.45);
    tick.lineTo(x + size * 0.38, base - size * 0.10);
    tick.lineTo(x + size * 0.90, base - size * 0.85);
    painter_.save();
    painter_.setPen(
        QPen(Qt::black, std::max(1.0, size * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(tick);
    painter_.restore();
    return painter_.isActive();
}

bool PainterCanvas::NewPage() {
    return painter_.isActive() && printer_.newPage();
}
