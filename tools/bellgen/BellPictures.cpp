#include "BellPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

const std::vector<double>& BellAngles() {
    static const std::vector<double> angles{0, 6, -6, 12, -12, 18, -18, 24, -24};
    return angles;
}

std::string BellFrameName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "glocke%02d.png", n);
    return name;
}

QImage BellFrame(int n) {
    const double angle = BellAngles().at(static_cast<std::size_t>(n));
    QImage img(BellFrameWidth, BellFrameHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF pivot(BellFrameWidth / 2.0, 5);

    // Sparkles on the side the bell swings to, when it swings far enough to ring.
    if (std::abs(angle) >= 18) {
        const double side = angle > 0 ? -1 : 1; // rotating clockwise swings the lip left
        p.setPen(QPen(QColor(255, 240, 120), 2.5, Qt::SolidLine, Qt::RoundCap));
        const QPointF c(pivot.x() + side * 40, 38);
        for (double a : {-40.0, 0.0, 40.0}) {
            const double r = a * kPi / 180;
            const QPointF d(side * std::cos(r), std::sin(r));
            p.drawLine(c + d * 6, c + d * 14);
        }
    }

    p.translate(pivot);
    p.rotate(angle);
    // Wooden handle above, then the golden body flaring to its lip.
    p.setPen(QPen(QColor(110, 60, 20), 1.5));
    p.setBrush(QColor(170, 100, 45));
    p.drawRoundedRect(QRectF(-3.5, -4, 7, 12), 3, 3);
    QPainterPath body;
    body.moveTo(-9, 8);
    body.cubicTo(-11, 20, -13, 32, -22, 42);
    body.quadTo(0, 48, 22, 42);
    body.cubicTo(13, 32, 11, 20, 9, 8);
    body.quadTo(0, 4, -9, 8);
    QLinearGradient gold(-20, 0, 20, 0);
    gold.setColorAt(0, QColor(215, 150, 25));
    gold.setColorAt(0.35, QColor(255, 225, 90));
    gold.setColorAt(1, QColor(190, 120, 20));
    p.setPen(QPen(QColor(130, 75, 10), 1.5));
    p.setBrush(gold);
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 250, 200), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-6, 14), QPointF(-10, 32));
    // The clapper lags behind the swing and shows under the lip.
    p.setPen(QPen(QColor(90, 55, 25), 1));
    p.setBrush(QColor(150, 95, 50));
    p.drawEllipse(QPointF(-angle * 0.35, 47), 4, 4);
    return img;
}

std::string BellSoundSamples() {
    // Two soft strikes of a small bell: its partials at bell-like ratios, each dying away.
    const double seconds = 1.6;
    const int frames = static_cast<int>(seconds * BellSoundRate);
    std::string data;
    data.reserve(static_cast<std::size_t>(frames) * 2);
    const double partials[][3] = {
        {1.0, 1.0, 3.0}, {2.0, 0.45, 4.5}, {2.76, 0.25, 6.0}, {5.4, 0.1, 9.0}};
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / BellSoundRate;
        double v = 0;
        for (double strike : {0.0, 0.35}) {
            const double s = t - strike;
            if (s < 0)
                continue;
            for (const auto& pt : partials)
                v += pt[1] * std::exp(-s * pt[2]) * std::sin(2 * kPi * 1046.5 * pt[0] * s);
        }
        const double fade = std::min({1.0, t / 0.002, (seconds - t) / 0.05});
        const auto sample =
            static_cast<int>(std::lround(std::clamp(0.22 * v * fade, -1.0, 1.0) * 30000));
        data += static_cast<char>(sample & 0xff);
        data += static_cast<char>((sample >> 8) & 0xff);
    }
    return data;
}

std::vector<std::string> BellControlLines() {
    auto f = [](int n) { return BellFrameName(n); };
    std::vector<std::string> lines{
        f(0),          "60", f(1), f(0), f(2),
        f(0),          f(1), f(0), f(2), "80", // 0-9: waiting, a small wobble
        BellSoundName, f(3), "55",             // 10-12: the chime with the first swing at once
    };
    // A full swing out to both sides and back to rest.
    for (int n : {5, 7, 5, 3, 1, 0, 2, 4, 6, 8, 6, 4, 2, 0, 1, 3, 5, 7, 5, 3, 1, 0, 2, 4, 2, 0})
        lines.push_back(f(n));
    lines.push_back("120");
    return lines;
}
