/*
 * Table-driven checks of the string helpers: splitting at a separator, the leading number of a
 * text, the name and value of "name=value" assignments, comma items, the display name of a file,
 * the extension picked from a file-dialog filter, and suffix removal. Each helper is checked by
 * its output alone, and every failure prints the input.
 */
#include "TextParsing.h"

#include <gtest/gtest.h>

namespace {
using Items = std::vector<std::string>;
}

TEST(CommonTextParsing, SplitText) {
    struct Case {
        std::string text, separator;
        bool keep;
        Items expected;
    };
    // A trailing separator adds no empty item, but a leading or doubled one does. keep leaves the
    // separator on each item. Empty text gives no items; a lone separator gives one empty item.
    // Separators may be several characters long.
    const Case cases[] = {
        {"a b c", " ", false, {"a", "b", "c"}},
        {"a b ", " ", false, {"a", "b"}}, // trailing separator ignored
        {"a  b", " ", false, {"a", "", "b"}},
        {" a", " ", false, {"", "a"}},
        {"a b ", " ", true, {"a ", "b "}},
        {"a b", " ", true, {"a ", "b"}},
        {"a\r\nb\r\n", "\r\n", false, {"a", "b"}},
        {"a\r\nb", "\r\n", true, {"a\r\n", "b"}},
        {"abc", ",", false, {"abc"}},
        {"", ",", false, {}},
        {",", ",", false, {""}},
    };
    for (const Case& c : cases) {
        // The list starts non-empty to show that SplitText replaces it. The return value must
        // equal the item count.
        Items list{"stale"};
        EXPECT_EQ(SplitText(c.text, c.separator, list, c.keep), static_cast<int>(c.expected.size()))
            << "text: '" << c.text << "' keep: " << c.keep;
        EXPECT_EQ(list, c.expected) << "text: '" << c.text << "' keep: " << c.keep;
    }
}

TEST(CommonTextParsing, LeadingNumber) {
    // Non-digits before the first digit run are skipped, so "x-5" gives 5 with the minus ignored.
    // Leading zeros are allowed, and 2147483647 is the largest value read. Anything above it, or
    // text without digits, gives the default instead of wrapping.
    const std::pair<std::string, int> cases[] = {
        {"abc0042x7", 42},
        {"17", 17},
        {"000", 0},
        {"x-5", 5},
        {"abc", -1},
        {"", -1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"99999999999999999999", -1},
        {"0000000000012", 12},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LeadingNumber(text, -1), expected) << "text: " << text;
}

TEST(CommonTextParsing, Assignments) {
    struct Case {
        std::string text;
        bool quote;
        std::string name, value;
    };
    // The split is at the first '=' outside double quotes. Text without '=' is all name with an
    // empty value. With quote set, parts holding blanks get double quotes unless already quoted,
    // while "Hund=ab" stays bare.
    const Case cases[] = {
        {"Delay=20", false, "Delay", "20"},
        {"a=b=c", false, "a", "b=c"},
        {"\"x=y\"=z", false, "\"x=y\"", "z"}, // "=" inside quotes does not count
        {"ohne", false, "ohne", ""},
        {"=v", false, "", "v"},
        {"Der Hund=a, b", true, "\"Der Hund\"", "\"a, b\""},
        {"Der Hund=a, b", false, "Der Hund", "a, b"},
        {"\"Der Hund\"=\"a b\"", true, "\"Der Hund\"", "\"a b\""}, // already quoted
        {"Hund=ab", true, "Hund", "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameOfAssignment(c.text, c.quote), c.name) << "text: " << c.text;
        EXPECT_EQ(ValueOfAssignment(c.text, c.quote), c.value) << "text: " << c.text;
    }
}

TEST(CommonTextParsing, CommaItem) {
    struct Case {
        std::string text;
        int index;
        bool quote;
        std::string expected;
    };
    // Items are taken after the first '=' outside quotes, or from the whole text without one.
    // Indexes start at 0, and a negative or too-large index gives "". Commas inside quotes do not
    // split. quote keeps the quotes and adds them to items with blanks; without it they are
    // removed.
    const Case cases[] = {
        {"name=a,b,c", 0, false, "a"},
        {"name=a,b,c", 2, false, "c"},
        {"name=a,b,c", 3, false, ""},
        {"name=a,b,c", -1, false, ""},
        {"a,b", 1, false, "b"}, // no "=": the whole text
        {"x=\"a,b\",c", 0, false, "a,b"},
        {"x=\"a,b\",c", 0, true, "\"a,b\""},
        {"x=\"a,b\",c", 1, false, "c"},
        {"x=a,,c", 1, false, ""},
        {"x=Der Hund,c", 0, true, "\"Der Hund\""},
        {"\"a=b\"=1,2", 1, false, "2"},
        {"x=", 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommaItem(c.text, c.index, c.quote), c.expected)
            << "text: " << c.text << " index: " << c.index << " quote: " << c.quote;
}

TEST(CommonTextParsing, DisplayFileName) {
    // The folder, after either separator, and the last extension are dropped. Words after the
    // first move in front of it: "Weg der kurze" becomes "der kurze Weg".
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Diktate\\Hund der.txt", "der Hund"},
        {"/home/u/Haus das.wav", "das Haus"},
        {"Baum.txt", "Baum"},
        {"a\\b.c\\Weg der kurze.txt", "der kurze Weg"},
        {"ohne", "ohne"},
        {"x.tar.gz", "x.tar"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(DisplayFileName(path), expected) << "path: " << path;
}

TEST(CommonTextParsing, FilterExtension) {
    // The filter alternates description and pattern, and the index counts pairs from 1. The
    // extension comes from the pair's first pattern, and "*.*" gives none. Indexes out of range
    // (0, 4, -2) fall back to the first pair.
    const std::string filter = "Texte (*.txt)|*.txt|Diktate (*.dik)|*.dik;*.dk2|Alle|*.*";
    const std::pair<int, std::string> cases[] = {
        {1, ".txt"}, {2, ".dik"}, {3, ""}, {0, ".txt"}, {4, ".txt"}, {-2, ".txt"},
    };
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(FilterExtension(filter, index), expected) << "index: " << index;
    EXPECT_EQ(FilterExtension("", 1), "");
    // A pattern without an extension gives "".
    EXPECT_EQ(FilterExtension("Alles|*", 1), "");
}

TEST(CommonTextParsing, StripSuffix) {
    // Bytes are compared exactly, letter case included. A suffix longer than the text, or an empty
    // suffix, leaves the text unchanged.
    EXPECT_EQ(StripSuffix("Hund.txt", ".txt"), "Hund");
    EXPECT_EQ(StripSuffix("Hund.TXT", ".txt"), "Hund.TXT"); // letter case counts
    EXPECT_EQ(StripSuffix("Gr\xFC\xDF"
                          "e.txt",
                          "\xDF"
                          "e.txt"),
              "Gr\xFC");
    EXPECT_EQ(StripSuffix("Hund.txt", ".wav"), "Hund.txt");
    EXPECT_EQ(StripSuffix("txt", ".txt"), "txt");
    EXPECT_EQ(StripSuffix("abc", ""), "abc");
}
