#pragma once
// The exercise and dictation files shipped in data/Diktate, read as bytes.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

struct ShippedText {
    enum class Kind { Finger, Words, Dictation };
    Kind kind = Kind::Dictation;
    QString relative;    // below data/, UTF-8 as on disk, e.g. "Diktate/Klasse 2/Mein Hund.txt"
    QString soundFolder; // below sounds/: the relative path without ".txt"
    QByteArray bytes;
    std::vector<std::string> lines; // Windows-1252, split at CR LF
};

std::vector<ShippedText> AllShippedTexts();
QString SoundLibraryRoot(); // the generated sounds/ folder of the program folder
