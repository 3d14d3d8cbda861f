// Text on its way into a Windows-1252 file: what is mended, and what is left without a byte.
#include "editor/CodePageText.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTextTest, ComposesLettersAndTurnsUnicodeSpacesIntoBlanks) {
    const struct {
        const char* text;
        const char* tidy;
    } cases[] = {
        {"Mu\u0308ller", "M\u00FCller"},
        {"A\u0308pfel, Stra\u00DFe", "\u00C4pfel, Stra\u00DFe"},
        {"z.\u202FB.", "z. B."},                   // narrow no-break space from PDF text
        {"1\u2009000\u2002m\u3000x", "1 000 m x"}, // thin, en and ideographic space
        {"z.\u00A0B.", "z.\u00A0B."},              // the no-break space has its byte
        {"a\tb\u2028c", "a\tb\u2028c"},            // tabs and line breaks are no blanks
        {"\uFB01\u2192", "\uFB01\u2192"},          // composed already, without a byte all the same
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextForCodePage(QString::fromUtf8(c.text)).toStdString(), c.tidy) << c.text;
}

TEST(CodePageTextTest, NamesEachCharacterWithoutAByteOnce) {
    const struct {
        const char* text;
        QStringList lost;
    } cases[] = {
        {"\u00C4rger \u20AC \u201Eja\u201C \u2013 \u00A0\u00FF", {}}, // all in Windows-1252
        {"a\u2192b\u2192c \uFB01", {"\u2192", "\uFB01"}},
        {"\U0001F600 und \U0001F600", {"\U0001F600"}}, // two UTF-16 units, one character
        {"Zeile\u2028Zeile\u2029Absatz\n", {}},
        {"u\u0308", {"\u0308"}}, // as it is; saving composes first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharactersWithoutByte(QString::fromUtf8(c.text)).join('|').toStdString(),
                  c.lost.join('|').toStdString())
            << c.text;
    }
}

} // namespace
