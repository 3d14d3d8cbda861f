/*
 * Shows up to ten answers as stacked buttons and leaves the chosen index, or -1, in tag. showEvent
 * fills the buttons from items, colours them from color, shrinks the window and places it over
 * placeOver. Every way out goes through reject, so callers read tag and not the result of exec.
 * Escape closes only on its own release, the arrow keys move focus, and Enter clicks the focused
 * button.
 */
#include "TForm_abfrage.h"

#include "screen/KeyInput.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {
// The tops step by 59 or 60 pixels, and each button is 49 pixels high.
constexpr int ButtonTops[10] = {10, 69, 129, 188, 248, 307, 367, 426, 486, 546};
constexpr int TextMargin = 24; // the border and a little room on both sides
} // namespace

TForm_abfrage::TForm_abfrage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedWidth(DesignWidth);
    for (int i = 0; i < 10; ++i) {
        auto* b = new QPushButton(this);
        b->setGeometry(34, ButtonTops[i], 505, 49);
        QFont f("Arial");
        f.setPixelSize(21);
        b->setFont(f);
        // No button is auto-default, so Enter reaches keyPressEvent and clicks the focused button
        // rather than a default one.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
        connect(b, &QPushButton::clicked, this, [this, i] { B_0Click(i); });
        buttons[static_cast<size_t>(i)] = b;
    }
    resize(DesignWidth, DesignHeight);
}

void TForm_abfrage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A key pressed before the dialog opened must not choose anything.
    FlushKeyboardMessages();
    // An Escape pressed in an earlier showing must not close this one on its own release.
    escapeSeen = false;
    tag = -1;
    if (items.isEmpty()) {
        // With nothing to choose from, the dialog closes with tag -1 once the event loop runs.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    const int n = std::min<int>(static_cast<int>(items.size()), 10);
    // The text is black on a light colour (lightness over 140) and white otherwise.
    const QString style =
        QString("QPushButton { background: %1; color: %2; border: 2px outset %3;"
                " border-radius: 6px; } QPushButton:focus { border: 3px solid "
                "#FFFF40; }")
            .arg(color.name(), color.lightness() > 140 ? QString("black") : QString("white"),
                 color.lighter(140).name());
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = buttons[static_cast<size_t>(i)];
        b->setVisible(i < n);
        if (i < n) {
            b->setStyleSheet(style);
            // A long answer (a learner's name of 200 characters) ends in "…" inside its button;
            // the whole text is its tooltip.
            const QString text =
                b->fontMetrics().elidedText(items[i], Qt::ElideRight, b->width() - TextMargin);
            b->setText(text);
            b->setToolTip(text == items[i] ? QString() : items[i]);
        }
    }
    setPalette(QPalette(color.darker(160)));
    setAutoFillBackground(true);
    // Each missing button takes one row off the height: three items give 613 - 7 * 59 = 200
    // pixels.
    const int height = DesignHeight - (10 - n) * RowPitch;
    setFixedHeight(height);
    QWidget* over = placeOver ? placeOver : parentWidget();
    if (over) {
        const QRect area = over->geometry();
        const int dx = (area.width() - DesignWidth) / 2;
        const int dy = (area.height() - height) / 2;
        // dx is half the spare width, and an xOffset from -200 to 200 moves the dialog from the
        // left edge to the right edge. A width of 1176 gives dx 300, and xOffset 100 puts the
        // dialog 300 + 150 = 450 pixels in.
        move(area.left() + dx + xOffset * dx / 200, area.top() + dy + yOffset * dy / 200);
    }
    buttons[0]->setFocus();
}

void TForm_abfrage::B_0Click(int number) {
    tag = number;
    // Closing is queued so the click's handler finishes first; tag already holds the index.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TForm_abfrage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        escapeSeen = true;
        return; // closes on the release
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left) {
        focusPreviousChild();
        return;
    }
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TForm_abfrage::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases while the key is held are ignored; only a real release after a press in
    // this showing closes the dialog.
    if (event->key() == Qt::Key_Escape && escapeSeen && !event->isAutoRepeat()) {
        tag = -1;
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
