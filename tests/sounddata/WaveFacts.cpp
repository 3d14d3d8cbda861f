/*
 * Reads a WAV file into WaveFacts by walking its RIFF chunks: header fields come from the first
 * "fmt " chunk, and samples from the "data" chunk that follows it. IsLibraryRecording builds on
 * the reader to demand the library format, a minimum length and a minimum peak. SecondPieceStart
 * hands the path to the lookup's own pause splitter, so the tests measure the same cut the lookup
 * uses.
 */
#include "WaveFacts.h"

#include "common/FileLayer.h"
#include "common/TextParsing.h"
#include "speech/WavePauses.h"

#include <QFile>
#include <cmath>
#include <cstdlib>

namespace {
// Little-endian: the byte at `at` is the lowest.
std::uint32_t U32(const QByteArray& b, qsizetype at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
int U16(const QByteArray& b, qsizetype at) {
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8;
}

} // namespace

std::optional<WaveFacts> ReadWaveFacts(const QString& path, std::string* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = "cannot open";
        return std::nullopt;
    }
    const QByteArray b = file.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") {
        *why = "not RIFF/WAVE";
        return std::nullopt;
    }
    // The RIFF size must match the file exactly, so trailing bytes after the last chunk fail too.
    if (U32(b, 4) != std::uint32_t(b.size() - 8)) {
        *why = "RIFF size does not match the file";
        return std::nullopt;
    }
    WaveFacts facts;
    bool format = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = U32(b, at + 4);
        // Chunk sizes come from the file, so each chunk is bounded before any of its bytes are
        // read.
        if (at + 8 + size > b.size()) {
            *why = "chunk " + id.toStdString() + " runs beyond the file";
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            facts.formatTag = U16(b, at + 8);
            facts.channels = U16(b, at + 10);
            facts.rate = static_cast<int>(U32(b, at + 12));
            facts.bits = U16(b, at + 22);
            format = true;
        } else if (id == "data" && format) {
            // Samples are read as 16-bit pairs whatever the bits field says, and an odd last byte
            // is ignored.
            for (qsizetype i = 0; i + 1 < size; i += 2) {
                // U16 yields 0..65535, and the cast restores the sign: 0xFC18 becomes -1000.
                const auto v = static_cast<std::int16_t>(U16(b, at + 8 + i));
                facts.samples.push_back(v);
                // The value is widened to int before taking its size, so -32768 gives a peak of
                // 32768 without overflow.
                facts.peak = std::max(facts.peak, std::abs(int(v)));
            }
            return facts;
        }
        // Odd-sized chunks are followed by one pad byte.
        at += 8 + size + (size & 1);
    }
    *why = "no format or data chunk";
    return std::nullopt;
}

::testing::AssertionResult IsLibraryRecording(const QString& path) {
    std::string why;
    const std::optional<WaveFacts> f = ReadWaveFacts(path, &why);
    if (!f)
        return ::testing::AssertionFailure() << path.toStdString() << ": " << why;
    if (f->formatTag != 1 || f->channels != 1 || f->rate != 22050 || f->bits != 16)
        return ::testing::AssertionFailure()
               << path.toStdString() << ": format " << f->formatTag << ", " << f->channels
               << " channels, " << f->rate << " Hz, " << f->bits << " bits";
    // 22050 / 20 is 1102 samples, about 50 ms.
    if (f->samples.size() < 22050 / 20 || f->peak < 3000)
        return ::testing::AssertionFailure()
               << path.toStdString() << ": " << f->samples.size() << " frames, peak " << f->peak;
    return ::testing::AssertionSuccess();
}

std::optional<int> SecondPieceStart(const QString& path) {
    // The lookup's own split of a two-word recording.
    const TextList pieces = SplitAtPauses(SystemPath(path), 2);
    if (pieces.size() < 2)
        return std::nullopt;
    // The frame number is the leading number of a comma item of the second piece, with -1 passed
    // as the fallback.
    return LeadingNumber(CommaItem(pieces[1], 1, false), -1);
}
