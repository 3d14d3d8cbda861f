/*
 * Converts the chooser's three fonts to and from text lines, each a comma-separated list of the
 * properties of a label object. FontLine builds the items and CommaText joins them with quoting;
 * ParseFontLine splits a line with CommaItems and reads the name, height, colour and style items,
 * colours through ParseColour. LoadChooserFonts parses the first three lines of the file, and
 * SaveChooserFonts writes all three, each ending in CR LF.
 */
#include "ChooserFonts.h"

#include "common/CodePage.h"
#include "common/TextList.h"
#include "common/Trim.h"

#include <vector>

namespace {

// Items holding a blank, comma or quote are quoted, inner quotes doubled.
std::string CommaText(const std::vector<std::string>& items) {
    // Example: the items a b and x give "a b",x; the item say"hi gives "say""hi".
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        const std::string& item = items[i];
        if (item.find_first_of(" ,\"") == std::string::npos) {
            out += item;
            continue;
        }
        out += '"';
        for (char c : item)
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        out += '"';
    }
    return out;
}

// Undoes CommaText; nullopt when a quote stays open or a closing quote is not followed by a comma.
// The loop runs up to i == size, so an empty line yields one empty item and "a," yields "a" and an
// empty item.
std::optional<std::vector<std::string>> CommaItems(const std::string& line) {
    std::vector<std::string> items;
    size_t i = 0;
    while (i <= line.size()) {
        std::string item;
        if (i < line.size() && line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // Inside quotes a doubled quote stands for one quote character.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                item += line[i++];
            }
            if (!closed || (i < line.size() && line[i] != ','))
                return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ',')
                item += line[i++];
        }
        items.push_back(item);
        ++i; // past the comma (or the end)
    }
    return items;
}

// Colours as the form stores them: a number (blue in the high byte) or one of the named ones.
std::optional<QColor> ParseColour(const std::string& value) {
    static const std::pair<const char*, QRgb> named[] = {
        {"clBlack", 0x000000}, {"clNavy", 0x000080},   {"clBlue", 0x0000FF},
        {"clRed", 0xFF0000},   {"clMaroon", 0x800000}, {"clGreen", 0x008000},
        {"clGray", 0x808080},  {"clWhite", 0xFFFFFF},  {"clWindowText", 0x000000}};
    for (const auto& [name, rgb] : named)
        if (value == name)
            return QColor(rgb);
    try {
        size_t used = 0;
        // A leading "$" means hexadecimal, otherwise decimal; characters after the digits are
        // ignored, and values outside 0..0xFFFFFF are rejected.
        long long n = value.rfind('$', 0) == 0 ? std::stoll(value.substr(1), &used, 16)
                                               : std::stoll(value, &used, 10);
        if (used == 0 || n < 0 || n > 0xFFFFFF)
            return std::nullopt;
        // The low byte is red and the high byte blue: "$FF0000" gives pure blue, "255" pure red.
        return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF),
                      static_cast<int>((n >> 16) & 0xFF));
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::string FontLine(const ChooserFont& f) {
    const QColor c = f.color;
    // Same byte order as ParseColour reads back, red in the low byte.
    const int tcolor = c.red() | (c.green() << 8) | (c.blue() << 16);
    std::string style;
    auto add = [&style](bool on, const char* name) {
        if (!on)
            return;
        if (!style.empty())
            style += ',';
        style.append(name);
    };
    add(f.font.bold(), "fsBold");
    add(f.font.italic(), "fsItalic");
    add(f.font.underline(), "fsUnderline");
    add(f.font.strikeOut(), "fsStrikeOut");
    // Point sizes are turned into pixels at 96 per inch, 12 pt giving 16; the height is written
    // negative, meaning the character height.
    const int pixels =
        f.font.pixelSize() > 0 ? f.font.pixelSize() : qRound(f.font.pointSizeF() * 96.0 / 72.0);
    return CommaText({"object Font_label: TLabel", "Font.Charset = DEFAULT_CHARSET",
                      "Font.Color = " + std::to_string(tcolor),
                      "Font.Height = -" + std::to_string(pixels),
                      "Font.Name = '" + ToWindows1252(f.font.family()) + "'",
                      "Font.Style = [" + style + "]", "end"});
}

std::optional<ChooserFont> ParseFontLine(const std::string& line) {
    const auto items = CommaItems(line);
    // The first item must begin with "object "; otherwise the whole line is rejected.
    if (!items || items->empty() || items->front().rfind("object ", 0) != 0)
        return std::nullopt;
    ChooserFont f;
    bool named = false, sized = false;
    for (const auto& item : *items) {
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = Trim(item.substr(0, eq)), value = Trim(item.substr(eq + 1));
        // The name must be quoted and non-empty; "''" is ignored and, without another name item,
        // the line is rejected.
        if (key == "Font.Name" && value.size() >= 2 && value.front() == '\'' &&
            value.back() == '\'' && value.size() > 2) {
            f.font.setFamily(FromWindows1252(value.substr(1, value.size() - 2)));
            named = true;
        } else if (key == "Font.Height") {
            try {
                const int h = std::stoi(value);
                // A height of 0 or beyond ±400, or one that is no number, rejects the whole line.
                if (h == 0 || h < -400 || h > 400)
                    return std::nullopt;
                // Negative: the character height in pixels; positive: the cell height.
                f.font.setPixelSize(h < 0 ? -h : std::max(1, h * 4 / 5));
                sized = true;
            } catch (...) {
                return std::nullopt;
            }
        } else if (key == "Font.Color") {
            const auto c = ParseColour(value);
            if (!c)
                return std::nullopt;
            f.color = *c;
        } else if (key == "Font.Style") {
            // Each style is found by substring, so order and spacing inside the brackets do not
            // matter.
            f.font.setBold(value.find("fsBold") != std::string::npos);
            f.font.setItalic(value.find("fsItalic") != std::string::npos);
            f.font.setUnderline(value.find("fsUnderline") != std::string::npos);
            f.font.setStrikeOut(value.find("fsStrikeOut") != std::string::npos);
        }
    }
    // Name and height are required; colour and style keep their defaults when missing.
    if (!named || !sized)
        return std::nullopt;
    return f;
}

std::array<std::optional<ChooserFont>, 3> LoadChooserFonts(const std::string& path) {
    std::array<std::optional<ChooserFont>, 3> fonts;
    const auto lines = ReadTextLines(path, 64 * 1024);
    if (!lines)
        return fonts;
    // Lines past the third are ignored; a shorter file leaves the later entries empty.
    for (size_t i = 0; i < fonts.size() && i < lines->size(); ++i)
        fonts[i] = ParseFontLine((*lines)[i]);
    return fonts;
}

bool SaveChooserFonts(const std::string& path, const std::array<ChooserFont, 3>& fonts) {
    std::string bytes;
    for (const auto& f : fonts)
        bytes += FontLine(f) + "\r\n";
    return WriteFileAtomic(path, bytes);
}
