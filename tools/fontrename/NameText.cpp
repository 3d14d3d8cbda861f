/*
 * Converts between code points and the byte encodings used by name records and the command line.
 * The UTF-8 decoder rejects bad input with nullopt, while the UTF-16BE and Mac Roman decoders
 * always produce text, substituting U+FFFD for what cannot be read. The UTF-8 and UTF-16BE
 * encoders replace invalid code points with U+FFFD; the Mac Roman encoder instead fails when a
 * character has no code.
 */
#include "NameText.h"

#include <array>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Unicode for Mac Roman bytes 0x80..0xFF (Apple's current table, 0xDB is the euro sign).
constexpr std::array<char32_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

} // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    // The lead byte sets how many continuation bytes follow and the smallest value that length may
    // hold: C3 A9 gives 3 << 6 | 0x29 = 0xE9, while C0 80 decodes to 0, below the minimum 0x80,
    // and is rejected as overlong.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        // All continuation bytes must lie inside the text; a multi-byte lead near the end with
        // bytes missing fails here.
        if (i + extra >= text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = c << 6 | (next & 0x3F);
        }
        // Four-byte forms can assemble values up to 0x1FFFFF, so the upper bound is checked after
        // the loop.
        if (c < minimum || c > 0x10FFFF || IsSurrogate(c)) {
            return std::nullopt;
        }
        out += c;
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c > 0x10FFFF || IsSurrogate(c)) {
            c = kReplacement;
        }
        // U+00E9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string EncodeUtf16Be(std::u32string_view text) {
    std::string out;
    auto unit = [&out](char32_t u) {
        out += static_cast<char>(u >> 8);
        out += static_cast<char>(u & 0xFF);
    };
    for (char32_t c : text) {
        if (c > 0x10FFFF || IsSurrogate(c)) {
            c = kReplacement;
        }
        // Code points past the BMP become a surrogate pair of the remaining 20 bits: U+1F600
        // leaves 0xF600, giving D83D and then DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            unit(0xD800 | c >> 10);
            unit(0xDC00 | (c & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

std::u32string DecodeUtf16Be(std::string_view bytes) {
    std::u32string out;
    auto unitAt = [bytes](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) << 8 |
                                     static_cast<unsigned char>(bytes[i + 1]));
    };
    // An odd final byte belongs to no unit; it is reported as one U+FFFD after the loop.
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unitAt(2 * i);
        // A high surrogate combines only with an immediately following low one; otherwise it falls
        // through to the replacement below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char32_t low = unitAt(2 * i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                ++i;
                continue;
            }
        }
        out += IsSurrogate(u) ? kReplacement : u;
    }
    if (bytes.size() % 2 != 0) {
        out += kReplacement;
    }
    return out;
}

std::optional<std::string> EncodeMacRoman(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        std::size_t i = 0;
        // Linear search of the table; the output byte is 0x80 plus the index of the match.
        while (i < kMacRomanHigh.size() && kMacRomanHigh[i] != c) {
            ++i;
        }
        if (i == kMacRomanHigh.size()) {
            return std::nullopt;
        }
        out += static_cast<char>(0x80 + i);
    }
    return out;
}

std::u32string DecodeMacRoman(std::string_view bytes) {
    std::u32string out;
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        // Every byte decodes, since the table has an entry for each of the 128 upper values.
        out += byte < 0x80 ? char32_t{byte} : kMacRomanHigh[byte - 0x80];
    }
    return out;
}
