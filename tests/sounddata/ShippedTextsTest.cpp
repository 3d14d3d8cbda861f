// The rules every shipped exercise and dictation file must follow so that the trainer reads it
// as intended and the sound library can name one recording per line.
#include "ShippedTexts.h"
#include "CharCase.h"
#include "CodePage.h"
#include "SoundNaming.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
// The end mark of a dictation line, compared as one byte of the Windows-1252 line text.
const unsigned char kPilcrow = 0xB6;

// Turns a UTF-8 literal into the Windows-1252 bytes the texts are stored in, so that an umlaut
// becomes one byte and can be compared with single bytes of a line.
std::string W(const char* utf8) {
    return ToWindows1252(QString::fromUtf8(utf8));
}

std::string Name(const ShippedText& t) {
    return t.relative.toStdString();
}

// Each text of the given kind adds one, as the comparison converts to 0 or 1.
int Count(const std::vector<ShippedText>& texts, ShippedText::Kind kind) {
    int n = 0;
    for (const ShippedText& t : texts)
        n += t.kind == kind;
    return n;
}
} // namespace

// Word exercises must have 20 to 40 lines, dictations 5 to 12, and every other kind at least 5.
// The folder counts are lower bounds only.
TEST(ShippedTexts, FoldersHoldEnoughTextsOfTheRightLength) {
    const std::vector<ShippedText> texts = AllShippedTexts();
    EXPECT_GE(Count(texts, ShippedText::Kind::Finger), 6);
    EXPECT_GE(Count(texts, ShippedText::Kind::Words), 8);
    EXPECT_GE(Count(texts, ShippedText::Kind::Dictation), 10);
    for (const ShippedText& t : texts) {
        EXPECT_TRUE(t.relative.endsWith(QStringLiteral(".txt"))) << Name(t);
        const std::size_t n = t.lines.size();
        if (t.kind == ShippedText::Kind::Words)
            EXPECT_TRUE(n >= 20 && n <= 40) << Name(t) << ": " << n << " words";
        else if (t.kind == ShippedText::Kind::Dictation)
            EXPECT_TRUE(n >= 5 && n <= 12) << Name(t) << ": " << n << " lines";
        else
            EXPECT_GE(n, 5u) << Name(t);
        // The trainer takes any path with "1-F" or "2-W" for a word exercise.
        if (t.kind == ShippedText::Kind::Dictation) {
            EXPECT_FALSE(t.relative.contains(QStringLiteral("1-F")) ||
                         t.relative.contains(QStringLiteral("2-W")))
                << Name(t);
        }
    }
}

TEST(ShippedTexts, AreWindows1252WithCrLfLineEnds) {
    for (const ShippedText& t : AllShippedTexts()) {
        const std::string bytes = t.bytes.toStdString();
        // An ASSERT inside the loop ends the whole test, so the files after an empty one go
        // unchecked until it is filled.
        ASSERT_FALSE(bytes.empty()) << Name(t);
        // Valid UTF-8 with umlauts would be read as UTF-8 and typed wrongly.
        EXPECT_EQ(DecodeTextFileBytes(bytes), bytes) << Name(t) << " is not read as Windows-1252";
        EXPECT_TRUE(t.bytes.endsWith("\r\n")) << Name(t) << ": last line without CR LF";
        // Every CR must be followed by LF and every LF preceded by CR, so a lone CR or LF fails at
        // its offset. Any other byte must be printable: no control codes, no DEL, and none of the
        // five codes Windows-1252 leaves unassigned.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == '\r')
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << Name(t) << " @" << i;
            else if (c == '\n')
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << Name(t) << " @" << i;
            else
                EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F &&
                            c != 0x90 && c != 0x9D)
                    << Name(t) << ": byte " << int(c) << " @" << i;
        }
        // Two line ends in a row would give an empty line, which the per-line checks below could
        // not index safely.
        EXPECT_FALSE(t.bytes.contains("\r\n\r\n")) << Name(t) << ": empty line";
        for (const std::string& line : t.lines) {
            // Blanks at either end or doubled inside a line are rejected.
            EXPECT_FALSE(line.front() == ' ' || line.back() == ' ' ||
                         line.find("  ") != std::string::npos)
                << Name(t) << ": blanks in \"" << FromWindows1252(line).toStdString() << "\"";
            // The chooser shows lines with '#' as settings; '_' is never typed.
            EXPECT_EQ(line.find_first_of("#_"), std::string::npos)
                << Name(t) << ": " << FromWindows1252(line).toStdString();
        }
    }
}

TEST(ShippedTexts, DictationLinesAreWholeSentencesWithSentenceEnds) {
    for (const ShippedText& t : AllShippedTexts()) {
        for (const std::string& line : t.lines) {
            const std::string shown = Name(t) + ": " + FromWindows1252(line).toStdString();
            // Every kind is scanned, so a stray end mark in a finger or word exercise fails as
            // well.
            const auto marks = std::count(line.begin(), line.end(), char(kPilcrow));
            if (t.kind != ShippedText::Kind::Dictation) {
                EXPECT_EQ(marks, 0) << shown;
                continue;
            }
            // This requires exactly one mark and requires it last. The ASSERTs stop the test at
            // the first bad line, because the body cut below relies on both.
            ASSERT_EQ(marks, 1) << shown;
            ASSERT_EQ(static_cast<unsigned char>(line.back()), kPilcrow) << shown;
            // Without a full stop, '!' or '?' (a closing quote may follow them) the trainer
            // would join the line with the next one.
            std::string body = line.substr(0, line.size() - 1);
            if (body.back() == '"')
                body.pop_back();
            EXPECT_NE(std::string(".!?").find(body.back()), std::string::npos) << shown;
            // The first character must be a word character or an opening quote, so a line cannot
            // begin with a mark or a blank.
            EXPECT_TRUE(IsWordChar(static_cast<unsigned char>(line.front())) || line.front() == '"')
                << shown;
        }
    }
}

TEST(ShippedTexts, WordExerciseLinesAreOneWordOrArticleAndNoun) {
    for (const ShippedText& t : AllShippedTexts()) {
        if (t.kind != ShippedText::Kind::Words)
            continue;
        for (const std::string& line : t.lines) {
            const std::string shown = Name(t) + ": " + FromWindows1252(line).toStdString();
            // Rebuilding the line from its words proves it holds only one word, or two words
            // joined by a single blank, with no marks. "der Hund" gives back itself. "Hund." gives
            // back "Hund" and fails, and three words give back only the first and fail.
            const std::vector<std::string> words = WordsOf(line);
            const std::string joined = words.size() == 2 ? words[0] + " " + words[1]
                                       : words.empty()   ? ""
                                                         : words[0];
            EXPECT_EQ(joined, line) << shown;
            if (words.size() == 2) {
                EXPECT_TRUE(words[0] == "der" || words[0] == "die" || words[0] == "das") << shown;
                const auto first = static_cast<unsigned char>(words[1][0]);
                // A character whose upper and lower forms differ is a cased letter, so a noun
                // starting with a digit or mark fails here before the capital check.
                EXPECT_NE(UpperChar(first), LowerChar(first)) << shown;
                EXPECT_EQ(UpperChar(first), first) << shown << ": noun in lower case";
            }
        }
    }
}

TEST(ShippedTexts, EveryLineHasARecordingNameOfItsOwn) {
    for (const ShippedText& t : AllShippedTexts()) {
        // The map is made anew for each file, so the same recording name may occur in different
        // files.
        std::map<std::string, std::string> lineByName;
        for (const std::string& line : t.lines) {
            const std::string shown = Name(t) + ": " + FromWindows1252(line).toStdString();
            const std::string name = LineSoundName(line);
            ASSERT_FALSE(name.empty()) << shown;
            // A leading '.' would hide the file from folder listings.
            EXPECT_NE(name.front(), '.') << shown;
            // Trailing blanks survive in line sound names, so they are checked for explicitly.
            EXPECT_NE(name.back(), ' ') << shown;
            // Keys are lowered, so "Wo ist der Ball?" and "wo ist der Ball!" collide. A name may
            // repeat only when the line is repeated word for word.
            const auto [it, fresh] = lineByName.emplace(LowerText(name), line);
            EXPECT_TRUE(fresh || it->second == line)
                << shown << " shares its recording with \""
                << FromWindows1252(it->second).toStdString() << "\"";
        }
    }
}

TEST(ShippedTexts, FingerExercisesUseOnlyTheKeysLearntSoFar) {
    // German layout, row by row; each exercise adds its row to those before it.
    const std::string home = W("asdfghjklöä ");
    const std::string top = home + W("qwertzuiopü");
    const std::string bottom = top + W("yxcvbnm,.-");
    const std::string capitals = bottom + W("ASDFGHJKLÖÄQWERTZUIOPÜYXCVBNM");
    const struct {
        const char* nameHas;
        std::string keys; // empty: every key
    } rows[] = {
        {"Grundreihe", home},         {"Obere Reihe", top}, {"Untere Reihe", bottom},
        {"Großbuchstaben", capitals}, {"Zahlenreihe", ""},
    };
    for (const ShippedText& t : AllShippedTexts()) {
        if (t.kind != ShippedText::Kind::Finger)
            continue;
        // The first row whose name occurs in the path decides the keys allowed, and a finger file
        // matching no row stops the test. The home row includes the blank.
        const auto row = std::find_if(std::begin(rows), std::end(rows), [&](const auto& r) {
            return t.relative.contains(QString::fromUtf8(r.nameHas));
        });
        ASSERT_NE(row, std::end(rows)) << Name(t) << ": which keys may it use?";
        // The number-row exercises may use any key.
        if (row->keys.empty())
            continue;
        // Lines are compared byte by byte, which works because W gave each umlaut a single byte.
        for (const std::string& line : t.lines)
            for (char c : line)
                EXPECT_NE(row->keys.find(c), std::string::npos)
                    << Name(t) << ": \"" << FromWindows1252(line).toStdString() << "\" uses "
                    << FromWindows1252(std::string(1, c)).toStdString();
    }
}

TEST(ShippedTexts, SentencesBeginWithACapitalAndQuestionWordsAsk) {
    const std::set<std::string> questionWords = {"Wo",   "Wie",    "Was",   "Wer",
                                                 "Wann", "Warum",  "Wohin", "Woher",
                                                 "Wen",  "Welche", "Wieso", "Weshalb"};
    for (const ShippedText& t : AllShippedTexts()) {
        for (const std::string& line : t.lines) {
            const std::string shown = Name(t) + ": " + FromWindows1252(line).toStdString();
            // Sentences end at . ! ? ; a line without one is a group of words, not a sentence.
            std::string sentence;
            // The sentence text grows until an accepted end mark. A mark that is skipped stays
            // inside it, so "l.l" keeps collecting. Text left over at the end of the line is
            // dropped unchecked.
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i];
                // Blanks and opening quotes before the first character are skipped, so the capital
                // check sees the first real character.
                if (sentence.empty() && (c == ' ' || c == '"'))
                    continue;
                sentence += c;
                if (c != '.' && c != '!' && c != '?')
                    continue;
                // Not the end of a sentence: a mark inside a word or a key drill ("l.l", "...").
                if (i == 0 || !IsWordChar(static_cast<unsigned char>(line[i - 1])) ||
                    (i + 1 < line.size() && line[i + 1] != ' ' && line[i + 1] != '"' &&
                     static_cast<unsigned char>(line[i + 1]) != kPilcrow))
                    continue;
                const auto first = static_cast<unsigned char>(sentence[0]);
                EXPECT_TRUE((first >= '0' && first <= '9') || UpperChar(first) == first)
                    << shown << ": \"" << FromWindows1252(sentence).toStdString() << "\"";
                const std::vector<std::string> words = WordsOf(sentence);
                // Only a sentence made of a single question word must end in '?': "Warum?" passes
                // and "Warum!" fails, while "Wo ist er." is not checked.
                if (words.size() == 1 && questionWords.count(words[0])) {
                    EXPECT_EQ(c, '?') << shown;
                }
                sentence.clear();
            }
        }
    }
}

TEST(ShippedTexts, EveryLinePractisesWhatItsFileIsFor) {
    const struct {
        const char* nameHas;
        const char* keys; // every line holds at least one of them
    } purposes[] = {
        {"Obere Reihe", "qwertzuiopü"},
        {"Untere Reihe", "yxcvbnm,.-"},
        {"Großbuchstaben", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"},
        {"Zahlenreihe", "1234567890ß!\"§$%&/()=?"},
        {"mit ä ö ü", "äöüÄÖÜ"},
        {"mit ß", "ß"},
    };
    // A file whose path names several purposes must satisfy each of them on every line.
    for (const ShippedText& t : AllShippedTexts())
        for (const auto& p : purposes) {
            if (!t.relative.contains(QString::fromUtf8(p.nameHas)))
                continue;
            // The keys are converted with W, so "ß" and the umlauts match as the single bytes the
            // lines hold.
            for (const std::string& line : t.lines)
                EXPECT_NE(line.find_first_of(W(p.keys)), std::string::npos)
                    << Name(t) << ": " << FromWindows1252(line).toStdString();
        }
}
