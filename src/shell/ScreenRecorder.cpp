/*
 * Writes a snapshot of the text screen, the keys read, the trainer's expected character and the
 * visible dialog buttons to a file. The trainer's key waits call Write through BeforeKeyWait.
 * KeyRead appends each key to the running list. An application-wide event filter adds a write at a
 * top-level dialog's first paint and another when it hides.
 */
#include "ScreenRecorder.h"

#include "common/CodePage.h"
#include "screen/ScreenState.h"
#include "trainer/TrainerState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>

ScreenRecorder::ScreenRecorder(QByteArray path) : path_(std::move(path)) {
    // Dialogs wait in their own loop, not in ReadKey: their opening is recorded too.
    if (!path_.isEmpty() && qApp)
        qApp->installEventFilter(this);
}

bool ScreenRecorder::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Only top-level dialogs matter; returning false everywhere passes every event on to its
    // target unchanged.
    if (!dialog || !dialog->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        dialog_ = dialog;
        dialogPainted_ = false;
    } else if (event->type() == QEvent::Paint && dialog == dialog_ && !dialogPainted_) {
        // Its first paint: the dialog's showEvent has set up the buttons by now.
        dialogPainted_ = true;
        Write();
    } else if (event->type() == QEvent::Hide && dialog == dialog_) {
        // dialog_ is cleared before writing, so the snapshot taken at hiding lists no buttons.
        dialog_ = nullptr;
        Write();
    }
    return false;
}

void ScreenRecorder::Write() {
    if (path_.isEmpty())
        return;
    const QString path = QString::fromLocal8Bit(path_);
    // The snapshot goes to a ".new" file first and is renamed into place, so a reader never sees a
    // half-written one.
    QFile f(path + ".new");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (int row = 1; row <= ScreenState::Rows; ++row)
        f.write(FromWindows1252(CellRowText(row)).toUtf8() + "\n");
    for (int row = 1; row <= ScreenState::Rows; ++row) {
        QByteArray colours;
        for (int col = 1; col <= ScreenState::Columns; ++col)
            colours += QByteArray::number(CellAt(col, row).background & 15, 16);
        f.write(colours + "\n");
    }
    f.write(keysRead_ + "\n");
    // Drill letters are random: the test types what the trainer waits for.
    const auto& t = Trainer();
    // Two hex digits, zero-padded: an expected 0x41 writes "41", and 7 writes "07".
    f.write("expected " + QByteArray::number(t.unit.expected, 16).rightJustified(2, '0') +
            " kind " + QByteArray::number(KindNumber(t.exerciseKind)) + "\n");
    QStringList buttons;
    if (dialog_ && dialog_->isVisible())
        for (const QAbstractButton* b : dialog_->findChildren<QAbstractButton*>())
            if (!b->isHidden())
                buttons << b->text();
    f.write("dialog " + buttons.join('|').toUtf8() + "\n");
    f.close();
    // QFile::rename does not replace an existing file, hence the remove first; between the two
    // calls no snapshot file exists.
    QFile::remove(path);
    f.rename(path);
}

void ScreenRecorder::KeyRead(unsigned char key, bool extended) {
    if (extended)
        keysRead_ += '+';
    // For example, extended key 0x48 appends "+48 ".
    keysRead_ += QByteArray::number(key, 16).rightJustified(2, '0') + ' ';
}
