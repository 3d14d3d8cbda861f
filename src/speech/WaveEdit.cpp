/*
 * Implements the join steps. Each path-based function loads its output with WaveBuffer::Load,
 * applies the matching ...To function to the WaveOutput in memory, and saves only when that step
 * succeeded. An absent output is created on first use: from the source's header for appends and
 * overlaps, or as a 22050 Hz mono 16-bit file for silence. CutWaveData first reads the header
 * alone to turn millisecond or frame positions into byte offsets, then loads just that span and
 * scales it. Mixing and volume scaling touch only 8- and 16-bit PCM; other formats pass through
 * unchanged.
 */
#include "WaveEdit.h"

#include "common/FileLayer.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// Bytes of n frames (or n milliseconds, whole milliseconds of the rate) in the layout's format.
std::int64_t SilenceBytes(const WaveLayout& layout, std::int64_t n, bool inFrames) {
    const WaveFormat& f = layout.format;
    // Milliseconds are converted with the rate truncated to whole frames per millisecond. Example:
    // at 22050 Hz that is 22 frames, so 100 ms give 2200 frames, or 8800 bytes in 16-bit stereo.
    const std::int64_t frames = inFrames ? n : (f.sampleRate / 1000) * n;
    return frames * f.bitsPerSample / 8 * f.channels;
}

std::int64_t PositionBytes(const WaveLayout& layout, std::int64_t n, bool inFrames) {
    const WaveFormat& f = layout.format;
    // Unlike SilenceBytes, positions round the exact product. Example: 100 ms at 22050 Hz give
    // 2205 frames.
    const std::int64_t frames =
        inFrames ? n : std::llround(static_cast<double>(n) * f.sampleRate / 1000.0);
    return frames * f.bitsPerSample / 8 * f.channels;
}

// Reads a little-endian signed 16-bit sample at byte at. Callers keep at + 1 inside bytes.
std::int16_t Sample16(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

void PutSample16(std::string& bytes, std::size_t at, int value) {
    // Stores the low 16 bits little-endian. The mix averages and the volume path clamps, so the
    // values passed here lie within the signed 16-bit range.
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    bytes[at] = static_cast<char>(v & 0xff);
    bytes[at + 1] = static_cast<char>(v >> 8);
}

bool IsPcm(const WaveFormat& f) {
    // Format tags 0 and 1 both count as plain PCM here.
    return f.formatTag <= 1;
}

bool SaveOutput(const WaveOutput& output, const std::string& path) {
    return output && output->Save(path);
}

} // namespace

WaveInfo ReadWaveInfo(const std::string& path) {
    WaveInfo info;
    std::ifstream in(QFile::encodeName(NativePath(path)).toStdString(), std::ios::binary);
    // A file that cannot be opened or parsed leaves frames at -1, which marks it as not accepted.
    if (!in)
        return info;
    const auto layout = ReadWaveLayout(in);
    if (!layout)
        return info;
    info.frames = layout->Frames();
    info.rate = layout->format.sampleRate;
    info.bits = layout->format.bitsPerSample;
    info.stereo = layout->Stereo();
    return info;
}

bool CreateWave(const std::string& path, int rate, bool stereo) {
    return WaveBuffer::Create(rate, stereo).Save(path);
}

bool CopyWaveHeader(const std::string& target, const std::string& source) {
    // A byte count of 0 loads the header without any samples.
    const auto wave = WaveBuffer::Load(source, 0, 0);
    return wave && wave->HeaderOnly().Save(target);
}

bool AppendWaveTo(WaveOutput& output, const std::string& path) {
    const auto source = WaveBuffer::Load(path);
    if (!source)
        return false;
    AppendWaveTo(output, *source);
    return true;
}

void AppendWaveTo(WaveOutput& output, const WaveBuffer& source) {
    // The first append gives the output the source's header, so later pieces are copied into that
    // format byte for byte.
    if (!output)
        output = source.HeaderOnly();
    // Offset -1 appends at the end, and Write trims the bytes to whole frames of the output's
    // format.
    output->Write(-1, source.Samples());
}

bool AppendSilenceTo(WaveOutput& output, std::int64_t n, bool inFrames) {
    if (!output)
        output = WaveBuffer::Create(22050, false);
    const std::int64_t bytes = SilenceBytes(output->Layout(), n, inFrames);
    // A pause of zero or negative length adds nothing but still counts as success.
    if (bytes <= 0)
        return true;
    // Unsigned 8-bit samples are silent at 128, not at 0.
    const char quiet = output->Format().bitsPerSample == 8 ? '\x80' : '\0';
    output->Write(-1, std::string(static_cast<std::size_t>(bytes), quiet));
    return true;
}

bool AppendOverlappedTo(WaveOutput& output, const std::string& path, std::int64_t n,
                        bool inFrames) {
    const auto source = WaveBuffer::Load(path);
    if (!source)
        return false;
    AppendOverlappedTo(output, *source, n, inFrames);
    return true;
}

void AppendOverlappedTo(WaveOutput& output, const WaveBuffer& source, std::int64_t n,
                        bool inFrames) {
    if (!output)
        output = source.HeaderOnly();
    const WaveLayout& layout = output->Layout();
    // A negative n moves start back into the existing data. Example: 16-bit mono at 22050 Hz with
    // n = -10 ms gives -440 bytes, so the source begins 440 bytes before the current end.
    std::int64_t start = output->DataBytes() + SilenceBytes(layout, n, inFrames);
    start = std::max<std::int64_t>(0, start);
    // start is aligned down to a whole frame so mixed samples line up with the output's frames.
    start -= start % layout.FrameBytes();
    const std::string& tail = output->Samples();
    // The mix is built in a copy of the source. Only its first overlap bytes are averaged with the
    // tail; the rest is appended as it is.
    std::string mixed = source.Samples();
    const std::size_t overlap =
        std::min(mixed.size(), tail.size() - static_cast<std::size_t>(start));
    const auto base = static_cast<std::size_t>(start);
    if (layout.format.bitsPerSample == 16 && IsPcm(layout.format)) {
        // Each 16-bit sample becomes (a*50 + b*50)/100, truncated toward zero. Example: 1000 and
        // -3001 give -1000.
        for (std::size_t i = 0; i + 1 < overlap; i += 2)
            PutSample16(mixed, i, (Sample16(mixed, i) * 50 + Sample16(tail, base + i) * 50) / 100);
    } else if (layout.format.bitsPerSample == 8 && IsPcm(layout.format)) {
        for (std::size_t i = 0; i < overlap; ++i) {
            // 8-bit samples are unsigned around 128, so they are centred before averaging and
            // shifted back afterwards.
            const int own = static_cast<std::uint8_t>(mixed[i]) - 128;
            const int old = static_cast<std::uint8_t>(tail[base + i]) - 128;
            mixed[i] = static_cast<char>((own * 50 + old * 50) / 100 + 128);
        }
    }
    // Writing at start overwrites the overlapped tail with the mix and extends the data with the
    // rest of the source.
    output->Write(start, mixed);
}

std::optional<WaveBuffer> CutWaveData(const std::string& source, int volume, std::int64_t end,
                                      std::int64_t start, bool inFrames) {
    const auto header = WaveBuffer::Load(source, 0, 0);
    if (!header)
        return std::nullopt;
    volume = std::max(volume, 0); // no volume below silence
    const std::int64_t from =
        PositionBytes(header->Layout(), std::max<std::int64_t>(0, start), inFrames);
    // Example: at 22050 Hz mono 16-bit, start 100 ms and end 300 ms give from 4410 and count 8820
    // bytes. When end lies before start the difference is negative, and the read also runs to the
    // end.
    const std::int64_t count = end < 0 ? -1 : PositionBytes(header->Layout(), end, inFrames) - from;
    auto piece = WaveBuffer::Load(source, from, count < 0 ? -1 : count);
    if (!piece)
        return std::nullopt;
    WaveBuffer target = piece->HeaderOnly();
    std::string data = piece->Samples();
    const WaveFormat& f = target.Format();
    // Volume is per mille: 1000 skips scaling entirely and 500 halves each sample.
    if (IsPcm(f) && volume != 1000) {
        if (f.bitsPerSample == 16) {
            for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
                const long long v = static_cast<long long>(Sample16(data, i)) * volume / 1000;
                // Clamping stops loud volumes from wrapping. Example: 20000 at volume 2000 becomes
                // 32767 rather than 40000.
                PutSample16(data, i, static_cast<int>(std::clamp<long long>(v, -32768, 32767)));
            }
        } else if (f.bitsPerSample == 8) {
            for (char& c : data) {
                const long long v = (static_cast<std::uint8_t>(c) - 128LL) * volume / 1000;
                c = static_cast<char>(std::clamp<long long>(v, -128, 127) + 128);
            }
        }
    }
    // target starts as the piece's header with no samples, so Write sets its size and fact count
    // from the scaled data.
    target.Write(-1, data);
    return target;
}

bool AppendWave(const std::string& output, const std::string& path) {
    // A missing or unreadable output file loads as nullopt, so the step builds a new output that
    // the save then writes under that name.
    WaveOutput out = WaveBuffer::Load(output);
    return AppendWaveTo(out, path) && SaveOutput(out, output);
}

bool AppendSilence(const std::string& output, std::int64_t n, bool inFrames) {
    WaveOutput out = WaveBuffer::Load(output);
    return AppendSilenceTo(out, n, inFrames) && SaveOutput(out, output);
}

bool AppendOverlapped(const std::string& output, const std::string& path, std::int64_t n,
                      bool inFrames) {
    WaveOutput out = WaveBuffer::Load(output);
    return AppendOverlappedTo(out, path, n, inFrames) && SaveOutput(out, output);
}

bool CutWave(const std::string& source, const std::string& target, int volume, std::int64_t end,
             std::int64_t start, bool inFrames) {
    const auto piece = CutWaveData(source, volume, end, start, inFrames);
    return piece && piece->Save(target);
}
