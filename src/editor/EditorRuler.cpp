#include "EditorRuler.h"

#include "EditorRulerGeometry.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

using namespace EditorRulerGeometry;

namespace {

constexpr int kHeight = 28;
constexpr int kMarkerHeight = 8;
// The ruler line, reached by the markers' tips.
constexpr int kLineTop = 7;
constexpr int kLineBottom = kHeight - 7;

const QColor kBackground(0xEC, 0xEE, 0xF1);
const QColor kLine(0xFF, 0xFF, 0xFF);
const QColor kMargin(0xDD, 0xE1, 0xE6);
const QColor kBorder(0xA9, 0xB0, 0xBA);
const QColor kTick(0x9A, 0xA0, 0xA8);
const QColor kTabMark(0x4A, 0x50, 0x58);
const QColor kMarkerFill(0xD4, 0xE2, 0xF4);
const QColor kMarkerActive(0x9C, 0xC0, 0xEC);
const QColor kMarkerEdge(0x2F, 0x4A, 0x6D);

} // namespace

EditorRuler::EditorRuler(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    RulerResize();
    PlaceMarkers();
}

QSize EditorRuler::sizeHint() const {
    return {400, kHeight};
}

QSize EditorRuler::minimumSizeHint() const {
    return {4 * MarkerWidth, kHeight};
}

void EditorRuler::ShowIndents(double firstPt, double leftPt, double rightPt) {
    first_ = firstPt;
    left_ = leftPt;
    right_ = rightPt;
    if (dragging_ == Marker::None)
        PlaceMarkers();
    update();
}

void EditorRuler::PlaceMarkers() {
    firstX_ = FirstMarkerLeft(first_);
    leftX_ = LeftMarkerLeft(first_, left_);
    rightX_ = RightMarkerLeft(width(), right_);
}

void EditorRuler::RulerResize() {
    line_ = QRect(QPoint(LineInset, kLineTop), QPoint(width() - 1 - LineInset, kLineBottom));
}

void EditorRuler::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RulerResize();
    // The right marker counts from the right edge.
    if (dragging_ == Marker::None)
        PlaceMarkers();
}

QRect EditorRuler::MarkerRect(Marker marker) const {
    switch (marker) {
    case Marker::First:
        return {firstX_, 1, MarkerWidth, kMarkerHeight};
    case Marker::Left:
        return {leftX_, kHeight - kMarkerHeight, MarkerWidth, kMarkerHeight};
    case Marker::Right:
        return {rightX_, kHeight - kMarkerHeight, MarkerWidth, kMarkerHeight};
    case Marker::None:
        break;
    }
    return {};
}

// The top half belongs to the first-line marker, the bottom half to the other two; a little
// slack either side makes the small markers easy to catch.
EditorRuler::Marker EditorRuler::MarkerAt(QPoint point) const {
    const auto near = [&](Marker marker) {
        const QRect r = MarkerRect(marker);
        return point.x() >= r.left() - 2 && point.x() <= r.right() + 2;
    };
    const auto distance = [&](Marker marker) {
        return std::abs(point.x() - MarkerRect(marker).center().x());
    };
    if (point.y() < kHeight / 2)
        return near(Marker::First) ? Marker::First : Marker::None;
    const bool left = near(Marker::Left), right = near(Marker::Right);
    if (left && right)
        return distance(Marker::Left) <= distance(Marker::Right) ? Marker::Left : Marker::Right;
    return left ? Marker::Left : right ? Marker::Right : Marker::None;
}

void EditorRuler::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = MarkerAt(event->position().toPoint());
    moved_ = false;
    update();
}

void EditorRuler::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ == Marker::None)
        return;
    // The marker stays on the ruler however far the mouse goes.
    const int x = std::clamp(event->position().toPoint().x() - GrabOffset, 0,
                             std::max(0, width() - MarkerWidth));
    int& markerX = dragging_ == Marker::First  ? firstX_
                   : dragging_ == Marker::Left ? leftX_
                                               : rightX_;
    if (x != markerX) {
        markerX = x;
        moved_ = true;
        update();
    }
}

void EditorRuler::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragging_ == Marker::None)
        return;
    const Marker released = dragging_;
    dragging_ = Marker::None;
    if (!moved_) {
        update();
        return;
    }
    switch (released) {
    case Marker::First:
        first_ = FirstFromMarker(firstX_);
        // The other lines stay where they are.
        left_ = LeftFromMarker(leftX_, first_);
        break;
    case Marker::Left:
        left_ = LeftFromMarker(leftX_, first_);
        break;
    case Marker::Right:
        right_ = RightFromMarker(width(), rightX_);
        break;
    case Marker::None:
        break;
    }
    PlaceMarkers();
    update();
    emit IndentsChanged(first_, left_, right_);
}

bool EditorRuler::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString tip;
        switch (MarkerAt(help->pos())) {
        case Marker::First:
            tip = "Einzug der ersten Zeile";
            break;
        case Marker::Left:
            tip = "Linker Einzug";
            break;
        case Marker::Right:
            tip = "Rechter Einzug";
            break;
        case Marker::None:
            break;
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void EditorRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);

    painter.setPen(kBorder);
    painter.setBrush(kLine);
    painter.drawRect(line_.adjusted(0, 0, -1, -1));
    // The text area's margins, where no text goes.
    const QRect inside = line_.adjusted(1, 1, -1, -1);
    painter.fillRect(QRect(inside.topLeft(), QPoint(TextStart - 1, inside.bottom())), kMargin);
    painter.fillRect(QRect(QPoint(width() - TextStart, inside.top()), inside.bottomRight()),
                     kMargin);

    // Fine ticks every eighth of a tab stop, longer ones at the half, a mark at every stop.
    const int step = TabStopPixels / 8;
    const int middle = (line_.top() + line_.bottom()) / 2;
    for (int i = 1;; ++i) {
        const int x = TextStart + i * step;
        if (x >= width() - TextStart)
            break;
        if (i % 8 == 0) {
            painter.setPen(QPen(kTabMark, 1));
            painter.drawLine(x, line_.top() + 3, x, line_.bottom() - 3);
        } else {
            painter.setPen(QPen(kTick, 1));
            const int half = i % 4 == 0 ? 3 : 1;
            painter.drawLine(x, middle - half, x, middle + half);
        }
    }

    painter.setRenderHint(QPainter::Antialiasing);
    const auto triangle = [&](Marker marker, bool down) {
        const QRectF r = QRectF(MarkerRect(marker)).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        if (down) {
            path.moveTo(r.left(), r.top());
            path.lineTo(r.right(), r.top());
            path.lineTo(r.center().x(), r.bottom());
        } else {
            path.moveTo(r.center().x(), r.top());
            path.lineTo(r.right(), r.bottom());
            path.lineTo(r.left(), r.bottom());
        }
        path.closeSubpath();
        painter.setPen(QPen(kMarkerEdge, 1));
        painter.setBrush(dragging_ == marker ? kMarkerActive : kMarkerFill);
        painter.drawPath(path);
    };
    triangle(Marker::Right, false);
    triangle(Marker::Left, false);
    triangle(Marker::First, true);
}
