#include "printing/ShapeSchoolText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Bytes as a readable list, so a failure shows which code went wrong.
std::string Codes(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (!out.empty())
            out += ' ';
        if (c > ' ' && c < 127)
            out += static_cast<char>(c);
        else
            out += std::to_string(c);
    }
    return out;
}

std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

} // namespace

TEST(ShapeSchoolText, JoinsLettersByThePairRules) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"s", Bytes({177})},                   // lone s
        {"so", Bytes({180, 'o'})},             // initial s
        {"es", Bytes({'e', 181})},             // final s
        {"Haus", Bytes({'H', 'a', 'u', 181})}, //
        {"st", Bytes({178, 't'})},             // initial s before t
        {"Hast", Bytes({'H', 'a', 179, 't'})}, // s-t ligature inside a word
        {"ist", Bytes({'i', 179, 't'})},       //
        {"Satz", Bytes({'S', 'a', 170, 'z'})}, // t-z ligature; S does not join
        {Bytes({223}), Bytes({223})},          // ß at the end stays
        {Bytes({223, 't'}), Bytes({38, 't'})}, // ß-t ligature
        {Bytes({223, 'a'}), Bytes({92, 'a'})}, // joined ß
        {Bytes({128}), Bytes({234})},          // euro sign, also as the last character
        {Bytes({'5', 128, ' '}), Bytes({'5', 234, ' '})},
        {"12 34  5", "12 34  5"}, // boundaries only
        {"das ist", Bytes({'d', 'a', 181, ' ', 'i', 179, 't'})},
        {"Es, so", Bytes({'E', 181, ',', ' ', 180, 'o'})},
        {"Post", Bytes({'P', 'o', 179, 't'})},
        {"'s", Bytes({'\'', 177})},             // the apostrophe starts a word
        {Bytes({180, 'a'}), Bytes({180, 'a'})}, // an initial s already shaped stays
        {Bytes({'a', 180}), Bytes({'a', 181})}, // ... and inside a word becomes a final s
        {Bytes({' ', 179}), Bytes({' ', 178})}, // an s-t ligature that cannot join
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Codes(ShapeSchoolText(" VA", c.input)), Codes(c.expected))
            << "input: " << Codes(c.input);
    }
}

TEST(ShapeSchoolText, KeepsTextOfOtherScriptsAndTheTrivialTexts) {
    EXPECT_EQ(ShapeSchoolText(" RU", "Haus"), "Haus");
    EXPECT_EQ(ShapeSchoolText("", "Haus"), "Haus");
    EXPECT_EQ(Codes(ShapeSchoolText("font_VA", "Haus")), Codes(Bytes({'H', 'a', 'u', 181})));
    EXPECT_EQ(ShapeSchoolText(" VA", ""), "");
    EXPECT_EQ(ShapeSchoolText(" VA", " "), " ");
}

TEST(ShapeSchoolText, PositionPointsToTheSamePlace) {
    for (int position : {0, 2, 4, 5, 9}) {
        int p = position;
        const std::string out = ShapeSchoolText(" VA", "Hast", p);
        EXPECT_EQ(out.size(), 4u);
        EXPECT_EQ(p, position) << "position " << position;
    }
}
