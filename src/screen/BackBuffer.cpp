#include "BackBuffer.h"

#include "ScreenCanvas.h"
#include "ScreenState.h"

#include <QPainter>
#include <cstring>

namespace {

QImage& Buffer() {
    QImage& buffer = Screen().BackBuffer;
    // The screen may have been resized since InitScreen made the buffer.
    if (buffer.size() != CanvasImage().size()) {
        buffer = QImage(CanvasImage().size(), QImage::Format_RGB32);
        buffer.fill(Qt::black);
    }
    return buffer;
}

// Row by row: both are the screen's RGB32 images of one size, and a painter on the canvas cost
// more than the copy itself each time the moving finger put back a few pixels.
void CopyRect(const QImage& from, QImage& to, const QRect& rect) {
    const QRect area = rect.normalized().intersected(to.rect()).intersected(from.rect());
    if (area.isEmpty())
        return;
    if (from.format() != to.format() || from.depth() != 32) {
        QPainter p(&to);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(area.topLeft(), from, area);
        return;
    }
    const auto offset = static_cast<std::size_t>(area.left()) * 4;
    const auto bytes = static_cast<std::size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(to.scanLine(y) + offset, from.constScanLine(y) + offset, bytes);
}

} // namespace

void SaveToBackBuffer(const QRect& rect) {
    if (!CanvasReady())
        return;
    CopyRect(CanvasImage(), Buffer(), rect);
}

void RestoreFromBackBuffer(const QRect& rect) {
    if (!CanvasReady())
        return;
    CopyRect(Buffer(), CanvasImage(), rect);
    PresentDamage(rect.normalized());
}
