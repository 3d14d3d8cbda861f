/*
 * Loads a WAV file or a byte string into a header string and a sample string, both measured by
 * ReadWaveLayout, and writes it back with its size fields recomputed. Load and FromBytes share
 * DataRange, which turns a requested byte span into whole frames inside the data, while the header
 * keeps every byte before the samples. Write grows or overwrites samples_ and then keeps
 * layout_.dataBytes and, for format tag 2, the header's fact count in step with samples_. That
 * leaves FileBytes only the data and RIFF sizes to fill in.
 */
#include "WaveBuffer.h"

#include "common/FileLayer.h"

#include <QFile>
#include <algorithm>
#include <fstream>

namespace {

constexpr std::size_t kFactCountAt = 78; // sample count of the "fact" chunk in ADPCM headers

// Reads exactly count bytes starting at at. clear() comes first so a stream left at end-of-file by
// the layout walk or an earlier read can seek again. A short read gives nullopt, never a partial
// string.
std::optional<std::string> ReadRange(std::istream& in, std::int64_t at, std::int64_t count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    in.clear();
    in.seekg(at);
    in.read(bytes.data(), count);
    if (in.gcount() != count)
        return std::nullopt;
    return bytes;
}

} // namespace

namespace {
// The part of the data a read asks for: whole frames, within the data.
std::pair<std::int64_t, std::int64_t> DataRange(const WaveLayout& layout, std::int64_t byteOffset,
                                                std::int64_t byteCount) {
    std::int64_t offset = std::max<std::int64_t>(0, byteOffset);
    // Example: with 4-byte frames, byteOffset 10 becomes 8. A negative offset becomes 0, and the
    // min below caps it at dataBytes, so count is never negative.
    offset -= offset % layout.FrameBytes();
    offset = std::min(offset, layout.dataBytes);
    std::int64_t count = layout.dataBytes - offset;
    // A negative byteCount takes everything from offset to the data's end. A byteCount of 0 reads
    // no samples, which is how callers load only the header.
    if (byteCount >= 0)
        count = std::min(count, byteCount);
    return {offset, count};
}
} // namespace

std::optional<WaveBuffer> WaveBuffer::Load(const std::string& path, std::int64_t byteOffset,
                                           std::int64_t byteCount) {
    std::ifstream in(QFile::encodeName(NativePath(path)).toStdString(), std::ios::binary);
    if (!in)
        return std::nullopt;
    const auto layout = ReadWaveLayout(in);
    // Headers longer than kMaxHeaderBytes are refused, so the whole header always fits in header_.
    if (!layout || layout->dataOffset > kMaxHeaderBytes)
        return std::nullopt;
    WaveBuffer wave;
    wave.layout_ = *layout;
    auto header = ReadRange(in, 0, layout->dataOffset);
    if (!header)
        return std::nullopt;
    wave.header_ = std::move(*header);
    const auto [offset, count] = DataRange(*layout, byteOffset, byteCount);
    auto samples = ReadRange(in, layout->dataOffset + offset, count);
    if (!samples)
        return std::nullopt;
    wave.samples_ = std::move(*samples);
    // After a partial read the layout describes only the samples held, so Frames and later writes
    // measure this buffer and not the file.
    wave.layout_.dataBytes = wave.DataBytes();
    return wave;
}

std::optional<WaveBuffer> WaveBuffer::FromBytes(std::string_view bytes, std::int64_t byteOffset,
                                                std::int64_t byteCount) {
    const auto layout = ParseWaveLayout(bytes);
    if (!layout || layout->dataOffset > kMaxHeaderBytes)
        return std::nullopt;
    WaveBuffer wave;
    wave.layout_ = *layout;
    wave.header_ = std::string(bytes.substr(0, static_cast<std::size_t>(layout->dataOffset)));
    const auto [offset, count] = DataRange(*layout, byteOffset, byteCount);
    wave.samples_ = std::string(bytes.substr(static_cast<std::size_t>(layout->dataOffset + offset),
                                             static_cast<std::size_t>(count)));
    wave.layout_.dataBytes = wave.DataBytes();
    return wave;
}

WaveBuffer WaveBuffer::Create(int rate, bool stereo) {
    WaveBuffer wave;
    wave.header_ = NewWaveHeader(rate, stereo);
    // The fresh header is parsed so layout_ is filled the same way as for a loaded file.
    wave.layout_ = *ParseWaveLayout(wave.header_);
    return wave;
}

WaveBuffer WaveBuffer::HeaderOnly() const {
    WaveBuffer wave;
    wave.header_ = header_;
    wave.layout_ = layout_;
    wave.layout_.dataBytes = 0;
    // For 4-bit adaptive PCM the fact sample count is zeroed to match the empty data. The size
    // test skips headers too short to hold that field.
    if (layout_.format.formatTag == 2 && header_.size() > kFactCountAt + 4)
        WriteLE32(wave.header_, kFactCountAt, 0);
    return wave;
}

std::int64_t WaveBuffer::Frames() const {
    WaveLayout l = layout_;
    l.dataBytes = DataBytes();
    return l.Frames();
}

void WaveBuffer::Write(std::int64_t offset, std::string_view bytes) {
    // Whole frames only; rounding to 4 bytes would drop the last frame of an odd mono file.
    const std::size_t unit =
        layout_.format.formatTag == 2 ? 512 : static_cast<std::size_t>(layout_.FrameBytes());
    // Example: stereo 16-bit has 4-byte frames, so 10 bytes in gives count 8 and the last 2 bytes
    // are dropped.
    const std::size_t count = bytes.size() - bytes.size() % unit;
    // An offset inside the data overwrites in place; samples_ grows only when the write runs past
    // its end.
    if (offset < 0 || offset > DataBytes())
        offset = DataBytes();
    const auto at = static_cast<std::size_t>(offset);
    if (at + count > samples_.size())
        samples_.resize(at + count);
    std::copy_n(bytes.data(), count, samples_.begin() + static_cast<std::ptrdiff_t>(at));
    layout_.dataBytes = DataBytes();
    if (layout_.format.formatTag == 2 && header_.size() > kFactCountAt + 4)
        WriteLE32(header_, kFactCountAt, static_cast<std::uint32_t>(samples_.size()));
}

std::string WaveBuffer::FileBytes() const {
    std::string file = header_;
    // header_ ends with the data chunk's size field, so its last 4 bytes get the unpadded sample
    // byte count.
    WriteLE32(file, file.size() - 4, static_cast<std::uint32_t>(samples_.size()));
    file += samples_;
    if (samples_.size() % 2 != 0)
        file += '\0'; // RIFF pads chunks to even sizes
    // The RIFF size at byte 4 counts everything after its own 8 bytes, pad byte included. Example:
    // a 44-byte header and 101 sample bytes give a 146-byte file and a RIFF size of 138.
    WriteLE32(file, 4, static_cast<std::uint32_t>(file.size() - 8));
    return file;
}

bool WaveBuffer::Save(const std::string& path) const {
    // The whole file is built in memory first and handed over in one call.
    return WriteFileAtomic(path, FileBytes());
}
