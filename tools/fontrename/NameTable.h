#pragma once
// The 'name' table: records of (platform, encoding, language, name ID) with their raw strings.
// Formats 0 and 1 are read; language-tag strings of format 1 are kept as they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NameTable {
  public:
    static constexpr std::uint16_t kPlatformUnicode = 0;
    static constexpr std::uint16_t kPlatformMac = 1;
    static constexpr std::uint16_t kPlatformWindows = 3;
    static constexpr std::uint16_t kMacRoman = 0;
    static constexpr std::uint16_t kMacEnglish = 0;
    static constexpr std::uint16_t kWindowsSymbol = 0;
    static constexpr std::uint16_t kWindowsUnicodeBmp = 1;
    static constexpr std::uint16_t kWindowsUnicodeFull = 10;
    static constexpr std::uint16_t kWindowsEnglishUs = 0x0409;

    struct Record {
        std::uint16_t platform = 0;
        std::uint16_t encoding = 0;
        std::uint16_t language = 0;
        std::uint16_t nameId = 0;
        std::string bytes; // encoded as the platform and encoding say

        bool operator==(const Record&) const = default;
    };

    std::uint16_t format = 0;
    std::vector<Record> records;
    std::vector<std::string> languageTags; // format 1 only, UTF-16BE

    // Throws FontToolError for an unknown format or a string outside the table.
    static NameTable Parse(std::string_view data);
    // Records sorted as the format demands; equal strings are stored once.
    std::string Serialize() const;

    // UTF-8 text of a name: Windows US English first, then other Unicode records, then Mac Roman.
    std::optional<std::string> Text(std::uint16_t nameId) const;
    // The text of a record, or nullopt for an encoding this table cannot read.
    static std::optional<std::u32string> Decode(const Record& record);
};
