// The library the build generated in the program folder: valid recordings for every character,
// word and line of the shipped texts, named so that the sound lookup finds them.
#include "CharCase.h"
#include "CodePage.h"
#include "FileLayer.h"
#include "ShippedTexts.h"
#include "SoundNaming.h"
#include "WaveFacts.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <set>

namespace {
// The system path of a recording below the library root; the file layer resolves it without
// regard to letter case, as the lookup does.
std::string LibraryPath(const std::string& relativeWindows1252) {
    return SystemPath(SoundLibraryRoot()) + "/" + relativeWindows1252;
}
// Native path of an existing recording, or empty.
QString Existing(const std::string& relativeWindows1252) {
    const std::string path = LibraryPath(relativeWindows1252);
    return FileExistsSafe(path) ? NativePath(path) : QString();
}
std::string Shown(const std::string& windows1252) {
    return FromWindows1252(windows1252).toStdString();
}
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
std::string W(const QString& text) {
    return ToWindows1252(text);
}
} // namespace

TEST(SoundLibrary, EveryFileIsAWholeRecording) {
    int count = 0;
    QDirIterator it(SoundLibraryRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_TRUE(path.endsWith(QStringLiteral(".wav"))) << path.toStdString();
        EXPECT_FALSE(it.fileName().startsWith(QLatin1Char('.'))) << path.toStdString();
        EXPECT_TRUE(IsLibraryRecording(path));
        ++count;
    }
    EXPECT_GT(count, 0) << "build the target zelvorin_sounds_library first";
}

TEST(SoundLibrary, CharacterFoldersSpeakEveryCharacter) {
    std::string characters = W(QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß0123456789"));
    const std::string upper = W(QStringLiteral("AZÄÖÜ"));
    const std::string marks = W(QStringLiteral(" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~€§°"));
    for (const char* folder : {"Zeichen", "Z-lautiert"}) {
        for (char c : characters + upper)
            EXPECT_FALSE(Existing(std::string(folder) + "/" + c + ".wav").isEmpty())
                << folder << " " << Shown(std::string(1, c));
        for (char c : marks)
            EXPECT_FALSE(
                Existing(std::string(folder) + "/" + CharacterCodeName(c) + ".wav").isEmpty())
                << folder << " " << Shown(std::string(1, c));
        EXPECT_FALSE(Existing(std::string(folder) + "/" + W(QStringLiteral("groß.wav"))).isEmpty());
    }
    // Sounded letters are not the spelled ones; digits and marks are the same in both.
    for (char c : characters) {
        const std::string name = std::string(1, c) + ".wav";
        const bool letter = !(c >= '0' && c <= '9');
        EXPECT_EQ(Bytes(Existing("Zeichen/" + name)) != Bytes(Existing("Z-lautiert/" + name)),
                  letter)
            << Shown(name);
    }
}

TEST(SoundLibrary, EveryWordOfTheTextsIsInItsPrefixFolder) {
    for (const ShippedText& t : AllShippedTexts()) {
        if (t.kind == ShippedText::Kind::Finger)
            continue; // letter groups, spoken letter by letter
        for (const std::string& line : t.lines)
            for (const std::string& word : WordsOf(line))
                EXPECT_FALSE(Existing("2/" + PrefixFolder(word) + "/" + word + ".wav").isEmpty())
                    << t.relative.toStdString() << ": " << Shown(word);
    }
}

TEST(SoundLibrary, NounsWithArticleSplitAtTheirFirstPauseIntoArticleAndNoun) {
    int nouns = 0;
    for (const ShippedText& t : AllShippedTexts()) {
        if (t.kind != ShippedText::Kind::Words)
            continue;
        const std::string own = W(t.soundFolder) + "/";
        for (const std::string& line : t.lines) {
            const std::vector<std::string> words = WordsOf(line);
            if (words.size() != 2)
                continue;
            ++nouns;
            const std::string swapped = SwappedName(words[0], words[1]) + ".wav";
            const QString inWordFolder = Existing("2/" + PrefixFolder(words[1]) + "/" + swapped);
            ASSERT_FALSE(inWordFolder.isEmpty()) << Shown(swapped);
            EXPECT_FALSE(Existing(own + swapped).isEmpty()) << Shown(own + swapped);

            // The lookup speaks the noun alone from the part after the first pause.
            std::string why;
            const auto pair = ReadWaveFacts(inWordFolder, &why);
            const auto noun = ReadWaveFacts(
                Existing("2/" + PrefixFolder(words[1]) + "/" + words[1] + ".wav"), &why);
            ASSERT_TRUE(pair && noun) << Shown(swapped) << ": " << why;
            const std::optional<int> cut = SecondPieceStart(inWordFolder);
            ASSERT_TRUE(cut) << Shown(swapped) << ": no pause";
            const double rest = double(pair->samples.size() - *cut) / pair->rate;
            const double alone = double(noun->samples.size()) / noun->rate;
            EXPECT_TRUE(rest > alone - 0.06 && rest < alone + 0.01)
                << Shown(swapped) << ": " << rest << " s after the pause, noun " << alone << " s";
        }
    }
    EXPECT_GT(nouns, 100);
}

TEST(SoundLibrary, EveryLineOfEveryTextHasItsRecording) {
    for (const ShippedText& t : AllShippedTexts())
        for (const std::string& line : t.lines) {
            const std::string name = W(t.soundFolder) + "/" + LineSoundName(line) + ".wav";
            const QString path = Existing(name);
            ASSERT_FALSE(path.isEmpty()) << Shown(name);
            EXPECT_TRUE(IsLibraryRecording(path));
        }
}

TEST(SoundLibrary, GeneralAndSyllableFoldersCannotShadowWordsOrCharacters) {
    // Those folders are searched before the word and character folders and without a
    // word-boundary test: a single word there would also match the start of longer words, a
    // single letter would always be spoken from there.
    QDirIterator general(SoundLibraryRoot() + QStringLiteral("/1"), QDir::Files,
                         QDirIterator::Subdirectories);
    int phrases = 0;
    while (general.hasNext()) {
        general.next();
        EXPECT_TRUE(general.fileName().contains(QLatin1Char(' ')))
            << general.filePath().toStdString();
        ++phrases;
    }
    EXPECT_GT(phrases, 0);
    QDirIterator syllables(SoundLibraryRoot() + QStringLiteral("/Silben"), QDir::Files);
    while (syllables.hasNext()) {
        syllables.next();
        EXPECT_GE(syllables.fileName().size(), 6) << syllables.filePath().toStdString();
    }
    // Prefix sub-folders hold only recordings whose text begins with the folder's name.
    for (const QString& top : {QStringLiteral("/1"), QStringLiteral("/2")}) {
        QDirIterator files(SoundLibraryRoot() + top, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString folder = files.fileInfo().dir().dirName();
            EXPECT_EQ(folder.size(), 1) << path.toStdString();
            EXPECT_EQ(files.fileName().left(1).toLower(), folder) << path.toStdString();
        }
    }
}
