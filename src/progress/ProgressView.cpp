/*
 * Holds one ProgressPicture and paints it on white. SetPicture replaces the picture and schedules
 * a repaint, and paintEvent passes DrawPicture the widget's area less a 12 by 8 pixel border.
 */
#include "ProgressView.h"

#include <QPainter>

ProgressView::ProgressView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(640, 420);
    // Allowed because paintEvent fills the whole rectangle white before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressView::SetPicture(ProgressPicture picture) {
    picture_ = std::move(picture);
    update();
}

void ProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    ProgressPainting::DrawPicture(painter, QRectF(rect()).adjusted(12, 8, -12, -8), picture_);
}
