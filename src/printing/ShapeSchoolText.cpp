/*
 * Rewrites text, byte for byte, into the glyph codes of a joined school-script font.
 * ShapeSchoolText walks the text once and hands each neighbouring pair (previous output byte,
 * current byte) to ApplyPairRules, which may change both. A changed previous byte overwrites the
 * last output byte, so the output is as long as the input. The rules test membership in five byte
 * classes that MakeClass builds from ranges. A caret position is carried from the input index to
 * the output index, and a closing pass against a zero byte settles the last letter's form.
 */
#include "ShapeSchoolText.h"

#include <array>
#include <initializer_list>

namespace {

// Glyph codes of the school-script font.
constexpr unsigned char kInitialS = 180, kFinalS = 181, kLoneS = 177, kSt = 179,
                        kInitialSBeforeT = 178, kTz = 170, kSharpST = 38, kJoinedSharpS = 92,
                        kEuroGlyph = 234;
// Input codes that the rules replace with the font's own glyphs (kSharpST, kJoinedSharpS,
// kEuroGlyph).
constexpr unsigned char kSharpS = 223, kEuro = 128;

// A 256-entry membership table, so any unsigned char can index it directly.
struct CharClass {
    std::array<bool, 256> member{};
    bool operator()(unsigned char c) const { return member[c]; }
};

struct Range {
    int from, to;
};

// Ranges include both ends; overlapping ranges just set the same entry again.
CharClass MakeClass(std::initializer_list<Range> ranges) {
    CharClass cls;
    for (const Range& r : ranges)
        for (int c = r.from; c <= r.to; ++c)
            cls.member[static_cast<size_t>(c)] = true;
    return cls;
}

// Boundaries: blanks, digits, punctuation and the few symbols that end a joined stroke.
const CharClass B = MakeClass({{0, 64},
                               {91, 96},
                               {123, 123},
                               {125, 125},
                               {132, 132},
                               {147, 148},
                               {160, 160},
                               {167, 167},
                               {182, 182},
                               {226, 226},
                               {234, 234},
                               {238, 239}});
// Small letters and their joined variants.
const CharClass V1 = MakeClass({{38, 38},
                                {'a', 'z'},
                                {168, 170},
                                {177, 181},
                                {223, 223},
                                {228, 228},
                                {244, 244},
                                {246, 246},
                                {252, 252}});
// Capitals that join to the next letter.
const CharClass V2 = MakeClass({{'A', 'A'},
                                {'C', 'C'},
                                {'E', 'E'},
                                {'G', 'H'},
                                {'J', 'M'},
                                {'P', 'R'},
                                {'U', 'U'},
                                {'X', 'Z'},
                                {196, 196},
                                {220, 220}});
// Word starts.
const CharClass V3 = MakeClass({{0, 33},
                                {44, 46},
                                {58, 59},
                                {63, 63},
                                {91, 91},
                                {93, 94},
                                {124, 124},
                                {160, 160},
                                {226, 226},
                                {239, 239}});
// Capitals that do not join, and the apostrophe.
const CharClass V4 = MakeClass(
    {{39, 39}, {'B', 'B'}, {'D', 'D'}, {'I', 'I'}, {'N', 'P'}, {'S', 'T'}, {'V', 'W'}, {214, 214}});

// The pair rules, in their order; each sees what the rules before it changed.
void ApplyPairRules(unsigned char& p, unsigned char& c) {
    // Two boundaries in a row have nothing to join, so every rule is skipped.
    if (B(p) && B(c))
        return;
    // An initial s after a small letter is no longer at a word start and goes back to plain 's'.
    if (c == kInitialS && V1(p))
        c = 's';
    if (p == kFinalS && V1(c))
        p = 's';
    if (p == kLoneS && V1(c))
        p = kInitialS;
    if (p == 't' && c == 'z')
        p = kTz;
    // Example "st" at a word start: rule 371 makes the 's' kInitialS, and on the next pair the
    // kInitialS-and-'t' rule turns it into kInitialSBeforeT, giving kInitialSBeforeT followed by
    // 't'.
    if (p == 's' && c == 't')
        p = kSt;
    if (p == kInitialS && c == 't')
        p = kInitialSBeforeT;
    // A kSt after a byte that is neither a small letter nor a joining capital starts a stroke, so
    // it takes the initial s-before-t form.
    if (c == kSt && !V1(p) && !V2(p))
        c = kInitialSBeforeT;
    if (p == kSharpS && c == 't')
        p = kSharpST;
    if (p == kSharpS && V1(c))
        p = kJoinedSharpS;
    // An 's' after a word start or after a capital that does not join begins a stroke and takes
    // the initial form.
    if (c == 's' && (V3(p) || V4(p)))
        c = kInitialS;
    // Without a small letter after it, a plain s takes its final form, and an initial s takes its
    // lone form.
    if (p == 's' && !V1(c))
        p = kFinalS;
    if (p == kInitialS && !V1(c))
        p = kLoneS;
    // The euro sign is only replaced from the previous slot, so a euro sign at the very end is
    // replaced by the closing pass.
    if (p == kEuro)
        p = kEuroGlyph;
}

// A plain substring search, so the marker may stand anywhere in the suffix.
bool SelectsSchoolScript(std::string_view suffix) {
    return suffix.find(" VA") != std::string_view::npos ||
           suffix.find("_VA") != std::string_view::npos;
}

} // namespace

std::string ShapeSchoolText(std::string_view suffix, const std::string& text, int& position) {
    // Empty text and a single blank come back as they are, and position is left untouched.
    if (!SelectsSchoolScript(suffix) || text.empty() || text == " ")
        return text;
    std::string out;
    out.reserve(text.size());
    unsigned char p = 0;
    int newPosition = position;
    for (size_t i = 0; i < text.size(); ++i) {
        // Output grows by one byte per input byte, so the caret's new index equals its old one
        // whenever it falls inside the text.
        if (static_cast<int>(i) == position)
            newPosition = static_cast<int>(out.size());
        auto c = static_cast<unsigned char>(text[i]);
        // Comparing with before shows whether the rules rewrote the previous byte; only then is
        // the byte already written replaced.
        const unsigned char before = p;
        ApplyPairRules(p, c);
        // out is empty only on the first byte, where p is still the zero start value and nothing
        // has been written to change.
        if (p != before && !out.empty())
            out.back() = static_cast<char>(p);
        out.push_back(static_cast<char>(c));
        // The current byte, possibly rewritten, becomes the left side of the next pair, so each
        // rule sees the results of earlier pairs.
        p = c;
    }
    // A last pass against "nothing follows" gives the last letter its word-final form.
    unsigned char end = 0;
    const unsigned char last = p;
    // A zero byte counts as both a boundary and a word start; for example, a trailing 's' fails V1
    // against it and becomes kFinalS.
    ApplyPairRules(p, end);
    if (p != last)
        out.back() = static_cast<char>(p);
    // A caret just past the last byte never equals i inside the loop, so it is mapped to the
    // output's end here.
    if (position == static_cast<int>(text.size()))
        newPosition = static_cast<int>(out.size());
    position = newPosition;
    return out;
}

std::string ShapeSchoolText(std::string_view suffix, const std::string& text) {
    // Callers without a caret get a throwaway one.
    int position = 0;
    return ShapeSchoolText(suffix, text, position);
}
