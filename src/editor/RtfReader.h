#pragma once
// Reads RTF as the platform's rich edit control and common word processors write it: fonts,
// colours, sizes, the four styles, protection, paragraphs with indents and alignment, tabs,
// \'xx in Windows-1252 and \u with fallbacks. Everything else is skipped. Works without
// recursion, so deep nesting and damaged data cannot overflow the stack or hang it.
#include "RichText.h"

#include <cstddef>
#include <optional>
#include <string_view>

// True when the bytes start (after white space) as RTF does: with "{\rtf", or damaged without
// it, with groups and a control word or with nothing but groups (as a pile of braces).
bool LooksLikeRtf(std::string_view bytes);

// Far more colours than any document uses; further entries of a colour table are dropped, so
// a table of nothing but ";" cannot take memory in proportion to the file.
constexpr std::size_t RtfColourLimit = 16384;

// The document, or nullopt when the bytes are not RTF at all. Damaged RTF (unbalanced braces,
// cut off) gives what could be read, with `damaged` set.
std::optional<RichDocument> ReadRtf(std::string_view bytes);

enum class RtfDamage {
    None,
    PartRead,        // damaged, and what could be read holds text
    NothingReadable, // damaged, and nothing but white space could be read (a header cut off)
};
RtfDamage DamageOf(const RichDocument& document);
