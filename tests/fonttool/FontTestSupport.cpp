/*
 * Checks font files independently of SfntFont and asks Qt what families it sees in them. Word and
 * Half read big-endian integers, treating bytes past the end as zero so that reads near the end
 * never run over. FontFileProblems walks the header, the table directory, each table's placement,
 * checksum and padding, the overlap of tables and finally the whole-file checksum, collecting one
 * message per problem found. TableBytes looks a table up by tag in raw bytes so tests can compare
 * against the source file.
 */
#include "FontTestSupport.h"

#include <QByteArray>
#include <QFontDatabase>
#include <fstream>
#include <iterator>
#include <set>

namespace {

std::uint32_t Word(std::string_view d, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        v = v << 8 | static_cast<unsigned char>(at + i < d.size() ? d[at + i] : 0);
    }
    return v;
}

std::uint16_t Half(std::string_view d, std::size_t at) {
    // The top half of a four-byte read is the two bytes at at, zero-filled past the end.
    return static_cast<std::uint16_t>(Word(d, at) >> 16);
}

} // namespace

std::string ReadTestFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FontFileProblems(std::string_view bytes) {
    std::vector<std::string> problems;
    if (bytes.size() < 12) {
        // Without a full 12-byte header nothing else can be read, so this is the only problem
        // reported.
        return {"shorter than a header"};
    }
    if (bytes.size() % 4 != 0) {
        problems.push_back("file length not a multiple of 4");
    }
    // numTables sits at offset 4, and the search fields follow it at 6, 8 and 10.
    const std::size_t count = Half(bytes, 4);
    unsigned power = 1;
    unsigned log2 = 0;
    // Finds the largest power of two not above count; for 13 tables power is 8 and log2 is 3, so
    // searchRange must be 128, entrySelector 3 and rangeShift 13 * 16 - 128 = 80.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    if (Half(bytes, 6) != power * 16 || Half(bytes, 8) != log2 ||
        Half(bytes, 10) != count * 16 - power * 16) {
        problems.push_back("searchRange, entrySelector or rangeShift wrong");
    }
    std::string previous;
    std::set<std::pair<std::uint32_t, std::uint32_t>> spans;
    for (std::size_t i = 0; i < count; ++i) {
        // Each 16-byte directory entry holds tag, checksum, offset and length.
        const std::size_t at = 12 + 16 * i;
        const std::string tag(bytes.substr(at, 4));
        const std::uint32_t offset = Word(bytes, at + 8);
        const std::uint32_t length = Word(bytes, at + 12);
        // Tags must rise strictly, which also reports a duplicate tag.
        if (i > 0 && !(previous < tag)) {
            problems.push_back("directory not sorted at '" + tag + "'");
        }
        previous = tag;
        const std::uint32_t padded = (length + 3) / 4 * 4;
        // The 64-bit sum keeps an offset near 2^32 from wrapping round and passing the bounds
        // check; a misplaced table is skipped for the checks that would read it.
        if (offset % 4 != 0 || std::uint64_t{offset} + padded > bytes.size()) {
            problems.push_back("table '" + tag + "' misplaced");
            continue;
        }
        spans.insert({offset, offset + padded});
        std::uint32_t sum = 0;
        for (std::uint32_t k = 0; k < padded; k += 4) {
            // The word at offset 8 of head is checkSumAdjustment and is left out of head's own
            // checksum.
            if (tag == "head" && k == 8) {
                continue;
            }
            sum += Word(bytes, offset + k);
        }
        if (sum != Word(bytes, at + 4)) {
            problems.push_back("checksum of '" + tag + "' wrong");
        }
        // Bytes between the table's length and its four-byte boundary must be zero.
        for (std::uint32_t k = length; k < padded; ++k) {
            if (bytes[offset + k] != '\0') {
                problems.push_back("padding of '" + tag + "' not zero");
            }
        }
    }
    std::uint32_t end = 0;
    // The set orders spans by start, so a span starting before the previous one ends overlaps it.
    for (const auto& [from, to] : spans) {
        if (from < end) {
            problems.push_back("tables overlap");
        }
        end = to;
    }
    std::uint32_t total = 0;
    for (std::size_t k = 0; k < bytes.size(); k += 4) {
        total += Word(bytes, k);
    }
    // Once checkSumAdjustment is set, the sum of every word of the file must come to this constant
    // fixed by the sfnt format.
    if (total != 0xB1B0AFBA) {
        problems.push_back("checkSumAdjustment wrong");
    }
    return problems;
}

QStringList QtFamilies(const std::string& bytes) {
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (id < 0) {
        return {};
    }
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    // Removing the font again keeps one call's registration from showing up in later calls.
    QFontDatabase::removeApplicationFont(id);
    return families;
}

QStringList QtFamiliesOfFile(const std::string& path) {
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
    if (id < 0) {
        return {};
    }
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    QFontDatabase::removeApplicationFont(id);
    return families;
}

std::string_view TableBytes(std::string_view font, std::string_view tag) {
    const std::size_t count = Half(font, 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * i;
        if (font.substr(at, 4) == tag) {
            // substr clips the length to the data, so a table running past the end yields only the
            // bytes present.
            return font.substr(Word(font, at + 8), Word(font, at + 12));
        }
    }
    return {};
}
