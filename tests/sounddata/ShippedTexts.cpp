/*
 * Collects every file under data/Diktate in the source tree, in sorted path order, and gives each
 * one its path below data, its sound folder, its kind, its raw bytes and its non-empty lines. The
 * kind follows from the subfolder name; anything outside the finger and word exercise folders
 * stays a dictation.
 */
#include "ShippedTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

std::vector<ShippedText> AllShippedTexts() {
    const QDir data(QStringLiteral(ZELVORIN_SOURCE_DIR "/data"));
    QStringList paths;
    QDirIterator it(data.filePath(QStringLiteral("Diktate")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    // Sorting keeps the order the same on each run, whatever order the file system lists.
    paths.sort();
    std::vector<ShippedText> texts;
    for (const QString& path : paths) {
        ShippedText t;
        t.relative = data.relativeFilePath(path);
        // This drops the last extension, so "Diktate/Klasse 2/Mein Hund.txt" gives "Diktate/Klasse
        // 2/Mein Hund"; a name without a dot is kept whole, because left(-1) returns the full
        // string.
        t.soundFolder = t.relative.left(t.relative.lastIndexOf(QLatin1Char('.')));
        if (t.relative.contains(QStringLiteral("/1-Fingerübungen/")))
            t.kind = ShippedText::Kind::Finger;
        else if (t.relative.contains(QStringLiteral("/2-Wortübungen/")))
            t.kind = ShippedText::Kind::Words;
        QFile file(path);
        // A file that cannot be opened keeps empty bytes and so gets no lines.
        if (file.open(QIODevice::ReadOnly))
            t.bytes = file.readAll();
        for (const QByteArray& line : t.bytes.split('\n'))
            if (!line.isEmpty())
                t.lines.push_back(line.endsWith('\r') ? line.chopped(1).toStdString()
                                                      : line.toStdString());
        texts.push_back(std::move(t));
    }
    return texts;
}

QString SoundLibraryRoot() {
    return QStringLiteral(ZELVORIN_PROGRAM_DIR "/sounds");
}
