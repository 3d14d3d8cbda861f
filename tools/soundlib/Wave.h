#pragma once
// 16-bit mono PCM sound in memory, read from and written as a canonical 44-byte-header WAV file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Wave {
  public:
    Wave() = default;
    explicit Wave(int rate) : rate_(rate) {}
    Wave(int rate, std::vector<std::int16_t> samples) : rate_(rate), samples_(std::move(samples)) {}

    // Accepts RIFF/WAVE with a PCM "fmt " chunk of 16 bits and one channel. A data chunk whose
    // size runs beyond the file (as written by a streaming encoder) is cut to the bytes present.
    static std::optional<Wave> Parse(std::string_view bytes, std::string* error);
    std::string Serialize() const;

    int rate() const { return rate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    double seconds() const { return rate_ > 0 ? double(samples_.size()) / rate_ : 0.0; }
    int FramesForMs(int ms) const { return static_cast<int>(std::int64_t(rate_) * ms / 1000); }

    // Cuts the quiet lead-in and tail (samples at or below threshold) down to leadMs and tailMs,
    // fading both ends so that the cut does not click. A sound with nothing above the threshold
    // stays as it is.
    void TrimSilence(int threshold, int leadMs, int tailMs);
    // Scales so that the loudest sample reaches peak.
    void Normalize(int peak);
    // Lengthens a held sound (a vowel, m, n, l, f, s) to about ms by repeating its steady middle;
    // its start and end stay as they are. Voiced sound repeats whole periods, so the pitch stays;
    // noise is filled with pieces from random places of it, so it does not buzz. Longer sounds
    // and sounds without a steady part stay as they are.
    void Hold(int ms);
    void Append(const Wave& other);
    void AppendSilence(int ms);

  private:
    int rate_ = 22050;
    std::vector<std::int16_t> samples_;
};
