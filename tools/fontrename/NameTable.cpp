/*
 * Reads a 'name' table into a NameTable, writes one back, and picks the readable text of a name
 * ID. Parse copies each record's string out of the storage area, so the parsed table owns its
 * bytes. Serialize then rebuilds the storage from scratch: records are sorted, identical strings
 * share one offset, and format-1 language tags go into the same storage. Text and Decode work only
 * on parsed records and never touch raw table bytes.
 */
#include "NameTable.h"

#include "ByteOrder.h"
#include "FontToolError.h"
#include "NameText.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kRecordSize = 12;

// Returns the length bytes at offset at, or throws naming what. The test is written as length >
// size - at, checked only once at <= size is known, so a huge offset or length cannot wrap around
// an addition. A zero length at exactly the end is allowed.
std::string_view Slice(std::string_view data, std::size_t at, std::size_t length,
                       const std::string& what) {
    if (at > data.size() || length > data.size() - at) {
        throw FontToolError(what + " lies beyond the 'name' table");
    }
    return data.substr(at, length);
}

} // namespace

NameTable NameTable::Parse(std::string_view data) {
    if (data.size() < kHeaderSize) {
        throw FontToolError("'name' table too short");
    }
    NameTable table;
    table.format = ReadU16(data, 0);
    if (table.format > 1) {
        throw FontToolError("unknown 'name' table format " + std::to_string(table.format));
    }
    const std::size_t count = ReadU16(data, 2);
    const std::size_t storage = ReadU16(data, 4);
    // Checks the whole record list once, so the ReadU16 calls in the loop below stay inside data.
    Slice(data, kHeaderSize, count * kRecordSize, "the name record list");
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + i * kRecordSize;
        Record r;
        r.platform = ReadU16(data, at);
        r.encoding = ReadU16(data, at + 2);
        r.language = ReadU16(data, at + 4);
        r.nameId = ReadU16(data, at + 6);
        // String offsets are relative to the storage offset from the header: storage 100, record
        // offset 8 and length 12 take bytes 108 to 119.
        r.bytes = Slice(data, storage + ReadU16(data, at + 10), ReadU16(data, at + 8),
                        "name record " + std::to_string(i));
        table.records.push_back(std::move(r));
    }
    if (table.format == 1) {
        // In format 1 the language-tag count directly follows the last name record.
        const std::size_t at = kHeaderSize + count * kRecordSize;
        const std::size_t tagCount = ReadU16(Slice(data, at, 2, "the language tag count"), 0);
        Slice(data, at + 2, tagCount * 4, "the language tag list");
        for (std::size_t i = 0; i < tagCount; ++i) {
            const std::size_t tagAt = at + 2 + i * 4;
            table.languageTags.emplace_back(Slice(data, storage + ReadU16(data, tagAt + 2),
                                                  ReadU16(data, tagAt),
                                                  "language tag " + std::to_string(i)));
        }
    }
    return table;
}

std::string NameTable::Serialize() const {
    if (format > 1) {
        throw FontToolError("unknown 'name' table format " + std::to_string(format));
    }
    // Sorting a copy leaves the records member untouched, and stable_sort keeps records with equal
    // keys in their given order.
    std::vector<Record> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Record& a, const Record& b) {
        return std::tie(a.platform, a.encoding, a.language, a.nameId) <
               std::tie(b.platform, b.encoding, b.language, b.nameId);
    });
    const std::size_t tagCount = format == 1 ? languageTags.size() : 0;
    // Strings start after the header, the records and, in format 1, the tag count and the 4-byte
    // tag entries: 10 records in format 0 give 6 + 120 = 126.
    const std::size_t storageOffset =
        kHeaderSize + sorted.size() * kRecordSize + (format == 1 ? 2 + tagCount * 4 : 0);
    if (sorted.size() > 0xFFFF || tagCount > 0xFFFF || storageOffset > 0xFFFF) {
        throw FontToolError("too many names for a 'name' table");
    }

    std::string storage;
    std::map<std::string_view, std::uint16_t> stored;
    // Returns the storage offset of bytes, reusing the offset of an identical string placed
    // earlier. A new offset is handed out only while the storage is at most 65535 bytes long, so
    // it fits the 16-bit field even when the total storage grows past that.
    auto place = [&](const std::string& bytes) -> std::uint16_t {
        if (bytes.size() > 0xFFFF) {
            throw FontToolError("a name is longer than 65535 bytes");
        }
        if (auto it = stored.find(bytes); it != stored.end()) {
            return it->second;
        }
        if (storage.size() > 0xFFFF) {
            throw FontToolError("the names do not fit into a 'name' table");
        }
        const auto offset = static_cast<std::uint16_t>(storage.size());
        storage += bytes;
        stored.emplace(bytes, offset);
        return offset;
    };

    std::string out;
    AppendU16(out, format);
    AppendU16(out, static_cast<std::uint16_t>(sorted.size()));
    AppendU16(out, static_cast<std::uint16_t>(storageOffset));
    for (const Record& r : sorted) {
        AppendU16(out, r.platform);
        AppendU16(out, r.encoding);
        AppendU16(out, r.language);
        AppendU16(out, r.nameId);
        // The narrowing cannot return a wrong length, because place on the next line throws for
        // strings over 65535 bytes.
        AppendU16(out, static_cast<std::uint16_t>(r.bytes.size()));
        AppendU16(out, place(r.bytes));
    }
    if (format == 1) {
        AppendU16(out, static_cast<std::uint16_t>(tagCount));
        for (const std::string& tag : languageTags) {
            AppendU16(out, static_cast<std::uint16_t>(tag.size()));
            AppendU16(out, place(tag));
        }
    }
    return out + storage;
}

std::optional<std::string> NameTable::Text(std::uint16_t nameId) const {
    // Lower rank wins: Windows US English 0, Mac 2, every other readable record 1. With equal
    // ranks the earliest record is kept, because the comparison is strict.
    auto rank = [](const Record& r) {
        if (r.platform == kPlatformWindows && r.language == kWindowsEnglishUs) {
            return 0;
        }
        return r.platform == kPlatformMac ? 2 : 1;
    };
    const Record* best = nullptr;
    for (const Record& r : records) {
        // Records Decode cannot read are skipped, so an unreadable record of a better rank never
        // hides a readable one.
        if (r.nameId == nameId && Decode(r) && (best == nullptr || rank(r) < rank(*best))) {
            best = &r;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return EncodeUtf8(*Decode(*best));
}

std::optional<std::u32string> NameTable::Decode(const Record& record) {
    switch (record.platform) {
    case kPlatformUnicode:
        return DecodeUtf16Be(record.bytes);
    case kPlatformWindows:
        // The Windows symbol encoding is read as UTF-16BE, the same as both Unicode encodings.
        if (record.encoding == kWindowsSymbol || record.encoding == kWindowsUnicodeBmp ||
            record.encoding == kWindowsUnicodeFull) {
            return DecodeUtf16Be(record.bytes);
        }
        return std::nullopt;
    case kPlatformMac:
        if (record.encoding == kMacRoman) {
            return DecodeMacRoman(record.bytes);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}
