/*
 * Turns a RichDocument into RTF text in two passes. The first pass runs through every run and
 * gathers each font name and colour into tables, with the fallback font as font 0. The second pass
 * writes the header with both tables, then the body. For each run it writes only the control words
 * whose value differs from the previous run's, starting from the header's defaults. A paragraph
 * marked joinsNext leaves out the \par after it and the \pard of the next one.
 */
#include "RtfWriter.h"

#include "CodePage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The byte is masked to its low 8 bits, so 0x1E9 is written as \'e9; "\'ff" plus its terminator
// fits the buffer.
void AppendHexByte(std::string& out, unsigned byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\'%02x", byte & 0xFF);
    out += buffer;
}

// Text escaped for RTF; control characters other than tab and line break are dropped.
void AppendText(std::string& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // These three characters are RTF's own syntax, so each gets a backslash in front.
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            // The trailing space ends the control word, so a following letter is not read as part
            // of it.
            out += "\\tab ";
        } else if (c == 0x2028 || c == u'\n' || c == u'\r') {
            out += "\\line ";
        } else if (c < 0x20) {
            // nothing
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const int byte = UnicodeToWindows1252(c); byte >= 0) {
            AppendHexByte(out, static_cast<unsigned>(byte));
        } else {
            // \uN with a signed 16-bit N, then "?" for readers that do not know \u.
            out += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + '?';
        }
    }
}

// Both tables are filled in order of first use, and a position in them is the number used in the
// RTF.
struct Tables {
    std::vector<std::pair<QString, int>> fonts;
    std::vector<std::uint32_t> colours; // index + 1 is the \cf number

    // Fonts are matched by name only, so the charset of the first use of a name wins.
    int Font(const QString& name, int charset) {
        auto it = std::find_if(fonts.begin(), fonts.end(),
                               [&](const auto& font) { return font.first == name; });
        if (it != fonts.end())
            return static_cast<int>(it - fonts.begin());
        fonts.emplace_back(name, charset);
        return static_cast<int>(fonts.size()) - 1;
    }
    // 0 stands for no colour, which is the empty first entry of \colortbl. The top byte is masked
    // off, so 0xFF123456 and 0x00123456 share one entry.
    int Colour(const std::optional<std::uint32_t>& colour) {
        if (!colour)
            return 0;
        auto it = std::find(colours.begin(), colours.end(), *colour & 0xFFFFFF);
        if (it != colours.end())
            return static_cast<int>(it - colours.begin()) + 1;
        colours.push_back(*colour & 0xFFFFFF);
        return static_cast<int>(colours.size());
    }
};

// \pard resets the paragraph properties, so only nonzero indents are written. Left alignment
// writes nothing because it is what \pard leaves.
void WriteParagraphStart(std::string& out, const RichParagraph& paragraph) {
    out += "\\pard";
    if (paragraph.leftTwips != 0)
        out += "\\li" + std::to_string(paragraph.leftTwips);
    if (paragraph.firstTwips != 0)
        out += "\\fi" + std::to_string(paragraph.firstTwips);
    if (paragraph.rightTwips != 0)
        out += "\\ri" + std::to_string(paragraph.rightTwips);
    switch (paragraph.alignment) {
    case RichAlignment::Left:
        break;
    case RichAlignment::Center:
        out += "\\qc";
        break;
    case RichAlignment::Right:
        out += "\\qr";
        break;
    case RichAlignment::Justify:
        out += "\\qj";
        break;
    }
    out += ' ';
}

// Writes \word when the style turns on and \word0 when it turns off. Nothing is written when it is
// unchanged.
void Switch(std::string& out, const char* word, bool was, bool now) {
    if (was != now)
        out += std::string("\\") + word + (now ? "" : "0");
}

} // namespace

std::string WriteRtf(const RichDocument& document, const QString& fallbackFont) {
    Tables tables;
    const QString defaultFont = fallbackFont.isEmpty() ? QString("Courier New") : fallbackFont;
    // This is registered first so it becomes \f0, which \deff0 in the header names as the default.
    tables.Font(defaultFont, 0);
    // All fonts and colours are gathered before the header is written, so the lookups in the body
    // find existing entries and add none.
    for (const RichParagraph& paragraph : document.paragraphs)
        for (const RichRun& run : paragraph.runs) {
            if (!run.format.font.isEmpty())
                tables.Font(run.format.font, run.format.charset);
            tables.Colour(run.format.colour);
        }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
    for (std::size_t i = 0; i < tables.fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" +
               std::to_string(tables.fonts[i].second) + ' ';
        std::string name;
        // Font names are escaped like text. A ';' is then written as \'3b because it ends a
        // \fonttbl entry.
        AppendText(name, tables.fonts[i].first);
        // A ';' would end the entry early.
        for (char c : name)
            if (c == ';')
                out += "\\'3b";
            else
                out += c;
        out += ";}";
    }
    out += "}\r\n";
    if (!tables.colours.empty()) {
        out += "{\\colortbl ;";
        for (std::uint32_t colour : tables.colours)
            out += "\\red" + std::to_string((colour >> 16) & 0xFF) + "\\green" +
                   std::to_string((colour >> 8) & 0xFF) + "\\blue" + std::to_string(colour & 0xFF) +
                   ';';
        out += "}\r\n";
    }
    out += "\\viewkind4\\uc1";

    // The state the reader has after the header: font 0, \fs24, no colour, no styles.
    RichCharFormat current;
    int currentFont = 0;
    bool goesOn = false; // the paragraph goes on from the one before, without a break
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        const RichParagraph& paragraph = document.paragraphs[p];
        if (!goesOn)
            WriteParagraphStart(out, paragraph);
        for (const RichRun& run : paragraph.runs) {
            const RichCharFormat& f = run.format;
            // A space is appended only when some control word was written, to separate it from the
            // text. For example, a bold run after a plain one gives "\b " and then its text.
            const std::size_t before = out.size();
            const int font = f.font.isEmpty() ? 0 : tables.Font(f.font, f.charset);
            if (font != currentFont)
                out += "\\f" + std::to_string(font);
            // The size is clamped to the range 1 to 3276 half-points.
            if (f.halfPoints != current.halfPoints)
                out += "\\fs" + std::to_string(std::clamp(f.halfPoints, 1, 3276));
            const int colour = tables.Colour(f.colour);
            // The previous run's colour is looked up again to get its number. A run without a
            // colour that follows a coloured one gives \cf0.
            if (colour != tables.Colour(current.colour))
                out += "\\cf" + std::to_string(colour);
            Switch(out, "b", current.bold, f.bold);
            Switch(out, "i", current.italic, f.italic);
            if (current.underline != f.underline)
                out += f.underline ? "\\ul" : "\\ulnone";
            Switch(out, "strike", current.strike, f.strike);
            Switch(out, "protect", current.protect, f.protect);
            if (out.size() != before)
                out += ' ';
            currentFont = font;
            current = f;
            AppendText(out, run.text);
        }
        // When the paragraph joins the next one, neither \par nor the next paragraph's \pard is
        // written, so the next paragraph's indents and alignment are not written. The last
        // paragraph always gets \par.
        goesOn = paragraph.joinsNext && p + 1 < document.paragraphs.size();
        if (!goesOn)
            out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}
