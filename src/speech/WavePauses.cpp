/*
 * Finds pauses in 16-bit PCM recordings by comparing first-channel samples, and turns them into a
 * sound onset and into join list lines. ScanForPause does the shared work. FindPause asks it for a
 * quiet run of a given length, and SoundOnset runs it from frame 0 with a tight threshold to step
 * over leading silence. SplitAtPauses starts at the onset and keeps searching 100 frames further
 * on for the next pause, trying looser thresholds in turn. It records where each piece starts, and
 * its last line runs to the recording's final frame.
 */
#include "WavePauses.h"

#include "JoinList.h"

#include <cmath>
#include <cstdlib>

namespace {

class Samples {
  public:
    explicit Samples(const WaveBuffer& wave)
        : bytes_(wave.Samples()), frameBytes_(wave.Layout().FrameBytes()), frames_(wave.Frames()) {}
    std::int64_t Frames() const { return frames_; }
    // Frames outside the data read as 0, so the scan can look one frame past its limit without a
    // bounds check.
    int At(std::int64_t frame) const {
        if (frame < 0 || frame >= frames_)
            return 0;
        const auto at = static_cast<std::size_t>(frame * frameBytes_);
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes_[at]) |
                                         (static_cast<std::uint8_t>(bytes_[at + 1]) << 8));
    }

  private:
    const std::string& bytes_;
    std::int64_t frameBytes_;
    std::int64_t frames_;
};

bool Is16Bit(const WaveBuffer& wave) {
    return wave.Format().bitsPerSample == 16 && wave.Format().formatTag <= 1;
}

// The common scan; onsetRule: a run ended by loud frames first moves on by half its length.
std::int64_t ScanForPause(const WaveBuffer& wave, std::int64_t from, std::int64_t& minimum,
                          double thresholdPercent, bool onsetRule) {
    if (!Is16Bit(wave))
        return from;
    const Samples s(wave);
    // The threshold is a share of the full 16-bit span. Example: 0.2 percent is about 131.
    const double threshold = 65536.0 * thresholdPercent / 100.0;
    // minimum arrives in milliseconds and becomes a run length in frames. Example: 20 ms at 22050
    // Hz is 441 frames.
    std::int64_t run =
        std::llround(static_cast<double>(minimum) * wave.Format().sampleRate / 1000.0);
    std::int64_t limit = s.Frames() - run;
    // A recording no longer than the run is searched to its end, with no minimum length.
    if (s.Frames() <= run) {
        limit = s.Frames();
        run = 0;
    }
    std::int64_t pos = std::max<std::int64_t>(0, from);
    double sum = 0;
    while (pos < limit) {
        const int ref = s.At(pos);
        // sum adds neighbour differences and is reset only at some steps, so several small
        // differences in a row can together exceed the threshold and keep a run from starting.
        sum += std::abs(ref - s.At(pos + 1));
        std::int64_t quiet = 0;
        bool endedLoud = false;
        if (sum < threshold) {
            int loud = 0;
            // From pos + 2 each frame is compared with the reference frame, not its neighbour.
            // Once the run is longer than required, a second loud frame ends it; before that, a
            // third.
            for (std::int64_t f = pos + 2; f <= limit && f < s.Frames(); ++f) {
                ++quiet;
                if (std::abs(s.At(f) - ref) > threshold) {
                    ++loud;
                    if (loud > (quiet > run ? 1 : 2)) {
                        endedLoud = true;
                        break;
                    }
                }
            }
            // For the onset, a run that ended on loud frames moves pos forward by half its length.
            if (onsetRule && endedLoud)
                pos += quiet / 2;
            if (quiet > run) {
                // The length found, in frames, goes back through minimum and replaces the
                // millisecond value passed in.
                minimum = quiet;
                return pos;
            }
        }
        // A run that fails is skipped as a whole, so the scan continues after the frames just
        // examined.
        pos += quiet + 1;
        if (pos % 3 == 0)
            sum = 0;
    }
    return from;
}

} // namespace

std::int64_t FindPause(const WaveBuffer& wave, std::int64_t from, std::int64_t& minimumMs,
                       double thresholdPercent) {
    return ScanForPause(wave, from, minimumMs, thresholdPercent, false);
}

std::int64_t SoundOnset(const WaveBuffer& wave) {
    if (!Is16Bit(wave))
        return 0;
    std::int64_t length = 10;
    const std::int64_t a = ScanForPause(wave, 0, length, 0.2, true);
    // If the first quiet run lies beyond frame 100, the recording is taken to start with sound.
    if (a > 100)
        return 0;
    // The onset is the end of the quiet run less a small margin. Example: a 250-frame run at 10
    // gives 10 + 250 - 25 = 235.
    return a + length - ((length / 10) % 100);
}

std::int64_t SoundOnset(const std::string& path) {
    const auto wave = WaveBuffer::Load(path);
    return wave ? SoundOnset(*wave) : 0;
}

TextList SplitAtPauses(const std::string& path, int maximum) {
    TextList lines;
    const auto wave = WaveBuffer::Load(path);
    if (!wave)
        return lines;
    const std::string quoted = QuoteIfNeeded(path);
    const std::int64_t total = wave->Frames();
    std::int64_t position = SoundOnset(*wave);
    std::int64_t pieceStart = position;
    int pieces = 0;
    while (true) {
        pieceStart = position;
        // With a maximum set, the loop stops after maximum - 1 cuts, and the last piece takes the
        // rest.
        if (maximum > 0 && pieces + 1 >= maximum)
            break;
        const std::int64_t from = position + 100;
        std::int64_t length = 20;
        std::int64_t pause = from;
        // Thresholds are tried tightest first, so a looser one is used only when no clearer pause
        // exists. length is reset each time because FindPause overwrites it with frames.
        for (double threshold : {0.1, 0.2, 0.4}) {
            length = 20;
            pause = FindPause(*wave, from, length, threshold);
            if (pause != from)
                break;
        }
        if (pause == from)
            break;
        // Each pause found closes the previous line, using this piece's start as its end, and then
        // opens a new line.
        if (!lines.empty())
            lines.back().append(",").append(std::to_string(pieceStart));
        lines.push_back(quoted + ',' + std::to_string(pieceStart));
        // The next piece starts after the pause, at its length rounded down to even. Example: 441
        // frames move the position by 440.
        position = pause + 2 * (length / 2);
        ++pieces;
        if (position > total)
            break;
    }
    if (!lines.empty())
        lines.back().append(",").append(std::to_string(pieceStart));
    lines.push_back(quoted + ',' + std::to_string(pieceStart) + ',' + std::to_string(total));
    return lines;
}
