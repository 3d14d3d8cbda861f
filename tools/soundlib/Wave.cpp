#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
std::uint32_t Read32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t Read16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}
bool Fail(std::string* error, const char* text) {
    if (error)
        *error = text;
    return false;
}
} // namespace

std::optional<Wave> Wave::Parse(std::string_view bytes, std::string* error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        Fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    std::optional<Wave> wave;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) {
                Fail(error, "format chunk too short");
                return std::nullopt;
            }
            if (Read16(bytes, body) != 1 || Read16(bytes, body + 2) != 1 ||
                Read16(bytes, body + 14) != 16) {
                Fail(error, "not 16-bit mono PCM");
                return std::nullopt;
            }
            wave.emplace(static_cast<int>(Read32(bytes, body + 4)));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                Fail(error, "data chunk before the format chunk");
                return std::nullopt;
            }
            const std::size_t available = std::min<std::uint64_t>(size, bytes.size() - body);
            wave->samples_.resize(available / 2);
            for (std::size_t i = 0; i < wave->samples_.size(); ++i)
                wave->samples_[i] = static_cast<std::int16_t>(Read16(bytes, body + 2 * i));
            return wave;
        }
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
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(rate_));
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
    const auto last = std::find_if(samples_.rbegin(), samples_.rend(), loud).base();
    const std::ptrdiff_t lead = FramesForMs(leadMs);
    const std::ptrdiff_t tail = FramesForMs(tailMs);
    const std::ptrdiff_t begin = std::max<std::ptrdiff_t>(0, (first - samples_.begin()) - lead);
    const std::ptrdiff_t end =
        std::min<std::ptrdiff_t>(std::ssize(samples_), (last - samples_.begin()) + tail);
    samples_ = std::vector<std::int16_t>(samples_.begin() + begin, samples_.begin() + end);
    const std::ptrdiff_t fadeIn = std::min<std::ptrdiff_t>(lead, std::ssize(samples_));
    for (std::ptrdiff_t i = 0; i < fadeIn; ++i)
        samples_[i] = static_cast<std::int16_t>(samples_[i] * i / fadeIn);
    const std::ptrdiff_t fadeOut = std::min<std::ptrdiff_t>(tail, std::ssize(samples_));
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
    const double factor = double(peak) / highest;
    for (std::int16_t& s : samples_)
        s = static_cast<std::int16_t>(std::clamp(std::lround(s * factor), -32768L, 32767L));
}

void Wave::Append(const Wave& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
}

void Wave::AppendSilence(int ms) {
    samples_.insert(samples_.end(), FramesForMs(ms), 0);
}
