// The library the build generated in the program folder: valid recordings for every character,
// word and line of the shipped texts, named so that the sound lookup finds them.
#include "CharCase.h"
#include "CodePage.h"
#include "FileLayer.h"
#include "ShippedTexts.h"
#include "SoundNaming.h"
#include "WaveFacts.h"
#include "speech/JoinList.h"
#include "speech/SoundLookup.h"
#include "speech/TWAV.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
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

// Below this a sample counts as quiet: the level the generator trims to.
const int kQuiet = 300;

// The sound part of a recording, from the first to the last loud sample, in seconds.
double SoundSeconds(const WaveFacts& f) {
    auto loud = [](std::int16_t s) { return std::abs(int(s)) > kQuiet; };
    const auto first = std::find_if(f.samples.begin(), f.samples.end(), loud);
    const auto last = std::find_if(f.samples.rbegin(), f.samples.rend(), loud).base();
    return first < last ? double(last - first) / f.rate : 0.0;
}

// A request that covers a text word by word: no own folder, so every word comes from the word
// folder and every mark from the character folder.
SoundRequest WordByWord(const std::string& text) {
    SoundRequest r;
    r.text = text;
    r.root = SystemPath(SoundLibraryRoot()) + "\\";
    r.folders = {"Fehlt", "1", "2", "3", "Zeichen"};
    return r;
}

// The words of a dictation line, one blank between them, without marks.
std::string WordsOnly(const std::string& line) {
    std::string text;
    for (const std::string& w : WordsOf(line))
        text += (text.empty() ? "" : " ") + w;
    return text;
}

std::vector<std::string> DictationLines() {
    std::vector<std::string> lines;
    for (const ShippedText& t : AllShippedTexts())
        if (t.kind == ShippedText::Kind::Dictation)
            lines.insert(lines.end(), t.lines.begin(), t.lines.end());
    return lines;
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
    const std::string marks = W(QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~€§°"));
    for (const char* folder : {"Zeichen", "Z-lautiert"}) {
        for (char c : characters + upper)
            EXPECT_FALSE(Existing(std::string(folder) + "/" + c + ".wav").isEmpty())
                << folder << " " << Shown(std::string(1, c));
        for (char c : marks)
            EXPECT_FALSE(
                Existing(std::string(folder) + "/" + CharacterCodeName(c) + ".wav").isEmpty())
                << folder << " " << Shown(std::string(1, c));
        EXPECT_FALSE(Existing(std::string(folder) + "/" + W(QStringLiteral("groß.wav"))).isEmpty());
        // The trainer never speaks a blank; a recording of it would make the chooser's check
        // count one recording per blank and flag lines covered word by word.
        EXPECT_TRUE(Existing(std::string(folder) + "/" + CharacterCodeName(' ') + ".wav").isEmpty())
            << folder;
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
    for (const QString& folder : {QStringLiteral("/Silben"), QStringLiteral("/3")}) {
        QDirIterator syllables(SoundLibraryRoot() + folder, QDir::Files);
        while (syllables.hasNext()) {
            syllables.next();
            EXPECT_GE(syllables.fileName().size(), 6) << syllables.filePath().toStdString();
        }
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

TEST(SoundLibrary, HeldLetterSoundsLastAboutHalfASecond) {
    // Children sounding out words need to hear a held sound as a sound of its own.
    for (const char* letter :
         {"a", "e", "i", "o", "u", "y", "ä", "ö", "ü", "f", "l", "m", "n", "s", "v", "w", "ß"}) {
        const QString path = Existing("Z-lautiert/" + W(QString::fromUtf8(letter)) + ".wav");
        ASSERT_FALSE(path.isEmpty()) << letter;
        std::string why;
        const auto facts = ReadWaveFacts(path, &why);
        ASSERT_TRUE(facts) << letter << ": " << why;
        const double seconds = SoundSeconds(*facts);
        EXPECT_TRUE(seconds >= 0.4 && seconds <= 0.6) << letter << ": " << seconds << " s";
    }
}

TEST(SoundLibrary, SoundedLettersDifferUnlessTheySoundAlike) {
    const std::set<std::pair<std::string, std::string>> alike = {
        {"c", "k"}, {"f", "v"}, {"s", "ß"}, {"y", "ü"}};
    std::vector<std::pair<std::string, QByteArray>> sounds;
    for (const char* letter :
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
          "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "ä", "ö", "ü", "ß"}) {
        const QString path = Existing("Z-lautiert/" + W(QString::fromUtf8(letter)) + ".wav");
        ASSERT_FALSE(path.isEmpty()) << letter;
        sounds.emplace_back(letter, Bytes(path));
    }
    for (std::size_t i = 0; i < sounds.size(); ++i)
        for (std::size_t j = i + 1; j < sounds.size(); ++j)
            EXPECT_EQ(sounds[i].second == sounds[j].second,
                      alike.count({sounds[i].first, sounds[j].first}) > 0)
                << sounds[i].first << " and " << sounds[j].first;
}

TEST(SoundLibrary, TheChoosersCheckCountsNoRecordingForABlank) {
    // A sentence covered word by word needs no more recordings than the chooser allows: one
    // per word and mark, none for a blank. (The lookup's own limit, one more recording than
    // words, leaves room for one mark.)
    TWAV chooser;
    for (const std::string& line : DictationLines()) {
        const std::string text = WordsOnly(line) + ".";
        const auto separators = std::count_if(text.begin(), text.end(), [](char c) {
            return std::string_view(" !\",.:?").find(c) != std::string_view::npos;
        });
        const auto list = chooser.ListSounds(WordByWord(text));
        ASSERT_TRUE(list) << Shown(text) << " is not covered";
        EXPECT_LE(static_cast<long>(list->size()), separators + 1) << Shown(text);
    }
}

TEST(SoundLibrary, WordsJoinedOneByOneHaveANaturalGap) {
    // The lookup joins whole recordings; the quiet between two words is the end of the one and
    // the start of the other.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string joined = SystemPath(dir.filePath(QStringLiteral("joined.wav")));
    TWAV sounds;
    SoundFolderCache cache;
    int gaps = 0;
    for (const std::string& line : DictationLines()) {
        const std::string text = WordsOnly(line);
        const LookupOutcome outcome = RunSoundLookup(WordByWord(text), LookupVariant::Plain, cache);
        ASSERT_TRUE(outcome.complete) << Shown(text);
        ASSERT_GE(outcome.files.size(), 2u) << Shown(text);
        QFile::remove(NativePath(joined));
        ASSERT_TRUE(sounds.JoinSounds(joined, outcome.files, true, 0)) << Shown(text);
        std::string why;
        const auto all = ReadWaveFacts(NativePath(joined), &why);
        ASSERT_TRUE(all) << Shown(text) << ": " << why;
        // Where one recording ends and the next begins, and the quiet run around that point.
        std::size_t boundary = 0;
        for (std::size_t k = 0; k + 1 < outcome.files.size(); ++k) {
            const auto piece = ParseJoinLine(outcome.files[k]);
            ASSERT_TRUE(piece) << outcome.files[k];
            const auto facts = ReadWaveFacts(NativePath(piece->path), &why);
            ASSERT_TRUE(facts) << piece->path << ": " << why;
            const auto end = piece->end < 0 ? std::int64_t(facts->samples.size()) : piece->end;
            boundary += std::size_t(end - piece->start);
            std::size_t from = boundary, to = boundary;
            while (from > 0 && std::abs(int(all->samples[from - 1])) <= kQuiet)
                --from;
            while (to < all->samples.size() && std::abs(int(all->samples[to])) <= kQuiet)
                ++to;
            const double ms = 1000.0 * double(to - from) / all->rate;
            EXPECT_TRUE(ms >= 120 && ms <= 200)
                << Shown(text) << ": " << ms << " ms after word " << k + 1;
            ++gaps;
        }
    }
    EXPECT_GT(gaps, 100);
}

TEST(SoundLibrary, SyllableFoldersOfBothLookupsHoldTheSameSyllables) {
    // The trainer searches "Silben", the editor and the chooser "3".
    std::set<QString> trainer, editor;
    for (auto [folder, names] : {std::pair{"/Silben", &trainer}, std::pair{"/3", &editor}}) {
        QDirIterator it(SoundLibraryRoot() + QString::fromUtf8(folder), QDir::Files);
        while (it.hasNext()) {
            it.next();
            names->insert(it.fileName());
        }
    }
    EXPECT_GT(editor.size(), 100u);
    EXPECT_EQ(trainer, editor);

    // The chooser's check speaks a word without a recording of its own from syllables of "3".
    TWAV chooser;
    SoundRequest r = WordByWord("Mama");
    r.folders = {"Diktate\\Klasse 2\\Mein Hund", "1", "Diktate\\Klasse 2\\Mein Hund", "3",
                 "Zeichen"};
    const auto list = chooser.ListSounds(r);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, TextList({"3\\ma.wav", "3\\ma.wav"}));
}
