/*
 * Builds the trainer's pictures as SVG Tiny text: the keyboard in eleven states, six finger
 * pictures, two circles and two F-key legends, which AllBitplaneFiles pairs with their file names.
 * Every position comes from the KeyTables geometry (ColumnLeft, RowTop, KeyWidth, KeyHeight).
 * KeyboardKeys lays out the character keys from the column label tables and finds each key's
 * finger through FindKey and FingerOf. InModeSet decides per mode which keys are lit. Small
 * helpers format numbers, escape text and write rect and text elements, and each picture is joined
 * as a string between Header and its closing tag.
 */
#include "BitplanePictures.h"

#include "trainer/KeyTables.h"

#include <cstdio>
#include <string_view>

namespace {

using namespace KeyTables;

// Black is the transparent colour of every picture: nothing visible uses it.
constexpr const char* CaseColour = "#3A4252";
constexpr const char* CaseEdge = "#56607A";
constexpr const char* ModifierFace = "#9AA1AD";
// Keys in the mode's set get PlainFace; all others get DimFace.
constexpr const char* PlainFace = "#FFFFFF";
constexpr const char* DimFace = "#B9BEC7";
constexpr const char* LabelColour = "#1C2230";
constexpr const char* DimLabel = "#4E5666";
constexpr const char* FontFamily = "Liberation Sans, DejaVu Sans, Arial, sans-serif";

// The usual touch-typing colours, little finger to index, mirrored on the right hand.
constexpr const char* FingerFaces[4] = {"#F58FB8", "#FFC65C", "#8FDB8F", "#80BCF5"};
// The faded finger colours, used in the coloured pictures for keys outside the mode's set.
constexpr const char* FingerDims[4] = {"#D9B3C4", "#DCC9A3", "#B3CFB3", "#B0C3D8"};

std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    return buffer;
}

// Replaces the four characters that would break XML text or a double-quoted attribute. It works
// byte by byte, so UTF-8 labels pass through unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Width and height equal the viewBox size, so one user unit is one unit of width. The viewBox
// origin lets callers draw in the keyboard's own coordinates.
std::string Header(double x, double y, double w, double h) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
           "width=\"" +
           Num(w) + "\" height=\"" + Num(h) + "\" viewBox=\"" + Num(x) + " " + Num(y) + " " +
           Num(w) + " " + Num(h) + "\">\n";
}

// r serves as both corner radii; with an empty stroke no border attributes are written.
std::string Rect(double x, double y, double w, double h, double r, const std::string& fill,
                 const std::string& stroke = "", double strokeWidth = 0) {
    std::string s = "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) +
                    "\" height=\"" + Num(h) + "\" rx=\"" + Num(r) + "\" ry=\"" + Num(r) +
                    "\" fill=\"" + fill + "\"";
    if (!stroke.empty())
        s += " stroke=\"" + stroke + "\" stroke-width=\"" + Num(strokeWidth) + "\"";
    return s + "/>\n";
}

// Only the text content is escaped; colour and anchor go into attributes as they stand.
std::string Text(double x, double y, double size, const std::string& colour, std::string_view text,
                 const char* anchor = "start", bool bold = true) {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-family=\"" + FontFamily +
           "\" font-size=\"" + Num(size) + "\" font-weight=\"" + (bold ? "bold" : "normal") +
           "\" fill=\"" + colour + "\" text-anchor=\"" + anchor + "\">" + Escaped(text) +
           "</text>\n";
}

// One key of the drawn keyboard. ch is the key table's character of the key (0 for keys the
// table does not have); finger -1 for keys typed by no finger of the drills.
struct DrawnKey {
    // Top-left corner and width; every key is KeyHeight tall.
    double x, y, w;
    const char* lower; // UTF-8
    const char* upper; // shifted sign, or nullptr
    unsigned char ch;
    int finger;
};

// Mode 0 lights nothing. Modes 1 to 4 light a growing set of the key table's characters, each
// holding the one before. Mode 5 lights every key FindKey knows. A key with ch 0 is never lit.
bool InModeSet(int mode, unsigned char ch) {
    static constexpr std::string_view sets[] = {"", "ASDFGHJKL\xD6", "ASDFGHJKL\xD6QWERTZUIOP",
                                                "ASDFGHJKL\xD6QWERTZUIOPYXCVBNM",
                                                "ASDFGHJKL\xD6QWERTZUIOPYXCVBNM\xC4\xDC\xDF"};
    if (ch == 0)
        return false;
    if (mode == 5)
        return FindKey(ch).has_value();
    return mode >= 1 && mode <= 4 &&
           sets[mode].find(static_cast<char>(ch)) != std::string_view::npos;
}

// Labels by column of the four character rows, the key table's character of each column first.
struct ColumnLabel {
    unsigned char ch;
    const char* lower;
    const char* upper;
};

constexpr ColumnLabel NumberRow[] = {
    {'1', "1", "!"}, {'2', "2", "\""}, {'3', "3", "\xC2\xA7"}, {'4', "4", "$"},
    {'5', "5", "%"}, {'6', "6", "&"},  {'7', "7", "/"},        {'8', "8", "("},
    {'9', "9", ")"}, {'0', "0", "="},  {0xDF, "\xC3\x9F", "?"}};
constexpr ColumnLabel TopRow[] = {
    {'Q', "Q", nullptr}, {'W', "W", nullptr}, {'E', "E", nullptr},         {'R', "R", nullptr},
    {'T', "T", nullptr}, {'Z', "Z", nullptr}, {'U', "U", nullptr},         {'I', "I", nullptr},
    {'O', "O", nullptr}, {'P', "P", nullptr}, {0xDC, "\xC3\x9C", nullptr}, {'+', "+", "*"}};
constexpr ColumnLabel HomeRow[] = {
    {'A', "A", nullptr},         {'S', "S", nullptr},         {'D', "D", nullptr},
    {'F', "F", nullptr},         {'G', "G", nullptr},         {'H', "H", nullptr},
    {'J', "J", nullptr},         {'K', "K", nullptr},         {'L', "L", nullptr},
    {0xD6, "\xC3\x96", nullptr}, {0xC4, "\xC3\x84", nullptr}, {'\'', "#", "'"}};
constexpr ColumnLabel BottomRow[] = {{'Y', "Y", nullptr}, {'X', "X", nullptr}, {'C', "C", nullptr},
                                     {'V', "V", nullptr}, {'B', "B", nullptr}, {'N', "N", nullptr},
                                     {'M', "M", nullptr}, {',', ",", ";"},     {'.', ".", ":"},
                                     {'-', "-", "_"}};

// The column index becomes the x position through ColumnLeft. The finger comes from the home
// column of the key table's entry, or is -1 when the table lacks the key.
template <std::size_t N>
void AddRow(std::vector<DrawnKey>& keys, int rowY, const ColumnLabel (&row)[N]) {
    for (std::size_t c = 0; c < N; ++c) {
        const auto place = FindKey(row[c].ch);
        keys.push_back({static_cast<double>(ColumnLeft(rowY, static_cast<int>(c))),
                        static_cast<double>(RowTop(rowY)), KeyWidth, row[c].lower, row[c].upper,
                        row[c].ch, place ? FingerOf(place->homeX) : -1});
    }
}

std::vector<DrawnKey> KeyboardKeys() {
    std::vector<DrawnKey> keys;
    AddRow(keys, NumberRowY, NumberRow);
    AddRow(keys, TopRowY, TopRow);
    AddRow(keys, HomeRowY, HomeRow);
    AddRow(keys, BottomRowY, BottomRow);
    // Keys beside the character keys: typed by the little fingers, never drilled.
    const double numberTop = RowTop(NumberRowY), bottomTop = RowTop(BottomRowY);
    // Adding 0.0 makes the int position a double, which brace initialisation would reject as
    // narrowing. Column -1 lies left of a row's first key and column 11 right of the number row's
    // last. Fingers 0 and 7 give these keys the little-finger colour.
    keys.push_back({ColumnLeft(NumberRowY, -1) + 0.0, numberTop, KeyWidth, "^", "\xC2\xB0", 0, 0});
    keys.push_back({ColumnLeft(NumberRowY, 11) + 0.0, numberTop, KeyWidth, "\xC2\xB4", "`", 0, 7});
    keys.push_back({ColumnLeft(BottomRowY, -1) + 0.0, bottomTop, KeyWidth, "<", ">", 0, 0});
    return keys;
}

struct Modifier {
    double x, y, w, h;
    const char* label;
};

// The right-hand keys end at x 636, and the left-hand ones start at x 4 and stop 4 units before
// their row's first column, so every width follows the row offsets of the key table.
std::vector<Modifier> Modifiers() {
    const double right = 636;
    const double numberTop = RowTop(NumberRowY), topTop = RowTop(TopRowY),
                 homeTop = RowTop(HomeRowY), bottomTop = RowTop(BottomRowY);
    const double backLeft = ColumnLeft(NumberRowY, 12);
    const double enterLeft = ColumnLeft(TopRowY, 12);
    const double capsRight = ColumnLeft(HomeRowY, 0) - 4;
    const double tabRight = ColumnLeft(TopRowY, 0) - 4;
    const double shiftRight = ColumnLeft(BottomRowY, -1) - 4;
    const double rshiftLeft = ColumnLeft(BottomRowY, 10);
    return {
        {backLeft, numberTop, right - backLeft, KeyHeight, "\xE2\x9F\xB5"},
        {4, topTop, tabRight - 4, KeyHeight, "\xE2\x87\xA5"},
        {enterLeft, topTop, right - enterLeft, KeyHeight, "\xE2\x8F\x8E"},
        {4, homeTop, capsRight - 4, KeyHeight, "\xE2\x87\xAA"},
        {4, bottomTop, shiftRight - 4, KeyHeight, "\xE2\x87\xA7"},
        {rshiftLeft, bottomTop, right - rshiftLeft, KeyHeight, "\xE2\x87\xA7"},
    };
}

} // namespace

// n 0 to 5 draw modes 0 to 5 with plain faces; n 6 to 10 draw modes 1 to 5 in finger colours, e.g.
// n 8 is mode 3 coloured.
std::string KeyboardSvg(int n) {
    const bool coloured = n >= 6;
    const int mode = coloured ? n - 5 : n;
    std::string s = Header(KeyboardX, KeyboardY, KeyboardWidth, KeyboardHeight);
    s +=
        Rect(2, KeyboardY + 2, KeyboardWidth - 4, KeyboardHeight - 4, 8, CaseColour, CaseEdge, 1.5);
    for (const auto& m : Modifiers())
        s += Rect(m.x, m.y, m.w, m.h, 4, ModifierFace, LabelColour, 1) +
             Text(m.x + m.w / 2, m.y + 25, 18, DimLabel, m.label, "middle", false);
    // The lower part of the German Enter key reaches into the home row.
    const double enterLeft = ColumnLeft(HomeRowY, 12);
    // The lower part reaches 6 units above the home row. A borderless strip in the same face,
    // inset by 1 on each side, covers its top border and the band above it, so it joins the upper
    // part.
    s += Rect(enterLeft, RowTop(HomeRowY) - 6, 636 - enterLeft, KeyHeight + 6, 4, ModifierFace,
              LabelColour, 1);
    s += Rect(enterLeft + 1, RowTop(HomeRowY) - 8, 636 - enterLeft - 2, 6, 0, ModifierFace);
    // Only mode 5 lights the space bar.
    const bool spaceOn = mode == 5;
    s += Rect(SpaceLeft, SpaceRowTop, SpaceRight - SpaceLeft, KeyHeight, 4,
              spaceOn ? PlainFace : DimFace, LabelColour, 1);
    for (const auto& k : KeyboardKeys()) {
        const bool on = InModeSet(mode, k.ch);
        std::string face = on ? PlainFace : DimFace;
        // Finger numbers 0 to 7 fold onto four colours, e.g. finger 7 takes colour 0 and finger 5
        // colour 2. Keys with finger -1 keep the plain or dim face.
        if (coloured && k.finger >= 0) {
            const int f = k.finger < 4 ? k.finger : 7 - k.finger;
            face = on ? FingerFaces[f] : FingerDims[f];
        }
        s += Rect(k.x, k.y, k.w, KeyHeight, 4, face, LabelColour, on ? 1.6 : 1);
        // Mode 0 lights no key but keeps full-strength labels, so only the faces look dimmed.
        const char* ink = on || mode == 0 ? LabelColour : DimLabel;
        // A two-label key shows the shifted sign above the plain one, in a smaller font.
        if (k.upper) {
            s += Text(k.x + 5, k.y + 15, 13, ink, k.upper);
            s += Text(k.x + 5, k.y + 31, 13, ink, k.lower);
        } else {
            s += Text(k.x + 5, k.y + 17, 16, ink, k.lower);
        }
        // The bumps of F and J.
        if (k.ch == 'F' || k.ch == 'J')
            s += Rect(k.x + 12, k.y + 29, 13, 2.5, 1, ink);
    }
    return s + "</svg>\n";
}

// n 5 is solid black, so the whole picture is transparent. n 0 is a pale finger with a thin edge,
// and every other n is an active one with a dot. n 1 is the widest shape and n 3 the narrowest.
std::string FingerSvg(int n) {
    std::string s = Header(0, 0, FingerWidth, FingerHeight);
    if (n == 5)
        return s + Rect(0, 0, FingerWidth, FingerHeight, 0, "#000000") + "</svg>\n";
    const bool active = n != 0;
    const std::string skin = active ? "#F7BE96" : "#F3D2B3";
    const std::string edge = active ? "#D9480F" : "#8A5A3C";
    const double strokeWidth = active ? 2.4 : 1.4;
    // Thumb wide and short, little finger narrow, the others in between.
    // The tip rests on the lower half of the key, so the key's label stays readable above it.
    double left = 4, width = 22, top = 13;
    if (n == 1) {
        left = 2, width = 26, top = 8;
    } else if (n == 3) {
        left = 6, width = 18, top = 12;
    }
    // The body runs 10 units past the bottom, so only the tip, rounded with radius width/2, shows,
    // and the finger seems to come in from below.
    s += Rect(left, top, width, FingerHeight + 10 - top, width / 2, skin, edge, strokeWidth);
    // The nail.
    s += Rect(left + width * 0.22, top + 3, width * 0.56, 11, width * 0.2, "#FCEBDD", "#C7957A", 1);
    if (active)
        s += "<circle cx=\"" + Num(left + width / 2) + "\" cy=\"" + Num(top + 17) +
             "\" r=\"2.6\" fill=\"#D9480F\"/>\n";
    return s + "</svg>\n";
}

// n 5 gives a black disc, the transparent colour. Any other n draws a yellow ring between two thin
// rims.
std::string CircleSvg(int n) {
    std::string s = Header(0, 0, CircleSize, CircleSize);
    if (n == 5)
        return s + "<circle cx=\"16\" cy=\"16\" r=\"16\" fill=\"#000000\"/>\n</svg>\n";
    s += "<circle cx=\"16\" cy=\"16\" r=\"12.5\" fill=\"none\" stroke=\"#FFE600\" "
         "stroke-width=\"5\"/>\n";
    s += "<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"none\" stroke=\"#C2410C\" "
         "stroke-width=\"1.5\"/>\n";
    s += "<circle cx=\"16\" cy=\"16\" r=\"9.6\" fill=\"none\" stroke=\"#C2410C\" "
         "stroke-width=\"1.2\"/>\n";
    return s + "</svg>\n";
}

// Shares the keyboard's viewBox, so the legend lines up with the keyboard picture. The arrow
// marker and the lit, bold entry follow the sound setting: F4 when soundOn, F5 otherwise.
std::string LegendSvg(bool soundOn) {
    std::string s = Header(KeyboardX, KeyboardY, KeyboardWidth, KeyboardHeight);
    const auto entry = [&](double x, double y, const char* key, const char* text, bool lit) {
        s += Rect(x, y - 11, 26, 14, 3, lit ? "#FFE066" : "#DDE2EA", "#1C2230", 0.8);
        s += Text(x + 13, y, 10, "#1C2230", key, "middle");
        s += Text(x + 31, y, 11, lit ? "#FFE066" : "#F2F4F8", text, "start", lit);
    };
    // Left and right of the space bar, below the shift keys: clear of every key.
    entry(LegendAreas[0].x + 6, 447, "F1", "Text ein/aus", false);
    entry(LegendAreas[1].x + 2, 470, "F6", "Finger/Tastatur", false);
    entry(LegendAreas[2].x + 8, 446, "F4", soundOn ? "Ton ein  \xE2\x97\x80" : "Ton ein", soundOn);
    entry(LegendAreas[2].x + 8, 460, "F5", soundOn ? "Ton aus" : "Ton aus  \xE2\x97\x80", !soundOn);
    entry(LegendAreas[2].x + 8, 474, "Esc", "Ende", false);
    return s + "</svg>\n";
}

// Eleven keyboard pictures, six finger pictures, circle states 0 and 5 only, and the legend with
// sound on and off: 21 files in all.
std::vector<BitplaneFile> AllBitplaneFiles() {
    std::vector<BitplaneFile> files;
    for (int i = 0; i <= 10; ++i)
        files.push_back({"keyboard" + std::to_string(i) + ".wmf", KeyboardSvg(i)});
    for (int i = 0; i <= 5; ++i)
        files.push_back({"finger" + std::to_string(i) + ".wmf", FingerSvg(i)});
    files.push_back({"kreis0.emf", CircleSvg(0)});
    files.push_back({"kreis5.emf", CircleSvg(5)});
    files.push_back({"f-tasten.wmf", LegendSvg(true)});
    files.push_back({"f-tastenaus.wmf", LegendSvg(false)});
    return files;
}
