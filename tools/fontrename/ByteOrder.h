/*
 * Reads, overwrites and appends 16- and 32-bit unsigned integers in big-endian order, the byte
 * order of font tables; the 32-bit forms are two 16-bit halves, high half first.
 */
#pragma once
// Big-endian access to font data held in std::string. Callers check bounds first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline std::uint16_t ReadU16(std::string_view data, std::size_t at) {
    // Each byte passes through unsigned char so a byte such as 0xFF is not sign-extended; bytes
    // 0x12 0x34 give 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) << 8 |
                                      static_cast<unsigned char>(data[at + 1]));
}

inline std::uint32_t ReadU32(std::string_view data, std::size_t at) {
    return static_cast<std::uint32_t>(ReadU16(data, at)) << 16 | ReadU16(data, at + 2);
}

inline void WriteU16(std::string& data, std::size_t at, std::uint16_t value) {
    data[at] = static_cast<char>(value >> 8);
    data[at + 1] = static_cast<char>(value & 0xFF);
}

inline void WriteU32(std::string& data, std::size_t at, std::uint32_t value) {
    WriteU16(data, at, static_cast<std::uint16_t>(value >> 16));
    WriteU16(data, at + 2, static_cast<std::uint16_t>(value & 0xFFFF));
}

inline void AppendU16(std::string& data, std::uint16_t value) {
    // Grows by two zero bytes, then overwrites them in place.
    data.append(2, '\0');
    WriteU16(data, data.size() - 2, value);
}

inline void AppendU32(std::string& data, std::uint32_t value) {
    data.append(4, '\0');
    WriteU32(data, data.size() - 4, value);
}
