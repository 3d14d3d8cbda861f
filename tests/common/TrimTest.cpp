// Trimming keeps what is inside, whatever the ends hold; bytes above 127 are never controls.
#include "Trim.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonTrim, CutsOnlyTheGivenCharactersAtTheEnds) {
    const struct {
        std::string text, chars, expected;
    } cases[] = {
        {"  a b  ", " ", "a b"}, {"", " ", ""},           {"   ", " ", ""},
        {"\tx\t", " ", "\tx\t"}, // blanks only: tabs stay
        {" \tx \t", " \t", "x"}, {"##a#b##", "#", "a#b"}, {"x", "#", "x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.text, c.chars), c.expected)
            << "\"" << c.text << "\" by \"" << c.chars << "\"";
}

TEST(CommonTrim, BlanksAndControlsLeaveHighBytes) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {std::string("\0\r\n a b\t\x1F", 9), "a b"},
        {"\xA0Stra\xDF\xA0", "\xA0Stra\xDF\xA0"}, // no-break space is a character here
        {" \x01 ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanksAndControls(c.text), c.expected) << "\"" << c.text << "\"";
}

} // namespace
