/*
 * Splits a font file into tagged tables and writes a table set back as a font file. Parse checks
 * the header and each directory entry against the file size, copies every table's data, and keeps
 * the tables in file offset order. Serialize writes them in vector order, pads each to four bytes,
 * builds a tag-sorted directory, and recomputes the per-table checksums and the head
 * checkSumAdjustment. Edits in between only need to change Table::data, since offsets, lengths and
 * checksums are all derived anew.
 */
#include "SfntFont.h"

#include "ByteOrder.h"
#include "FontToolError.h"

#include <algorithm>
#include <set>

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 16;
constexpr std::uint32_t kCollection = 0x74746366; // 'ttcf'
constexpr std::uint32_t kHeadMagic = 0x5F0F3CF5;
constexpr std::size_t kHeadMinSize = 54;
// Byte offset of checkSumAdjustment inside head.
constexpr std::size_t kAdjustmentAt = 8;

// Tags come straight from file bytes, so control and non-ASCII bytes are shown as '?' in error
// messages.
std::string Printable(std::string_view tag) {
    std::string out;
    for (char c : tag) {
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return out;
}

} // namespace

SfntFont SfntFont::Parse(std::string_view bytes) {
    const std::size_t size = bytes.size();
    if (size < kHeaderSize) {
        throw FontToolError("not a font: only " + std::to_string(size) + " bytes");
    }
    SfntFont font;
    font.version = ReadU32(bytes, 0);
    if (font.version == kCollection) {
        throw FontToolError("font collections (.ttc) are not supported");
    }
    if (font.version != kTrueType && font.version != kOpenTypeCff &&
        font.version != kAppleTrueType) {
        throw FontToolError("not a TrueType/OpenType font");
    }
    const std::size_t count = ReadU16(bytes, 4);
    if (count == 0) {
        throw FontToolError("font has no tables");
    }
    const std::size_t directoryEnd = kHeaderSize + count * kRecordSize;
    if (directoryEnd > size) {
        throw FontToolError("truncated table directory: " + std::to_string(count) +
                            " tables need " + std::to_string(directoryEnd) +
                            " bytes, the file has " + std::to_string(size));
    }

    struct Placed {
        std::uint32_t offset;
        Table table;
    };
    std::vector<Placed> placed;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kRecordSize;
        std::string tag(bytes.substr(at, 4));
        const std::uint32_t offset = ReadU32(bytes, at + 8);
        const std::uint32_t length = ReadU32(bytes, at + 12);
        // Computed in 64 bits so that offset plus length cannot wrap past 2^32 and slip under the
        // size check.
        const std::uint64_t end = std::uint64_t{offset} + length;
        if (end > size) {
            throw FontToolError("table '" + Printable(tag) + "' lies beyond the end of the file (" +
                                std::to_string(end) + " > " + std::to_string(size) + " bytes)");
        }
        // An empty table may carry any offset inside the file without counting as an overlap.
        if (offset < directoryEnd && length > 0) {
            throw FontToolError("table '" + Printable(tag) + "' overlaps the table directory");
        }
        // Duplicate tags are rejected, so Find, which returns the first match, has only one table
        // to find.
        if (!seen.insert(tag).second) {
            throw FontToolError("table '" + Printable(tag) + "' appears twice");
        }
        placed.push_back({offset, {std::move(tag), std::string(bytes.substr(offset, length))}});
    }
    // Keeping the source's data order keeps its layout (e.g. head first) in the output.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    for (Placed& p : placed) {
        font.tables.push_back(std::move(p.table));
    }

    const Table* head = font.Find("head");
    if (head == nullptr) {
        throw FontToolError("font has no 'head' table");
    }
    // The 54-byte minimum covers the adjustment field Serialize writes and the word read at offset
    // 12.
    if (head->data.size() < kHeadMinSize || ReadU32(head->data, 12) != kHeadMagic) {
        throw FontToolError("font has a damaged 'head' table");
    }
    return font;
}

std::string SfntFont::Serialize() const {
    const std::size_t count = tables.size();
    if (count == 0 || count > 0xFFFF) {
        throw FontToolError("a font needs between 1 and 65535 tables");
    }
    // power becomes the largest power of two not above count: 11 tables give power 8 and log2 3,
    // so searchRange 128, entrySelector 3 and rangeShift (11 - 8) * 16 = 48.
    std::uint16_t power = 1;
    std::uint16_t log2 = 0;
    while (power * 2u <= count) {
        power = static_cast<std::uint16_t>(power * 2);
        ++log2;
    }
    std::string out;
    AppendU32(out, version);
    AppendU16(out, static_cast<std::uint16_t>(count));
    AppendU16(out, static_cast<std::uint16_t>(power * kRecordSize));
    AppendU16(out, log2);
    AppendU16(out, static_cast<std::uint16_t>((count - power) * kRecordSize));
    // The directory is zero-filled now and filled in once all offsets and checksums are known.
    out.append(count * kRecordSize, '\0');

    struct Entry {
        std::string_view tag;
        std::uint32_t checksum, offset, length;
    };
    std::vector<Entry> entries;
    std::size_t headAt = 0;
    bool hasHead = false;
    for (const Table& table : tables) {
        if (table.tag.size() != 4) {
            throw FontToolError("table tag '" + table.tag + "' is not four characters");
        }
        // Offsets and lengths are stored as 32-bit values, so the file must stay within 4 GiB.
        if (out.size() + table.data.size() > 0xFFFFFFFFu) {
            throw FontToolError("font too large");
        }
        const std::size_t offset = out.size();
        out += table.data;
        if (table.tag == "head" && table.data.size() >= kHeadMinSize) {
            // The head checksum is taken with the adjustment zeroed; it is filled in last.
            WriteU32(out, offset + kAdjustmentAt, 0);
            headAt = offset;
            hasHead = true;
        }
        // The checksum runs over the table data just appended, before padding; Checksum zero-pads
        // its last word, so the result equals the sum of the padded table.
        const auto checksum = Checksum(std::string_view(out).substr(offset));
        entries.push_back({table.tag, checksum, static_cast<std::uint32_t>(offset),
                           static_cast<std::uint32_t>(table.data.size())});
        out.append((4 - out.size() % 4) % 4, '\0');
    }
    // The directory must be sorted by tag; string_view comparison orders the tag bytes the same
    // way.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    for (std::size_t i = 0; i < count; ++i) {
        // After sorting, equal tags are neighbours, which catches duplicates that edits may have
        // added.
        if (i > 0 && entries[i].tag == entries[i - 1].tag) {
            throw FontToolError("table '" + std::string(entries[i].tag) + "' appears twice");
        }
        const std::size_t at = kHeaderSize + i * kRecordSize;
        out.replace(at, 4, entries[i].tag);
        WriteU32(out, at + 4, entries[i].checksum);
        WriteU32(out, at + 8, entries[i].offset);
        WriteU32(out, at + 12, entries[i].length);
    }
    if (hasHead) {
        // The adjustment is still zero here, so the sum is taken over the whole file and the field
        // becomes the magic minus that sum.
        WriteU32(out, headAt + kAdjustmentAt, kChecksumMagic - Checksum(out));
    }
    return out;
}

std::uint32_t SfntFont::Checksum(std::string_view data) {
    std::uint32_t sum = 0;
    const std::size_t whole = data.size() / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4) {
        sum += ReadU32(data, i);
    }
    // A tail of one to three bytes is copied and zero-padded to a full word.
    if (whole < data.size()) {
        std::string last(data.substr(whole));
        last.resize(4, '\0');
        sum += ReadU32(last, 0);
    }
    return sum;
}

SfntFont::Table* SfntFont::Find(std::string_view tag) {
    auto it =
        std::find_if(tables.begin(), tables.end(), [tag](const Table& t) { return t.tag == tag; });
    return it == tables.end() ? nullptr : &*it;
}

const SfntFont::Table* SfntFont::Find(std::string_view tag) const {
    // The non-const overload modifies nothing, so casting away const here only reuses its search.
    return const_cast<SfntFont*>(this)->Find(tag);
}
