// What the shared device is given, read back through SDL's "disk" driver in a process of its own
// (audio_disk_player): sounds alone and together, clipped at full scale, one closed midway, and
// files of other formats converted.
#include "TestWaves.h"
#include "speech/AudioOutput.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Holds a mixed sum to the signed 16-bit range, which is what the device is expected to write. For
// example, 24000 + 20000 = 44000 comes back as 32767, and -44000 comes back as -32768.
int Clip(int v) {
    return std::clamp(v, -32768, 32767);
}

// The device's samples (16-bit mono at AudioOutput::kRate) for the files played together; empty
// with a failure when the player fails.
std::vector<int> PlayOnDisk(const QTemporaryDir& dir, const std::vector<std::string>& files,
                            std::int64_t closeLastAfter = -1) {
    // The player's SDL disk driver writes every frame it is given into this file, inside the
    // test's own temporary folder.
    const QString written = dir.filePath("device.raw");
    QStringList args;
    if (closeLastAfter >= 0)
        args << "--close-last-after" << QString::number(closeLastAfter);
    for (const std::string& f : files)
        args << QString::fromStdString(f);
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("SDL_AUDIODRIVER", "disk");
    env.insert("SDL_DISKAUDIOFILE", written);
    p.setProcessEnvironment(env);
    p.start(AUDIO_DISK_PLAYER, args);
    std::vector<int> out;
    // The 60 s bound is longer than the player's own 30 s limit. A timeout, a crash or a nonzero
    // exit gives an empty vector, and FitMix then rejects it because it has no sound.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "audio_disk_player: " << p.readAllStandardError().toStdString();
        return out;
    }
    QFile file(written);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "nothing written";
        return out;
    }
    const QByteArray bytes = file.readAll();
    // Pairs of bytes are read as little-endian signed 16-bit samples, and a trailing odd byte is
    // dropped. The uint8 casts keep a negative char from sign-extending. For example, 0x18, 0xFC
    // gives 0xFC18, which is -1000.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    return out;
}

// Where a and b start in the output and how many frames of b it holds, when the output is exactly
// their clipped sum and silence elsewhere; b may stop early only when mayStop.
struct Fit {
    std::size_t startA = 0, startB = 0, framesB = 0;
};
std::optional<Fit> FitMix(const std::vector<int>& out, const std::vector<int>& a,
                          const std::vector<int>& b, bool mayStop) {
    // The first nonzero sample anchors the search. Output that is silent throughout has no fit.
    const auto first = std::find_if(out.begin(), out.end(), [](int v) { return v != 0; });
    if (first == out.end())
        return std::nullopt;
    const std::size_t firstAt = static_cast<std::size_t>(first - out.begin());
    // The device's silence before the first sound: up to a few leading zeros of the sound itself.
    for (std::size_t sa = firstAt >= 4 ? firstAt - 4 : 0; sa <= firstAt; ++sa) {
        // With no b, only sb == sa is tried. Otherwise b may start from the same frame up to 8192
        // frames after a. For example, firstAt = 100 tries sa from 96 to 100, each with sb from sa
        // to sa + 8192.
        const std::size_t lastB = b.empty() ? sa : sa + 8192;
        for (std::size_t sb = sa; sb <= lastB; ++sb) {
            // framesB starts at b's full length and is cut only where b is found to have stopped.
            Fit fit{sa, sb, b.size()};
            bool stopped = false;
            bool ok = true;
            // Every output sample is checked, including the tail, so anything left after both
            // sounds must be zero.
            for (std::size_t i = 0; i < out.size() && ok; ++i) {
                const int va = i >= sa && i - sa < a.size() ? a[i - sa] : 0;
                const bool inB = i >= sb && i - sb < fit.framesB;
                if (out[i] == Clip(va + (inB ? b[i - sb] : 0)))
                    continue;
                // When closing is allowed, the first sample that equals a alone but not a + b
                // marks b's end. framesB is cut there, so inB is false from then on. Zero samples
                // of b match either way, so the end is found at b's first nonzero sample after it
                // was closed.
                if (inB && mayStop && !stopped && out[i] == Clip(va)) {
                    stopped = true;
                    fit.framesB = i - sb;
                    continue;
                }
                // Any other mismatch rejects this pair of start positions.
                ok = false;
            }
            if (ok)
                return fit;
        }
    }
    return std::nullopt;
}

// Each period is high for its first half and low for the rest. For example, period 100 gives 50
// frames at +amplitude and then 50 at -amplitude; period 74 gives 37 and 37.
std::vector<int> Square(int frames, int amplitude, int period) {
    std::vector<int> s;
    for (int i = 0; i < frames; ++i)
        s.push_back(i % period < period / 2 ? amplitude : -amplitude);
    return s;
}

TEST(AudioMixTest, SoundsComeOutAsTheirClippedSumAndThenSilence) {
    struct Case {
        const char* name;
        std::vector<int> a, b;
        std::int64_t closeBAfter = -1;
    };
    const Case cases[] = {
        {"a sound alone", Tone(4410, 10000, 440), {}},
        {"two sounds add up", Tone(11025, 12000, 440), Tone(11025, 12000, 587)},
        // Sums beyond 16 bits at both ends: held at full scale, never wrapped round.
        {"loud sounds clip", Square(11025, 24000, 100), Square(11025, 20000, 74)},
        {"a sound closed midway stops", Tone(22050, 8000, 440), Tone(22050, 8000, 660), 4410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::vector<std::string> files{dir.filePath("a.wav").toStdString()};
        ASSERT_TRUE(WriteWave(files[0], c.a));
        if (!c.b.empty()) {
            files.push_back(dir.filePath("b.wav").toStdString());
            ASSERT_TRUE(WriteWave(files[1], c.b));
        }
        const std::vector<int> out = PlayOnDisk(dir, files, c.closeBAfter);
        // Only the closing case lets b stop before its own end.
        const auto fit = FitMix(out, c.a, c.b, c.closeBAfter >= 0);
        ASSERT_TRUE(fit) << out.size() << " samples are not the sum of the sounds";
        if (!c.b.empty()) {
            // The search only tries sb >= sa, so the difference cannot wrap. Here b must begin
            // within half of a's length, for example within 5512 frames for 11025.
            EXPECT_LT(fit->startB - fit->startA, c.a.size() / 2) << "not played together";
        }
        if (c.closeBAfter >= 0) {
            // The player closes b once its position reaches 4410 frames, so at least that many
            // were mixed, but fewer than all 22050.
            EXPECT_GE(fit->framesB, static_cast<std::size_t>(c.closeBAfter));
            EXPECT_LT(fit->framesB, c.b.size());
        }
        if (c.name == std::string("loud sounds clip")) {
            // 24000 + 20000 goes beyond full scale in both directions, so more than 1000 samples
            // must sit at each limit.
            EXPECT_GT(std::count(out.begin(), out.end(), 32767), 1000);
            EXPECT_GT(std::count(out.begin(), out.end(), -32768), 1000);
        }
        // The silence after the end was written too.
        const std::size_t end = std::max(fit->startA + c.a.size(), fit->startB + fit->framesB);
        // The player waits 250 ms after the last end before closing, so more than a tenth of a
        // second of zeros should follow.
        EXPECT_GT(out.size(), end + AudioOutput::kRate / 10);
    }
}

TEST(AudioMixTest, FilesOfOtherFormatsComeOutConvertedWithTheirLengthAndLoudness) {
    struct Case {
        const char* name;
        int channels, bits, rate;
    };
    const double seconds = 0.4;
    const double amplitude = 10240; // 40 steps of an 8-bit file
    for (const Case c :
         {Case{"16 bit 44100 Hz stereo", 2, 16, 44100}, Case{"8 bit 11025 Hz mono", 1, 8, 11025},
          Case{"16 bit 8000 Hz mono", 1, 16, 8000}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::vector<int> samples;
        // For example, 0.4 s at 11025 Hz gives 4410 frames, with one sample per channel in each
        // frame.
        const int frames = static_cast<int>(c.rate * seconds);
        for (int i = 0; i < frames; ++i) {
            const double v = std::sin(2 * M_PI * 440 * i / c.rate);
            for (int channel = 0; channel < c.channels; ++channel)
                samples.push_back(c.bits == 8 ? 128 + static_cast<int>(std::lround(40 * v))
                                              : static_cast<int>(std::lround(amplitude * v)));
        }
        const std::string path = dir.filePath("format.wav").toStdString();
        ASSERT_TRUE(WriteFileAtomic(path, WaveBytes(samples, c.channels, c.bits, c.rate)));
        const std::vector<int> out = PlayOnDisk(dir, {path});
        // The threshold of 300 leaves out near-zero samples, so the measured span runs from the
        // first clearly sounding sample to the last.
        const auto loud = [](int v) { return std::abs(v) > 300; };
        const auto first = std::find_if(out.begin(), out.end(), loud);
        ASSERT_NE(first, out.end()) << "silent";
        // base() of the reverse iterator points one past the last loud sample, so last - first is
        // the sounding length.
        const auto last = std::find_if(out.rbegin(), out.rend(), loud).base();
        const double expected = seconds * AudioOutput::kRate;
        // Whatever the file's rate, the device should receive 0.4 s of its own frames, give or
        // take 2%.
        EXPECT_NEAR(static_cast<double>(last - first), expected, expected * 0.02);
        double energy = 0;
        for (auto it = first; it != last; ++it)
            energy += static_cast<double>(*it) * *it;
        const double rms = std::sqrt(energy / static_cast<double>(last - first));
        // A sine's RMS is its amplitude over √2, about 7241, checked within 5% of the amplitude
        // (512).
        EXPECT_NEAR(rms, amplitude / std::sqrt(2.0), amplitude * 0.05);
        // Silence before and after, apart from the converter's edges.
        const auto margin = std::min<std::ptrdiff_t>(64, first - out.begin());
        EXPECT_TRUE(std::all_of(out.begin(), first - margin, [](int v) { return v == 0; }));
        EXPECT_TRUE(
            std::all_of(std::min(last + 64, out.end()), out.end(), [](int v) { return v == 0; }));
        EXPECT_GT(out.end() - last, AudioOutput::kRate / 10);
    }
}

} // namespace
