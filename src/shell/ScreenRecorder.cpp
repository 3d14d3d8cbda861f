#include "ScreenRecorder.h"

#include "common/CodePage.h"
#include "screen/ScreenState.h"

#include <QFile>

void ScreenRecorder::BeforeKeyWait() {
    const QString path = QString::fromLocal8Bit(path_);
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
    f.close();
    QFile::remove(path);
    f.rename(path);
}

void ScreenRecorder::KeyRead(unsigned char key, bool extended) {
    if (extended)
        keysRead_ += '+';
    keysRead_ += QByteArray::number(key, 16).rightJustified(2, '0') + ' ';
}
