/*
 * Writes the bytes to a temporary file beside path, then renames it over path. On any failure the
 * temporary file is removed and false is returned.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

bool WriteWholeFile(const QString& path, const std::string& bytes) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.path()))
        return false;
    // The process ID keeps two processes writing the same target apart; the .writing- prefix is
    // what LibraryBuilder::Build deletes as leftovers.
    const QString temporary = info.path() + QStringLiteral("/.writing-") +
                              QString::number(getpid()) + QLatin1Char('-') + info.fileName();
    QFile file(temporary);
    // Unbuffered, so that a failed write shows in write() and is not lost in a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return false;
    const bool written = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(),
                                QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
