/*
 * Gives a font a new family name by rewriting its name table. NamesFor checks the requested family
 * and derives the style from the OS/2 or head flags, then the full name, a PostScript name and a
 * unique id carrying the font's version. RenameFamily then removes every record of the replaced
 * name ids on all platforms and in all languages, adds Windows records, and adds Mac Roman ones
 * when the font had Mac records, before serializing the table back. MakeFamilyNames computes the
 * same names without changing the font.
 */
#include "FamilyRename.h"

#include "ByteOrder.h"
#include "FontToolError.h"
#include "NameTable.h"
#include "NameText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Name ids as the name table numbers them; kVersion is read but never replaced.
enum NameId : std::uint16_t {
    kFamily = 1,
    kSubfamily = 2,
    kUniqueId = 3,
    kFullName = 4,
    kVersion = 5,
    kPostScriptName = 6,
    kTypographicFamily = 16,
    kTypographicSubfamily = 17,
    kMacFullName = 18,
    kWwsFamily = 21,
    kWwsSubfamily = 22,
};

// Every name fontconfig or Windows could take a family or face from; any of them left over
// would give the font a second family.
constexpr std::array kReplacedIds = {kFamily,
                                     kSubfamily,
                                     kUniqueId,
                                     kFullName,
                                     kPostScriptName,
                                     kTypographicFamily,
                                     kTypographicSubfamily,
                                     kMacFullName,
                                     kWwsFamily,
                                     kWwsSubfamily};

// Longest name PostScriptName returns, hyphen and style included.
constexpr std::size_t kPostScriptMax = 63;

// OS/2 fsSelection decides, head.macStyle when there is no OS/2; these are the bits
// FreeType and Windows read the style from, so the name agrees with them.
std::string StyleName(const SfntFont& font) {
    bool bold = false;
    bool italic = false;
    const SfntFont::Table* os2 = font.Find("OS/2");
    const SfntFont::Table* head = font.Find("head");
    // fsSelection lies at bytes 62 and 63, so OS/2 needs at least 64 bytes; bit 0 is italic and
    // bit 5 bold. In macStyle at byte 44, bit 0 is bold and bit 1 italic. With neither table
    // readable the style is Regular.
    if (os2 != nullptr && os2->data.size() >= 64) {
        const std::uint16_t selection = ReadU16(os2->data, 62);
        italic = (selection & 0x0001) != 0;
        bold = (selection & 0x0020) != 0;
    } else if (head != nullptr && head->data.size() >= 46) {
        const std::uint16_t macStyle = ReadU16(head->data, 44);
        bold = (macStyle & 0x0001) != 0;
        italic = (macStyle & 0x0002) != 0;
    }
    if (bold && italic) {
        return "Bold Italic";
    }
    return bold ? "Bold" : italic ? "Italic" : "Regular";
}

// Letters outside this list yield an empty string, so PostScriptName drops them.
std::string Transliterated(char32_t c) {
    switch (c) {
    case U'Ä':
        return "Ae";
    case U'Ö':
        return "Oe";
    case U'Ü':
        return "Ue";
    case U'ä':
        return "ae";
    case U'ö':
        return "oe";
    case U'ü':
        return "ue";
    case U'ß':
        return "ss";
    default:
        return {};
    }
}

NameTable ParsedNames(const SfntFont& font) {
    const SfntFont::Table* name = font.Find("name");
    if (name == nullptr) {
        throw FontToolError("font has no 'name' table");
    }
    return NameTable::Parse(name->data);
}

FamilyNames NamesFor(const SfntFont& font, const NameTable& names, std::string_view family) {
    const auto decoded = DecodeUtf8(family);
    if (!decoded) {
        throw FontToolError("the family name is not valid UTF-8");
    }
    // all_of is true for an empty text, so an empty family is caught here too.
    const bool blank =
        std::all_of(decoded->begin(), decoded->end(), [](char32_t c) { return c == U' '; });
    if (blank) {
        throw FontToolError("the family name is empty");
    }
    if (std::any_of(decoded->begin(), decoded->end(),
                    [](char32_t c) { return c < 0x20 || c == 0x7F; })) {
        throw FontToolError("the family name holds control characters");
    }
    FamilyNames out;
    out.family = std::string(family);
    out.subfamily = StyleName(font);
    // Family Schrift with style Bold gives Schrift Bold and Schrift-Bold; Regular adds nothing to
    // the full name.
    out.fullName = out.subfamily == "Regular" ? out.family : out.family + " " + out.subfamily;
    out.postScriptName = PostScriptName(family, out.subfamily);
    out.uniqueId = "Zelvorin: " + out.fullName;
    if (auto version = names.Text(kVersion)) {
        constexpr std::string_view prefix = "Version ";
        // A version record of "Version 1.000" adds ": 1.000" to the unique id; without one the id
        // ends after the full name.
        if (version->starts_with(prefix)) {
            version->erase(0, prefix.size());
        }
        out.uniqueId += ": " + *version;
    }
    return out;
}

} // namespace

FamilyNames MakeFamilyNames(const SfntFont& font, std::string_view family) {
    return NamesFor(font, ParsedNames(font), family);
}

void RenameFamily(SfntFont& font, std::string_view family) {
    NameTable names = ParsedNames(font);
    const FamilyNames n = NamesFor(font, names, family);

    auto has = [&names](auto predicate) {
        return std::any_of(names.records.begin(), names.records.end(), predicate);
    };
    const bool hadMac = has([](const auto& r) { return r.platform == NameTable::kPlatformMac; });
    // A symbol font's Windows names use encoding 0, like its cmap.
    const bool symbol = has([](const auto& r) {
                            return r.platform == NameTable::kPlatformWindows &&
                                   r.encoding == NameTable::kWindowsSymbol;
                        }) &&
                        !has([](const auto& r) {
                            return r.platform == NameTable::kPlatformWindows &&
                                   r.encoding == NameTable::kWindowsUnicodeBmp;
                        });

    // Removed on every platform and in every language, so no old family or style name survives
    // beside the new ones; ids 16, 17, 18, 21 and 22 are not written back.
    std::erase_if(names.records, [](const NameTable::Record& r) {
        return std::find(kReplacedIds.begin(), kReplacedIds.end(), r.nameId) != kReplacedIds.end();
    });

    const std::array<std::pair<NameId, const std::string*>, 5> texts = {{
        {kFamily, &n.family},
        {kSubfamily, &n.subfamily},
        {kUniqueId, &n.uniqueId},
        {kFullName, &n.fullName},
        {kPostScriptName, &n.postScriptName},
    }};
    std::vector<std::pair<NameId, std::string>> macTexts;
    // Mac records are all-or-nothing: one text Mac Roman cannot hold drops all five.
    bool macEncodable = hadMac;
    for (const auto& [id, text] : texts) {
        const std::u32string decoded = *DecodeUtf8(*text);
        // Windows records go in US English, with symbol encoding only for a symbol font.
        names.records.push_back({NameTable::kPlatformWindows,
                                 symbol ? NameTable::kWindowsSymbol : NameTable::kWindowsUnicodeBmp,
                                 NameTable::kWindowsEnglishUs, id, EncodeUtf16Be(decoded)});
        if (auto mac = EncodeMacRoman(decoded)) {
            macTexts.emplace_back(id, std::move(*mac));
        } else {
            macEncodable = false;
        }
    }
    // Mac records only where the source had them; a family Mac Roman cannot spell is left to
    // the Windows records, which FreeType prefers anyway.
    if (macEncodable) {
        for (auto& [id, bytes] : macTexts) {
            names.records.push_back({NameTable::kPlatformMac, NameTable::kMacRoman,
                                     NameTable::kMacEnglish, id, std::move(bytes)});
        }
    }
    // The name table exists, since ParsedNames threw otherwise.
    font.Find("name")->data = names.Serialize();
}

std::string PostScriptName(std::string_view family, std::string_view subfamily) {
    std::string base;
    // Invalid UTF-8 decodes to nothing here and ends in the empty-name error below.
    for (char32_t c : DecodeUtf8(family).value_or(std::u32string{})) {
        // Printable ASCII from ! to ~ is kept except the ten PostScript delimiters; spaces and
        // other characters are dropped unless transliterated, so Schöne Schrift becomes
        // SchoeneSchrift.
        if (c > 0x20 && c < 0x7F &&
            std::u32string_view(U"[](){}<>/%").find(c) == std::u32string_view::npos) {
            base += static_cast<char>(c);
        } else {
            base += Transliterated(c);
        }
    }
    if (base.empty()) {
        throw FontToolError("the family name has no characters a PostScript name can use");
    }
    std::string style;
    for (char c : subfamily) {
        if (c != ' ') {
            style += c;
        }
    }
    // The room keeps space for the hyphen and style, yet at least one base character: style
    // BoldItalic, 10 characters, leaves 52, making 63 in all.
    const std::size_t room = kPostScriptMax - std::min(kPostScriptMax - 1, style.size() + 1);
    base.resize(std::min(base.size(), room));
    return base + "-" + style;
}
