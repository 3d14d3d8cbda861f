#include "BackBuffer.h"

#include "ScreenCanvas.h"
#include "ScreenState.h"

#include <QPainter>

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

void CopyRect(QImage& from, QImage& to, const QRect& rect) {
    const QRect area = rect.normalized().intersected(to.rect());
    if (area.isEmpty())
        return;
    QPainter p(&to);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(area.topLeft(), from, area);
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
