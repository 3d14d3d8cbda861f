#pragma once
// Gives a font a new family name. Only the 'name' table changes: the names that say which
// family and face this is are replaced, everything else (copyright, version, licence, feature
// names) stays.
#include "SfntFont.h"

#include <string>
#include <string_view>

struct FamilyNames {
    std::string family;         // name ID 1
    std::string subfamily;      // name ID 2: Regular, Italic, Bold or Bold Italic
    std::string uniqueId;       // name ID 3
    std::string fullName;       // name ID 4
    std::string postScriptName; // name ID 6
};

// The names for family (UTF-8) on this font; the subfamily follows the font's style bits.
// Throws FontToolError for an empty or malformed family or a font without a usable 'name' table.
FamilyNames MakeFamilyNames(const SfntFont& font, std::string_view family);
void RenameFamily(SfntFont& font, std::string_view family);
// Printable ASCII without blanks and PostScript delimiters, at most 63 characters.
std::string PostScriptName(std::string_view family, std::string_view subfamily);
