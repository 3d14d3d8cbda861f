/*
 * Collects the .txt files below dataFolder/Diktate and sorts them, so the result order does not
 * depend on the file system. Each file becomes an ExerciseText with a Windows-1252 sound name, a
 * kind and its non-empty lines.
 */
#include "ExerciseText.h"

#include "CodePage.h"
#include "FileLayer.h"
#include "TextList.h"

#include <QDir>
#include <QDirIterator>
#include <algorithm>

bool ExerciseText::ReadAll(const QString& dataFolder, std::vector<ExerciseText>* texts,
                           std::string* error) {
    const QDir data(QDir(dataFolder).absolutePath());
    if (!data.exists(QStringLiteral("Diktate"))) {
        *error = "no folder Diktate in " + dataFolder.toStdString();
        return false;
    }
    QStringList files;
    QDirIterator it(data.filePath(QStringLiteral("Diktate")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            files << path;
    }
    files.sort();
    for (const QString& path : files) {
        ExerciseText text;
        QString relative = data.relativeFilePath(path);
        // Removes the four characters of the .txt suffix, which was matched case-insensitively
        // above.
        relative.chop(4);
        text.soundName_ = ToWindows1252(relative);
        std::replace(text.soundName_.begin(), text.soundName_.end(), '/', '\\');
        // The kind is chosen by a substring anywhere in the relative path; a path containing
        // neither stays a Dictation.
        if (relative.contains(QStringLiteral("Fingerübungen")))
            text.kind_ = Kind::Finger;
        else if (relative.contains(QStringLiteral("Wortübungen")))
            text.kind_ = Kind::Words;
        const std::optional<TextList> lines = ReadTextLines(SystemPath(path));
        if (!lines) {
            *error = "cannot read " + path.toStdString();
            // One unreadable file ends the read; texts then holds the files sorted before it.
            return false;
        }
        for (const std::string& line : *lines)
            if (!line.empty())
                text.lines_.push_back(line);
        texts->push_back(std::move(text));
    }
    return true;
}
