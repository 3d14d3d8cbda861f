#pragma once
// The Unicode part of a font's 'cmap' table: which glyph draws which character. Remapping points
// characters at the glyphs of other characters, so a font can draw its own codes (for example
// the joined letter forms of a school script) with glyphs it already has.
#include "SfntFont.h"

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

using UnicodeMap = std::map<char32_t, std::uint16_t>; // character -> glyph id, glyph 0 left out

struct CharacterRemap {
    char32_t target; // the character that gets a new glyph
    char32_t source; // the character whose glyph it takes
    bool operator==(const CharacterRemap&) const = default;
};

// The mapping of the font's Unicode subtable of format 12 (full range) or, without one, format 4
// (the Basic Multilingual Plane). Throws FontToolError when the font has neither or one is
// damaged.
UnicodeMap ReadUnicodeMap(const SfntFont& font);
// The mapping of the first Unicode subtable of exactly this format (4 or 12); empty when none.
UnicodeMap ReadUnicodeMap(const SfntFont& font, int format);

// Applies the remaps in order and writes every Unicode subtable of format 4 and 12 anew from the
// result; other subtables stay as they are. Throws FontToolError, leaving the font unchanged,
// when a source character has no glyph or a target lies beyond what the subtables can hold.
void RemapCharacters(SfntFont& font, const std::vector<CharacterRemap>& remaps);

// "B1=73" or "U+00B1=U+0073": hexadecimal code points, target first. Throws FontToolError.
CharacterRemap ParseCharacterRemap(std::string_view text);

// Subtables built from a mapping (exposed for tests).
std::string BuildFormat4(const UnicodeMap& map);
std::string BuildFormat12(const UnicodeMap& map);
