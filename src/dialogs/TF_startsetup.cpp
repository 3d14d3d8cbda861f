/*
 * Builds the speed dialog from a text, the factor shown large, and a slider of positions 0 to 50
 * with OK and Abbrechen. Each move of the slider turns its position into dialogFactor and the
 * label text at once. Showing the dialog puts the slider at the position nearest the factor set
 * from outside, and the caller reads dialogFactor back after an accepted exec.
 */
#include "TF_startsetup.h"

#include "SpeedMapping.h"
#include "screen/SpeedSetting.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

TF_startsetup::TF_startsetup(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Allgemeine Programmeinstellungen");
    // Readable for a child and a teacher at arm's length: no text below 16 pixels.
    QFont readable = font();
    // QFontInfo gives the pixel size the font really renders at, so the minimum holds even when
    // the font was set in points.
    readable.setPixelSize(std::max(16, QFontInfo(readable).pixelSize()));
    setFont(readable);
    auto* text = new QLabel(
        "Hier k\u00f6nnen Sie die Geschwindigkeit des Programms auf Ihren Rechner einstellen.");
    text->setWordWrap(true);
    auto* normal = new QLabel("normal = 1");
    normal->setAlignment(Qt::AlignCenter);
    Label_delay = new QLabel;
    Label_delay->setAlignment(Qt::AlignCenter);
    QFont big = readable;
    big.setPixelSize(readable.pixelSize() + 8);
    big.setBold(true);
    Label_delay->setFont(big);
    Track_delay = new QSlider(Qt::Horizontal);
    Track_delay->setRange(0, 50);
    Track_delay->setTickPosition(QSlider::TicksBelow);
    Track_delay->setTickInterval(1);
    Track_delay->setPageStep(1);
    // Position 10 is factor 1.0, the value the "normal = 1" label names.
    Track_delay->setValue(10);
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel("schneller"));
    ends->addStretch();
    ends->addWidget(new QLabel("langsamer"));
    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Abbrechen");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(normal);
    layout->addWidget(Label_delay);
    layout->addWidget(Track_delay);
    layout->addLayout(ends);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Track_delay, &QSlider::valueChanged, this, &TF_startsetup::Track_delayChange);
    // The connection was made after setValue, so without this first call the label would stay
    // empty.
    Track_delayChange(Track_delay->value());
    resize(520, 280);
}

void TF_startsetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    {
        // Signals are blocked here because setValue emits only on a change; the call below then
        // updates once, whether or not the position moved.
        const QSignalBlocker block(Track_delay);
        Track_delay->setValue(PositionForSpeedFactor(dialogFactor));
    }
    // The bar's position stands for its own factor (15 opens at 29, which is 20).
    Track_delayChange(Track_delay->value());
    Track_delay->setFocus();
}

void TF_startsetup::Track_delayChange(int position) {
    dialogFactor = SpeedFactorForPosition(position);
    Label_delay->setText(SpeedSettingText(dialogFactor));
}

void TF_startsetup::keyPressEvent(QKeyEvent* event) {
    // Escape always rejects, so the factor the slider shows is not taken.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
