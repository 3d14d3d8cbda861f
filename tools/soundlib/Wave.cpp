/*
 * Reads and writes 16-bit mono PCM WAV files and reshapes their samples: trimming quiet ends,
 * setting the peak level, stretching a held sound and appending. Parse walks the RIFF chunks,
 * requires a "fmt " chunk before "data", and builds a Wave at the format's rate, while Serialize
 * writes the fixed 44-byte header back. Hold first asks SteadyPart for the loudest stable stretch,
 * then PeriodAt for its pitch. It either repeats pitch periods by overlap-add or fills the gap
 * with randomly placed noise grains. Hold and Normalize clamp their results to the 16-bit range.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>

namespace {
// Little-endian, lowest byte first; each byte goes through uint8_t so that a negative char does
// not sign-extend into the higher bits. The caller must have four bytes available from at.
std::uint32_t Read32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
// Example: bytes 0x34, 0x12 give 0x1234.
std::uint16_t Read16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
// Writes v as four little-endian bytes, lowest first, matching Read32.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
// Stores the message only when error is non-null and always returns false.
bool Fail(std::string* error, const char* text) {
    if (error)
        *error = text;
    return false;
}
} // namespace

std::optional<Wave> Wave::Parse(std::string_view bytes, std::string* error) {
    // The first 12 bytes are "RIFF", a 32-bit size that is not checked, and "WAVE"; chunks start
    // after them.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        Fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    std::optional<Wave> wave;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk is a 4-byte id and a 32-bit little-endian size, then its body; the loop ends when
    // fewer than 8 bytes remain for a header.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) {
                Fail(error, "format chunk too short");
                return std::nullopt;
            }
            // The body offsets read are: 0 format tag (1 is PCM), 2 channel count, 14 bits per
            // sample; offset 4 is the sample rate used next.
            if (Read16(bytes, body) != 1 || Read16(bytes, body + 2) != 1 ||
                Read16(bytes, body + 14) != 16) {
                Fail(error, "not 16-bit mono PCM");
                return std::nullopt;
            }
            // A later "fmt " chunk replaces the Wave built from an earlier one.
            wave.emplace(static_cast<int>(Read32(bytes, body + 4)));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                Fail(error, "data chunk before the format chunk");
                return std::nullopt;
            }
            // Example: a size field of 0xFFFFFFFF with 1001 bytes after the header gives 1001
            // available bytes and 500 samples; the odd last byte is dropped.
            const std::size_t available = std::min<std::uint64_t>(size, bytes.size() - body);
            wave->samples_.resize(available / 2);
            for (std::size_t i = 0; i < wave->samples_.size(); ++i)
                wave->samples_[i] = static_cast<std::int16_t>(Read16(bytes, body + 2 * i));
            // Only the first data chunk is read; any chunks after it are ignored.
            return wave;
        }
        // Chunk bodies are padded to an even length, so a 7-byte chunk at 12 moves on to 12 + 8 +
        // 7 + 1 = 28.
        at = body + size + (size & 1);
    }
    Fail(error, haveFormat ? "no data chunk" : "no format chunk");
    return std::nullopt;
}

std::string Wave::Serialize() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(rate_));
    // Byte rate and block align follow from one channel of two bytes: rate × 2 and 2.
    Put32(out, static_cast<std::uint32_t>(rate_) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : samples_)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

void Wave::TrimSilence(int threshold, int leadMs, int tailMs) {
    auto loud = [threshold](std::int16_t s) { return std::abs(int(s)) > threshold; };
    const auto first = std::find_if(samples_.begin(), samples_.end(), loud);
    if (first == samples_.end())
        return;
    // base() of the reverse iterator points one past the last loud sample, so end below is
    // exclusive.
    const auto last = std::find_if(samples_.rbegin(), samples_.rend(), loud).base();
    const std::ptrdiff_t lead = FramesForMs(leadMs);
    const std::ptrdiff_t tail = FramesForMs(tailMs);
    // Example at 22050 Hz with leadMs 10: lead is 220 frames, and a first loud sample at 1000
    // keeps from 780; one at 100 keeps from 0.
    const std::ptrdiff_t begin = std::max<std::ptrdiff_t>(0, (first - samples_.begin()) - lead);
    const std::ptrdiff_t end =
        std::min<std::ptrdiff_t>(std::ssize(samples_), (last - samples_.begin()) + tail);
    samples_ = std::vector<std::int16_t>(samples_.begin() + begin, samples_.begin() + end);
    // The gain ramps from 0 over lead frames, or over the whole sound when it is shorter, so the
    // first kept sample is silenced.
    const std::ptrdiff_t fadeIn = std::min<std::ptrdiff_t>(lead, std::ssize(samples_));
    for (std::ptrdiff_t i = 0; i < fadeIn; ++i)
        samples_[i] = static_cast<std::int16_t>(samples_[i] * i / fadeIn);
    const std::ptrdiff_t fadeOut = std::min<std::ptrdiff_t>(tail, std::ssize(samples_));
    // Mirror of the fade-in, counted from the end: the last sample gets gain 0.
    for (std::ptrdiff_t i = 0; i < fadeOut; ++i) {
        std::int16_t& s = samples_[samples_.size() - 1 - i];
        s = static_cast<std::int16_t>(s * i / fadeOut);
    }
}

void Wave::Normalize(int peak) {
    int highest = 0;
    for (std::int16_t s : samples_)
        highest = std::max(highest, std::abs(int(s)));
    if (highest == 0)
        return;
    // Example: peak 30000 and loudest 15000 give factor 2, so -7000 becomes -14000.
    const double factor = double(peak) / highest;
    for (std::int16_t& s : samples_)
        s = static_cast<std::int16_t>(std::clamp(std::lround(s * factor), -32768L, 32767L));
}

namespace {
using Samples = std::vector<std::int16_t>;

// The longest run of 10 ms windows at least half as loud as the loudest: [begin, end).
std::pair<std::size_t, std::size_t> SteadyPart(const Samples& x, std::size_t window) {
    // Windows overlap by half; at 22050 Hz a 10 ms window is 220 frames with a hop of 110. Each
    // level is the window's RMS.
    const std::size_t hop = window / 2;
    std::vector<double> level;
    for (std::size_t at = 0; at + window <= x.size(); at += hop) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(x[i]) * x[i];
        level.push_back(std::sqrt(sum / double(window)));
    }
    if (level.empty())
        return {0, 0};
    const double floor = *std::max_element(level.begin(), level.end()) / 2;
    if (floor == 0)
        return {0, 0}; // silence
    std::size_t best = 0, bestLength = 0;
    // Scans runs of consecutive windows at or above the floor; k then skips the run and the window
    // that ended it. A tie keeps the earlier run.
    for (std::size_t k = 0; k < level.size();) {
        std::size_t n = 0;
        while (k + n < level.size() && level[k + n] >= floor)
            ++n;
        if (n > bestLength)
            best = k, bestLength = n;
        k += n + 1;
    }
    if (bestLength == 0)
        return {0, 0};
    // Example: best 3 and length 4 with hop 110 and window 220 give samples [330, 880).
    return {best * hop, (best + bestLength - 1) * hop + window};
}

// The period (in frames) of voiced sound around `at`: the shortest lag between 70 and 400 Hz
// nearly as self-similar as the best one (the best alone may be two periods); 0 when the sound
// there is not periodic (noise).
std::size_t PeriodAt(const Samples& x, std::size_t at, std::size_t length, int rate) {
    // At 22050 Hz the lags run from 55 to 315 frames.
    const std::size_t shortest = std::size_t(rate / 400), longest = std::size_t(rate / 70);
    if (at + length + longest > x.size())
        return 0;
    // Two extra entries keep r[lag + 1] in range at the longest lag; lags outside the range stay
    // 0.
    std::vector<double> r(longest + 2, 0.0);
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            xy += double(x[i]) * x[i + lag];
            xx += double(x[i]) * x[i];
            yy += double(x[i + lag]) * x[i + lag];
        }
        // Normalized correlation between the span and its copy lag frames later, between -1 and 1.
        r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    }
    const double best = *std::max_element(r.begin(), r.end());
    if (best < 0.8)
        return 0;
    // Example: best 0.95 at lag 220 and a local peak of 0.9 at lag 110; 0.9 ≥ 0.855, so 110 is
    // returned.
    for (std::size_t lag = shortest; lag <= longest; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1])
            return lag;
    return 0;
}

// Rounds to the nearest integer and saturates at the 16-bit limits.
std::int16_t Clamped(double v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}
} // namespace

void Wave::Hold(int ms) {
    // A negative ms gives a target of 0, which any sound already reaches.
    const std::size_t target = std::size_t(std::max(0, FramesForMs(ms)));
    const Samples& x = samples_;
    if (x.size() >= target)
        return;
    const auto [begin, end] = SteadyPart(x, std::size_t(FramesForMs(10)));
    const std::size_t analysis = std::size_t(FramesForMs(20));
    // At least 20 ms of steady sound is needed for the pitch analysis around its middle.
    if (end - begin < analysis)
        return;
    std::size_t middle = (begin + end) / 2;
    const std::size_t missing = target - x.size();
    const std::size_t from = middle - analysis / 2;
    if (const std::size_t period = PeriodAt(x, from, analysis, rate_)) {
        // Pitch-synchronous overlap-add: grains of two periods under a Hann window, one period
        // apart. Before the middle the grains come from where they stand, then the grain at the
        // middle repeats, then the rest follows shifted; the windows add up to one everywhere.
        const std::size_t p = period;
        // The grains reach two periods to each side of the middle.
        if (x.size() < 4 * p)
            return;
        middle = std::clamp(middle, 2 * p, x.size() - 2 * p);
        // Rounds up to whole periods: missing 500 with p 110 gives 5 copies and 550 added frames,
        // so the result can pass the target by up to p - 1 frames.
        const std::size_t copies = (missing + p - 1) / p;
        const std::size_t added = copies * p;
        Samples held(x.size() + added);
        // Frames before middle - p stay in place; frames from middle + p on move later by added.
        // The gap between is rebuilt from the grains.
        std::copy(x.begin(), x.begin() + std::ptrdiff_t(middle - p), held.begin());
        std::copy(x.begin() + std::ptrdiff_t(middle + p), x.end(),
                  held.begin() + std::ptrdiff_t(middle + p + added));
        std::vector<double> sum(added + 2 * p, 0.0);
        // Grain j is centred at middle + (j - 1)p. The first uses the original grain at middle -
        // p, the last the one at middle + p, so both ends join the untouched frames; all grains
        // between repeat the grain at middle.
        for (std::size_t j = 0; j <= copies + 2; ++j) { // marks at middle + (j - 1) p
            const std::size_t source = j == 0 ? middle - p : j <= copies + 1 ? middle : middle + p;
            for (std::size_t i = 0; i < 2 * p; ++i) {
                const std::size_t to = j * p + i; // relative to middle - 2p
                if (to < p || to >= sum.size() + p)
                    continue;
                const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(p));
                sum[to - p] += w * x[source - p + i];
            }
        }
        for (std::size_t i = 0; i < sum.size(); ++i)
            held[middle - p + i] = Clamped(sum[i]);
        samples_ = std::move(held);
        return;
    }
    // Noise: grains of the steady part at random places, sine windows overlapping by half so
    // that the power stays even, faded in and out of the sound with equal power.
    const std::size_t grain =
        std::min<std::size_t>(std::size_t(FramesForMs(40)), end - begin) & ~std::size_t(1);
    const std::size_t hop = grain / 2;
    const std::size_t fade = std::min(hop, missing);
    // Holds the missing frames plus fade more for the crossfade back into the original sound.
    std::vector<double> fill(missing + fade, 0.0);
    // A fixed seed gives the same grains on every run.
    std::minstd_rand random(12345); // the same library from every build
    const double pi = std::numbers::pi;
    // Starts one hop early, so the first frames of fill are also covered by two overlapping
    // grains.
    for (std::ptrdiff_t start = -std::ptrdiff_t(hop); start < std::ptrdiff_t(fill.size());
         start += std::ptrdiff_t(hop)) {
        // Chooses a start that keeps the whole grain inside the steady part.
        const std::size_t source = begin + random() % (end - begin - grain + 1);
        for (std::size_t i = 0; i < grain; ++i) {
            const std::ptrdiff_t to = start + std::ptrdiff_t(i);
            if (to >= 0 && to < std::ptrdiff_t(fill.size()))
                fill[std::size_t(to)] += x[source + i] * std::sin(pi * (double(i) + 0.5) / grain);
        }
    }
    Samples held(x.begin(), x.begin() + std::ptrdiff_t(middle - fade));
    // Equal-power crossfade (cos² + sin² = 1) from the frames just before the middle into the
    // fill.
    for (std::size_t i = 0; i < fade; ++i) {
        const double a = pi / 2 * (double(i) + 0.5) / double(fade);
        held.push_back(Clamped(x[middle - fade + i] * std::cos(a) + fill[i] * std::sin(a)));
    }
    for (std::size_t i = fade; i < missing; ++i)
        held.push_back(Clamped(fill[i]));
    // Fades from the fill back into the same pre-middle frames, which are heard again before the
    // rest. Example: 4000 frames and 1000 missing give 5000.
    for (std::size_t i = 0; i < fade; ++i) {
        const double a = pi / 2 * (double(i) + 0.5) / double(fade);
        held.push_back(
            Clamped(fill[missing + i] * std::cos(a) + x[middle - fade + i] * std::sin(a)));
    }
    held.insert(held.end(), x.begin() + std::ptrdiff_t(middle), x.end());
    samples_ = std::move(held);
}

void Wave::Append(const Wave& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
}

// Length follows this wave's rate: 250 ms at 22050 Hz is 5512 frames.
void Wave::AppendSilence(int ms) {
    samples_.insert(samples_.end(), FramesForMs(ms), 0);
}
