/*
 * Reads a font's Unicode character-to-glyph mapping from its cmap table and writes it back after
 * remapping. Subtables lists the encoding records with their formats, ReadFormat4 and ReadFormat12
 * decode the two Unicode formats into a UnicodeMap, and Need checks each read against the table
 * bounds first. RemapCharacters edits that map, rebuilds it with BuildFormat4 and BuildFormat12,
 * and reassembles the whole cmap, copying other subtables byte for byte.
 */
#include "CharacterMap.h"

#include "ByteOrder.h"
#include "FontToolError.h"

#include <algorithm>
#include <optional>

namespace {

// One encoding record; offset counts from the start of the cmap table, and format is the first
// 16-bit value found there.
struct Subtable {
    std::uint16_t platform, encoding;
    std::uint32_t offset;
    std::uint16_t format;
};

// Platform 0 is Unicode in any encoding; on Windows, platform 3, only encodings 1 and 10 hold
// Unicode.
bool IsUnicode(const Subtable& t) {
    return t.platform == 0 || (t.platform == 3 && (t.encoding == 1 || t.encoding == 10));
}

void Need(std::string_view data, std::size_t end, const char* what) {
    if (end > data.size())
        throw FontToolError(std::string("damaged cmap: ") + what + " beyond the table");
}

std::vector<Subtable> Subtables(std::string_view cmap) {
    Need(cmap, 4, "header");
    const std::size_t count = ReadU16(cmap, 2);
    // The header is version and record count in four bytes, then eight bytes per record, so 3
    // records need 28 bytes.
    Need(cmap, 4 + count * 8, "encoding records");
    std::vector<Subtable> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + i * 8;
        Subtable t{ReadU16(cmap, at), ReadU16(cmap, at + 2), ReadU32(cmap, at + 4), 0};
        Need(cmap, std::size_t{t.offset} + 2, "subtable");
        t.format = ReadU16(cmap, t.offset);
        tables.push_back(t);
    }
    return tables;
}

// Length in bytes of the subtable at offset, by its format's header.
std::size_t SubtableLength(std::string_view cmap, std::uint32_t offset, std::uint16_t format) {
    std::size_t length = 0;
    // Formats up to 6 keep a 16-bit length at byte 2, format 14 a 32-bit length at byte 2, and the
    // others a 32-bit length at byte 4 after a reserved field.
    if (format <= 6) {
        Need(cmap, std::size_t{offset} + 4, "subtable header");
        length = ReadU16(cmap, offset + 2);
    } else if (format == 14) {
        Need(cmap, std::size_t{offset} + 6, "subtable header");
        length = ReadU32(cmap, offset + 2);
    } else {
        Need(cmap, std::size_t{offset} + 8, "subtable header");
        length = ReadU32(cmap, offset + 4);
    }
    Need(cmap, std::size_t{offset} + length, "subtable");
    return length;
}

UnicodeMap ReadFormat4(std::string_view cmap, std::size_t at) {
    const std::size_t length = SubtableLength(cmap, static_cast<std::uint32_t>(at), 4);
    const std::string_view t = cmap.substr(at, length);
    Need(t, 14, "format 4 header");
    // The four parallel arrays follow a 14-byte header, with a 2-byte pad between ends and starts;
    // with 2 segments they sit at 14, 20, 24 and 28, and the table must reach 32.
    const std::size_t segments = ReadU16(t, 6) / 2;
    const std::size_t ends = 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                      ranges = deltas + segments * 2;
    Need(t, ranges + segments * 2, "format 4 segments");
    UnicodeMap map;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::uint32_t end = ReadU16(t, ends + i * 2), start = ReadU16(t, starts + i * 2);
        const std::uint16_t delta = ReadU16(t, deltas + i * 2);
        const std::uint16_t rangeOffset = ReadU16(t, ranges + i * 2);
        // c is 32-bit, so it cannot wrap at a segment end, and U+FFFF, the closing sentinel, is
        // never mapped.
        for (std::uint32_t c = start; c <= end && c < 0xFFFF; ++c) {
            std::uint16_t glyph = 0;
            if (rangeOffset == 0) {
                glyph = static_cast<std::uint16_t>(c + delta);
            } else {
                // idRangeOffset is a byte distance from its own entry to the segment's first
                // glyph, so the entry's position is added before stepping two bytes per character.
                const std::size_t where = ranges + i * 2 + rangeOffset + (c - start) * 2;
                Need(t, where + 2, "format 4 glyph array");
                glyph = ReadU16(t, where);
                if (glyph != 0)
                    glyph = static_cast<std::uint16_t>(glyph + delta);
            }
            if (glyph != 0)
                map[c] = glyph;
        }
    }
    return map;
}

UnicodeMap ReadFormat12(std::string_view cmap, std::size_t at) {
    const std::size_t length = SubtableLength(cmap, static_cast<std::uint32_t>(at), 12);
    const std::string_view t = cmap.substr(at, length);
    Need(t, 16, "format 12 header");
    const std::size_t groups = ReadU32(t, 12);
    Need(t, 16 + groups * 12, "format 12 groups");
    UnicodeMap map;
    for (std::size_t i = 0; i < groups; ++i) {
        const std::size_t g = 16 + i * 12;
        const std::uint32_t start = ReadU32(t, g), end = ReadU32(t, g + 4),
                            glyph = ReadU32(t, g + 8);
        // A group may span at most 65536 characters, which also bounds the inner loop.
        if (end < start || end > 0x10FFFF || end - start > 0xFFFF)
            throw FontToolError("damaged cmap: format 12 group out of range");
        for (std::uint32_t c = start; c <= end; ++c) {
            const std::uint32_t id = glyph + (c - start);
            // Ids of 0 or beyond 16 bits cannot be held in a UnicodeMap and are left out.
            if (id != 0 && id <= 0xFFFF)
                map[c] = static_cast<std::uint16_t>(id);
        }
    }
    return map;
}

std::string HexCode(char32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 20; shift >= 0; shift -= 4)
        hex += digits[(c >> shift) & 0xF];
    // Six digits are built, then leading zeros dropped but four digits kept: 0xB1 gives U+00B1,
    // 0x1F600 gives U+1F600.
    hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size() - 4));
    return "U+" + hex;
}

std::optional<char32_t> ParseCode(std::string_view text) {
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+')
        text.remove_prefix(2);
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    char32_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<char32_t>(digit);
    }
    if (value > 0x10FFFF)
        return std::nullopt;
    return value;
}

} // namespace

UnicodeMap ReadUnicodeMap(const SfntFont& font, int format) {
    const SfntFont::Table* cmap = font.Find("cmap");
    if (cmap == nullptr)
        throw FontToolError("font has no cmap table");
    for (const Subtable& t : Subtables(cmap->data)) {
        if (!IsUnicode(t) || t.format != format)
            continue;
        return format == 4 ? ReadFormat4(cmap->data, t.offset) : ReadFormat12(cmap->data, t.offset);
    }
    return {};
}

UnicodeMap ReadUnicodeMap(const SfntFont& font) {
    UnicodeMap full = ReadUnicodeMap(font, 12);
    if (!full.empty())
        return full;
    UnicodeMap basic = ReadUnicodeMap(font, 4);
    if (basic.empty())
        throw FontToolError("font has no Unicode cmap of format 4 or 12");
    return basic;
}

std::string BuildFormat4(const UnicodeMap& map) {
    struct Segment {
        std::uint16_t start, end;
        std::vector<std::uint16_t> glyphs;
    };
    // Runs of consecutive characters; the last segment must end at U+FFFF.
    std::vector<Segment> segments;
    for (const auto& [c, glyph] : map) {
        // The map is sorted, so the first code at or above U+FFFF ends the loop; those characters
        // reach only format 12.
        if (c >= 0xFFFF)
            break;
        // A gap in codes starts a new segment: codes 41, 42 and 44 give segments 41 to 42 and 44
        // to 44.
        if (segments.empty() || segments.back().end + 1u != c)
            segments.push_back({static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(c), {}});
        segments.back().end = static_cast<std::uint16_t>(c);
        segments.back().glyphs.push_back(glyph);
    }
    segments.push_back({0xFFFF, 0xFFFF, {0}});
    const std::size_t count = segments.size();
    std::vector<std::uint16_t> deltas(count), rangeOffsets(count), glyphArray;
    for (std::size_t i = 0; i < count; ++i) {
        const Segment& s = segments[i];
        // A segment whose glyphs all equal character plus one 16-bit delta is stored as that delta
        // alone; otherwise its glyphs go to the glyph array and its delta stays 0.
        const std::uint16_t delta = static_cast<std::uint16_t>(s.glyphs.front() - s.start);
        bool constant = true;
        for (std::size_t k = 0; k < s.glyphs.size(); ++k)
            constant = constant && static_cast<std::uint16_t>(s.start + k + delta) == s.glyphs[k];
        if (i + 1 == count) {
            deltas[i] = 1; // U+FFFF maps to glyph 0
        } else if (constant) {
            deltas[i] = delta;
        } else {
            // Offset in bytes from this idRangeOffset entry to the segment's first glyph id.
            const std::size_t offset = (count - i) * 2 + glyphArray.size() * 2;
            if (offset > 0xFFFF)
                throw FontToolError("cmap format 4 would exceed its size limit");
            // With 3 segments, segment 0 gets 6, pointing just past the idRangeOffset array where
            // glyphArray starts; ReadFormat4 adds the same distance back.
            rangeOffsets[i] = static_cast<std::uint16_t>(offset);
            glyphArray.insert(glyphArray.end(), s.glyphs.begin(), s.glyphs.end());
        }
    }
    const std::size_t length = 16 + count * 8 + glyphArray.size() * 2;
    if (length > 0xFFFF)
        throw FontToolError("cmap format 4 would exceed its size limit");
    // searchRange is twice the largest power of two not above count, entrySelector its exponent: 5
    // segments give 8 and 2, and a rangeShift of 10 minus 8.
    std::uint16_t searchRange = 2, entrySelector = 0;
    while (searchRange * 2u <= count * 2u) {
        searchRange = static_cast<std::uint16_t>(searchRange * 2);
        ++entrySelector;
    }
    std::string t;
    AppendU16(t, 4);
    AppendU16(t, static_cast<std::uint16_t>(length));
    AppendU16(t, 0); // language
    AppendU16(t, static_cast<std::uint16_t>(count * 2));
    AppendU16(t, searchRange);
    AppendU16(t, entrySelector);
    AppendU16(t, static_cast<std::uint16_t>(count * 2 - searchRange));
    for (const Segment& s : segments)
        AppendU16(t, s.end);
    AppendU16(t, 0); // reserved
    for (const Segment& s : segments)
        AppendU16(t, s.start);
    for (std::uint16_t d : deltas)
        AppendU16(t, d);
    for (std::uint16_t r : rangeOffsets)
        AppendU16(t, r);
    for (std::uint16_t g : glyphArray)
        AppendU16(t, g);
    return t;
}

std::string BuildFormat12(const UnicodeMap& map) {
    struct Group {
        std::uint32_t start, end, glyph;
    };
    std::vector<Group> groups;
    for (const auto& [c, glyph] : map) {
        // A character joins the last group only if both its code and its glyph follow on: A to 5,
        // B to 6, C to 9 gives a group A to B from glyph 5 and a group C from glyph 9.
        if (!groups.empty() && groups.back().end + 1 == c &&
            groups.back().glyph + (c - groups.back().start) == glyph)
            groups.back().end = c;
        else
            groups.push_back({c, c, glyph});
    }
    std::string t;
    AppendU16(t, 12);
    AppendU16(t, 0);
    AppendU32(t, static_cast<std::uint32_t>(16 + groups.size() * 12));
    AppendU32(t, 0); // language
    AppendU32(t, static_cast<std::uint32_t>(groups.size()));
    for (const Group& g : groups) {
        AppendU32(t, g.start);
        AppendU32(t, g.end);
        AppendU32(t, g.glyph);
    }
    return t;
}

void RemapCharacters(SfntFont& font, const std::vector<CharacterRemap>& remaps) {
    // The map comes from format 12 when present, else format 4, and the remaps are applied to it
    // in order, so a later source can be an earlier target.
    UnicodeMap map = ReadUnicodeMap(font);
    const bool hasFull = !ReadUnicodeMap(font, 12).empty();
    for (const CharacterRemap& r : remaps) {
        const auto source = map.find(r.source);
        if (source == map.end())
            throw FontToolError("the font has no glyph for " + HexCode(r.source));
        // Without format 12 there is nowhere to keep a target at or above U+FFFF, because
        // BuildFormat4 stops there.
        if (r.target >= 0xFFFF && !hasFull)
            throw FontToolError(HexCode(r.target) +
                                " lies beyond the font's Basic Multilingual Plane cmap");
        map[r.target] = source->second;
    }

    // cmap is present, since ReadUnicodeMap would have thrown otherwise; the font is still
    // untouched here, and the size checks in BuildFormat4 throw before cmap->data is replaced at
    // the end.
    SfntFont::Table* cmap = font.Find("cmap");
    const std::string_view old = cmap->data;
    const std::vector<Subtable> tables = Subtables(old);
    const std::string format4 = BuildFormat4(map);
    const std::string format12 = BuildFormat12(map);

    // Subtables shared by several records stay shared.
    std::map<std::uint32_t, std::uint32_t> placedAt;
    std::string body;
    const std::size_t headerSize = 4 + tables.size() * 8;
    std::string out;
    AppendU16(out, 0);
    AppendU16(out, static_cast<std::uint16_t>(tables.size()));
    for (const Subtable& t : tables) {
        auto it = placedAt.find(t.offset);
        if (it == placedAt.end()) {
            std::string bytes;
            if (IsUnicode(t) && t.format == 4)
                bytes = format4;
            else if (IsUnicode(t) && t.format == 12)
                bytes = format12;
            else
                bytes = std::string(old.substr(t.offset, SubtableLength(old, t.offset, t.format)));
            // New offsets count from the cmap start: with 2 records the header is 20 bytes, so the
            // first subtable lands at 20.
            it = placedAt.emplace(t.offset, static_cast<std::uint32_t>(headerSize + body.size()))
                     .first;
            body += bytes;
            // Each subtable is padded to a multiple of four bytes: one of 262 bytes gets 2 zero
            // bytes, so the next starts at 284.
            body.append((4 - body.size() % 4) % 4, '\0');
        }
        AppendU16(out, t.platform);
        AppendU16(out, t.encoding);
        AppendU32(out, it->second);
    }
    cmap->data = out + body;
}

CharacterRemap ParseCharacterRemap(std::string_view text) {
    // Only the first '=' splits; without one both parts stay empty and the text is rejected.
    // "B1=73" points U+00B1 at the glyph of U+0073.
    const std::size_t equals = text.find('=');
    std::optional<char32_t> target, source;
    if (equals != std::string_view::npos) {
        target = ParseCode(text.substr(0, equals));
        source = ParseCode(text.substr(equals + 1));
    }
    if (!target || !source)
        throw FontToolError("bad character mapping \"" + std::string(text) +
                            "\": expected TARGET=SOURCE in hexadecimal, e.g. B1=73");
    return {*target, *source};
}
