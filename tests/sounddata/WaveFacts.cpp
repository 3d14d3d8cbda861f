#include "WaveFacts.h"

#include <QFile>
#include <cmath>
#include <cstdlib>

namespace {
std::uint32_t U32(const QByteArray& b, qsizetype at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
int U16(const QByteArray& b, qsizetype at) {
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8;
}

// The pause search of the lookup: a run of more than `run` frames staying within T of the
// run's first sample, with two stray frames allowed (one once the run is long enough).
std::optional<std::pair<int, int>> FindPause(const std::vector<std::int16_t>& s, int rate, int from,
                                             int minimumMs, double percent) {
    const double T = 65536.0 * percent / 100.0;
    int run = static_cast<int>(std::lround(double(minimumMs) * rate / 1000.0));
    const int frames = static_cast<int>(s.size());
    int limit = frames - run;
    if (frames <= run) {
        limit = frames;
        run = 0;
    }
    int pos = from;
    double sum = 0;
    while (pos < limit && pos + 1 < frames) {
        const int ref = s[pos];
        sum += std::abs(ref - s[pos + 1]);
        int quiet = 0;
        if (sum < T) {
            int loud = 0;
            for (int f = pos + 2; f < limit; ++f) {
                ++quiet;
                if (std::abs(s[f] - ref) > T && ++loud > (quiet > run ? 1 : 2))
                    break;
            }
            if (quiet > run)
                return std::make_pair(pos, quiet);
        }
        pos += quiet + 1;
        if (pos % 3 == 0)
            sum = 0;
    }
    return std::nullopt;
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
    if (U32(b, 4) != std::uint32_t(b.size() - 8)) {
        *why = "RIFF size does not match the file";
        return std::nullopt;
    }
    WaveFacts facts;
    bool format = false;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = U32(b, at + 4);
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
            for (qsizetype i = 0; i + 1 < size; i += 2) {
                const auto v = static_cast<std::int16_t>(U16(b, at + 8 + i));
                facts.samples.push_back(v);
                facts.peak = std::max(facts.peak, std::abs(int(v)));
            }
            return facts;
        }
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
    if (f->samples.size() < 22050 / 20 || f->peak < 3000)
        return ::testing::AssertionFailure()
               << path.toStdString() << ": " << f->samples.size() << " frames, peak " << f->peak;
    return ::testing::AssertionSuccess();
}

std::optional<int> SecondPieceStart(const std::vector<std::int16_t>& samples, int rate) {
    for (double percent : {0.1, 0.2, 0.4})
        if (const auto pause = FindPause(samples, rate, 100, 20, percent))
            return pause->first + 2 * (pause->second / 2);
    return std::nullopt;
}
