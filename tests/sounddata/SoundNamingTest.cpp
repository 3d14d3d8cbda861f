/*
 * Pins examples of the sound-naming helpers. Line names lose a leading tab or blank and trailing
 * end marks or the pilcrow, keep trailing blanks, and turn path-forbidden characters into '#'
 * while '|' stays. The other helpers give a character's code name, a word's lower-case prefix
 * folder, noun-first swapped names, word splitting and article checks.
 */
#include "SoundNaming.h"
#include "CodePage.h"

#include <gtest/gtest.h>

namespace {
std::string W(const char* utf8) {
    return ToWindows1252(QString::fromUtf8(utf8));
}
} // namespace

TEST(SoundNaming, LineNamesDropEndMarksReplaceForbiddenCharactersAndLeadingBlanks) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Wo ist der Ball?¶", "Wo ist der Ball"},
        {"Er sagt: Nein!", "Er sagt# Nein"},
        {"   Hallo", "Hallo"},
        {"?", ""},
        {"Komm her, bitte.;!,", "Komm her, bitte"},
        {"Mia fragt: \"Wo?\"¶", "Mia fragt# #Wo##"},
        {"a/b\\c*d<e>f|g", "a#b#c#d#e#f|g"},
        {"\tEnde ", "Ende "}, // blanks at the end stay
        {"Größe ß¶", "Größe ß"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineSoundName(W(c.line)), W(c.name)) << c.line;
}

TEST(SoundNaming, CharacterWordAndTwoWordNames) {
    // Code names are '#' plus the decimal byte value, taken unsigned, so 0x80 gives "#128" and not
    // a negative number.
    EXPECT_EQ(CharacterCodeName('?'), "#63");
    EXPECT_EQ(CharacterCodeName(0x80), "#128");
    EXPECT_EQ(PrefixFolder(W("Äpfel")), W("ä"));
    EXPECT_EQ(PrefixFolder("Hund"), "h");
    EXPECT_EQ(SwappedName("Der", "Hund"), "Hund der");
    // The apostrophe splits "wir's" into "wir" and "s", and the colon, quotes and end mark are
    // dropped.
    EXPECT_EQ(WordsOf(W("Mia fragt: \"Dürfen wir's?\"¶")),
              (std::vector<std::string>{"Mia", "fragt", W("Dürfen"), "wir", "s"}));
    EXPECT_TRUE(IsArticle("Die"));
    EXPECT_FALSE(IsArticle("dem"));
}
