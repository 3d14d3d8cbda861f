#pragma once
// A TrueType/OpenType font as a set of tables. Parse checks the table directory against the
// file; Serialize lays the tables out anew with fresh checksums. Edits to a font (renaming,
// cmap work) are functions from table set to table set that run between the two.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SfntFont {
  public:
    struct Table {
        std::string tag;  // four characters, e.g. "name" or "OS/2"
        std::string data; // without padding
    };

    static constexpr std::uint32_t kTrueType = 0x00010000;
    static constexpr std::uint32_t kOpenTypeCff = 0x4F54544F;   // 'OTTO'
    static constexpr std::uint32_t kAppleTrueType = 0x74727565; // 'true'
    static constexpr std::uint32_t kChecksumMagic = 0xB1B0AFBA;

    std::uint32_t version = kTrueType;
    std::vector<Table> tables; // in the order their data lies in the file

    // Throws FontToolError when the bytes are not a single font or a table lies outside them.
    static SfntFont Parse(std::string_view bytes);
    // Directory sorted by tag, tables padded to 4 bytes, head.checkSumAdjustment set.
    std::string Serialize() const;
    // Sum of the big-endian 32-bit words, the last one padded with zeros.
    static std::uint32_t Checksum(std::string_view data);

    Table* Find(std::string_view tag);
    const Table* Find(std::string_view tag) const;
};
