// The rules every shipped exercise and dictation file must follow so that the trainer reads it
// as intended and the sound library can name one recording per line.
#include "ShippedTexts.h"
#include "CharCase.h"
#include "CodePage.h"
#include "SoundNaming.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
const unsigned char kPilcrow = 0xB6;

std::string Name(const ShippedText& t) {
    return t.relative.toStdString();
}

int Count(const std::vector<ShippedText>& texts, ShippedText::Kind kind) {
    int n = 0;
    for (const ShippedText& t : texts)
        n += t.kind == kind;
    return n;
}
} // namespace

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
        ASSERT_FALSE(bytes.empty()) << Name(t);
        // Valid UTF-8 with umlauts would be read as UTF-8 and typed wrongly.
        EXPECT_EQ(DecodeTextFileBytes(bytes), bytes) << Name(t) << " is not read as Windows-1252";
        EXPECT_TRUE(t.bytes.endsWith("\r\n")) << Name(t) << ": last line without CR LF";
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
        EXPECT_FALSE(t.bytes.contains("\r\n\r\n")) << Name(t) << ": empty line";
        for (const std::string& line : t.lines) {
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
            const auto marks = std::count(line.begin(), line.end(), char(kPilcrow));
            if (t.kind != ShippedText::Kind::Dictation) {
                EXPECT_EQ(marks, 0) << shown;
                continue;
            }
            ASSERT_EQ(marks, 1) << shown;
            ASSERT_EQ(static_cast<unsigned char>(line.back()), kPilcrow) << shown;
            // Without a full stop, '!' or '?' (a closing quote may follow them) the trainer
            // would join the line with the next one.
            std::string body = line.substr(0, line.size() - 1);
            if (body.back() == '"')
                body.pop_back();
            EXPECT_NE(std::string(".!?").find(body.back()), std::string::npos) << shown;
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
            const std::vector<std::string> words = WordsOf(line);
            const std::string joined = words.size() == 2 ? words[0] + " " + words[1]
                                       : words.empty()   ? ""
                                                         : words[0];
            EXPECT_EQ(joined, line) << shown;
            if (words.size() == 2) {
                EXPECT_TRUE(words[0] == "der" || words[0] == "die" || words[0] == "das") << shown;
                const auto first = static_cast<unsigned char>(words[1][0]);
                EXPECT_NE(UpperChar(first), LowerChar(first)) << shown;
                EXPECT_EQ(UpperChar(first), first) << shown << ": noun in lower case";
            }
        }
    }
}

TEST(ShippedTexts, EveryLineHasARecordingNameOfItsOwn) {
    for (const ShippedText& t : AllShippedTexts()) {
        std::map<std::string, std::string> lineByName;
        for (const std::string& line : t.lines) {
            const std::string shown = Name(t) + ": " + FromWindows1252(line).toStdString();
            const std::string name = LineSoundName(line);
            ASSERT_FALSE(name.empty()) << shown;
            // A leading '.' would hide the file from folder listings.
            EXPECT_NE(name.front(), '.') << shown;
            EXPECT_NE(name.back(), ' ') << shown;
            const auto [it, fresh] = lineByName.emplace(LowerText(name), line);
            EXPECT_TRUE(fresh || it->second == line)
                << shown << " shares its recording with \""
                << FromWindows1252(it->second).toStdString() << "\"";
        }
    }
}
