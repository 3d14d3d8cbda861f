/*
 * Converts text between the DOS code page, Windows-1252 and Unicode through two 256-entry byte
 * tables built at compile time from one list of pairs, and a 32-entry table for bytes 0x80-0x9F.
 * The byte and string functions share these tables, so editing the pair list changes both
 * directions at once. File text goes through DecodeTextFileBytes, which asks ReadsAsUtf8, itself
 * built on Utf8SequenceLength, whether to decode UTF-8 through Qt and ToWindows1252 or keep the
 * bytes as they are.
 */
#include "CodePage.h"

#include <array>
#include <utility>

namespace {

// DOS code page 437/850 bytes that old texts hold, with their Windows-1252 counterparts.
constexpr std::pair<std::uint8_t, std::uint8_t> kDosToWindowsPairs[] = {
    {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE2}, {0x84, 0xE4}, {0x85, 0xE0},
    {0x86, 0xE5}, {0x87, 0xE7}, {0x88, 0xEA}, {0x8A, 0xE8}, {0x8B, 0xEF}, {0x8C, 0xEE},
    {0x8D, 0xEC}, {0x8E, 0xC4}, {0x8F, 0xC5}, {0x90, 0xC9}, {0x91, 0xE6}, {0x92, 0xC6},
    {0x93, 0xF4}, {0x94, 0xF6}, {0x95, 0xF2}, {0x96, 0xFB}, {0x97, 0xF9}, {0x99, 0xD6},
    {0x9A, 0xDC}, {0x9E, 0xCF}, {0xA0, 0xE1}, {0xA1, 0xED}, {0xA2, 0xF3}, {0xA3, 0xFA},
    {0xA4, 0xF1}, {0xA5, 0xD1}, {0xA8, 0x8C}, {0xAE, 0xB6}, {0xB8, 0xCD}, {0xD0, 0xC0},
    {0xD3, 0xCA}, {0xD4, 0xD9}, {0xD5, 0xD2}, {0xD7, 0xC2}, {0xE1, 0xDF}, {0xF0, 0xC1},
    {0xF4, 0xDA}, {0xF5, 0xC8}, {0xF9, 0xB7},
};

using ByteTable = std::array<std::uint8_t, 256>;

constexpr ByteTable MakeDosToWindows() {
    // Starts from the identity, so every byte missing from the pair list maps to itself.
    ByteTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    for (auto [dos, windows] : kDosToWindowsPairs)
        table[dos] = windows;
    return table;
}

// The inverse, except that a Windows "Ç" stays: old texts never held it as 0x80.
constexpr ByteTable MakeWindowsToDos() {
    // Starts from the identity; a Windows byte that no pair names keeps its value.
    ByteTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    for (auto [dos, windows] : kDosToWindowsPairs)
        if (windows != 0xC7)
            table[windows] = dos;
    return table;
}

// Built at compile time, so a lookup is a single index and needs no start-up initialisation.
constexpr ByteTable kDosToWindows = MakeDosToWindows();
constexpr ByteTable kWindowsToDos = MakeWindowsToDos();

// Unicode of the bytes 0x80-0x9F; the five bytes Windows-1252 leaves undefined keep their C1
// code point so that they survive a round trip.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Length of the valid UTF-8 sequence at bytes[i], or 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF are invalid).
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) {
    // Reading through uint8_t keeps bytes above 0x7F positive where char is signed, so the range
    // checks below hold.
    const auto byteAt = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byteAt(i);
    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A lead 0xE0 needs a second byte from 0xA0, which rejects overlong three-byte forms; 0xED
        // stops at 0x9F, which keeps surrogates out.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise 0xF0 needs at least 0x90 against overlong forms, and 0xF4 at most 0x8F so
        // nothing exceeds U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Continuation bytes 0x80-0xBF, 0xC0, 0xC1 and leads above 0xF4 never start a valid
        // sequence.
        return 0;
    }
    // A sequence cut off at the end of the input is invalid, so no byte past the view is read.
    if (i + length > bytes.size())
        return 0;
    if (byteAt(i + 1) < low || byteAt(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byteAt(i + k) < 0x80 || byteAt(i + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::uint8_t DosToWindowsChar(std::uint8_t c) {
    return kDosToWindows[c];
}

std::uint8_t WindowsToDosChar(std::uint8_t c, bool skip) {
    return skip ? c : kWindowsToDos[c];
}

// With skip set nothing is looked at and 0 is returned; otherwise only bytes whose table entry
// differs are counted.
int DosToWindows(std::string& text, bool skip) {
    if (skip)
        return 0;
    int changed = 0;
    for (char& ch : text) {
        const auto converted = kDosToWindows[static_cast<std::uint8_t>(ch)];
        if (converted != static_cast<std::uint8_t>(ch)) {
            ch = static_cast<char>(converted);
            ++changed;
        }
    }
    return changed;
}

void WindowsToDos(std::string& text, bool skip) {
    if (skip)
        return;
    for (char& ch : text)
        ch = static_cast<char>(kWindowsToDos[static_cast<std::uint8_t>(ch)]);
}

char32_t Windows1252ToUnicode(std::uint8_t c) {
    // Below 0x80 and from 0xA0 up, Windows-1252 bytes equal their Unicode code points, so only the
    // 32 bytes 0x80-0x9F need the table.
    if (c >= 0x80 && c <= 0x9F)
        return kHighControls[c - 0x80];
    return c;
}

// Same direct ranges as Windows1252ToUnicode, otherwise a linear search of the table: U+00E4 gives
// 0xE4, U+0081 is found at index 1 and gives 0x81, and U+0100 gives -1.
int UnicodeToWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

QString FromWindows1252(std::string_view bytes) {
    QString result;
    // One UTF-16 unit per byte makes the final length equal to bytes.size().
    result.reserve(static_cast<qsizetype>(bytes.size()));
    // Every character of the table lies in the basic multilingual plane: one UTF-16 unit each.
    for (char ch : bytes)
        result.append(
            QChar(static_cast<char16_t>(Windows1252ToUnicode(static_cast<std::uint8_t>(ch)))));
    return result;
}

std::string ToWindows1252(const QString& text, char fallback) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair is joined to one code point that lies above every Windows-1252
        // character, so the pair yields a single fallback byte; a lone surrogate also falls
        // outside and yields one fallback.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int byte = UnicodeToWindows1252(c);
        result.push_back(byte < 0 ? fallback : static_cast<char>(byte));
    }
    return result;
}

// Any invalid sequence rejects the whole input, even after valid multi-byte text.
bool ReadsAsUtf8(std::string_view bytes) {
    const bool byteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
    if (byteOrderMark)
        bytes.remove_prefix(3);
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        multiByte = multiByte || length > 1;
        i += length;
    }
    // Pure ASCII without a mark returns false: "abc" stays Windows-1252, "\xC3\xA4" counts as
    // UTF-8, and a lone "\xE4" fails because its three-byte sequence is cut off.
    return multiByte || byteOrderMark;
}

std::string DecodeTextFileBytes(std::string_view bytes) {
    const bool utf8 = ReadsAsUtf8(bytes);
    // The mark is also dropped when the rest is not valid UTF-8, so it never reaches the
    // Windows-1252 result either way.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (!utf8)
        return std::string(bytes); // already Windows-1252
    // Composed form first, so that an umlaut written as letter plus diaeresis keeps its byte.
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
                             .normalized(QString::NormalizationForm_C);
    // Characters with no Windows-1252 byte come out as '?'.
    return ToWindows1252(text, '?');
}
