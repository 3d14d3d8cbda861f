// libFuzzer target: the RIFF reader and what reads the samples it finds.
#include "speech/WaveBuffer.h"
#include "speech/WaveFile.h"
#include "speech/WavePauses.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto layout = ParseWaveLayout(bytes);
    if (!layout)
        return 0;
    if (auto wave = WaveBuffer::FromBytes(bytes)) {
        (void)SoundOnset(*wave);
        std::int64_t minimum = 20;
        (void)FindPause(*wave, 100, minimum, 0.1);
        const std::string file = wave->FileBytes();
        if (!ParseWaveLayout(file))
            __builtin_trap(); // what we write must read back
        wave->Write(-1, bytes.substr(0, 64));
    }
    (void)WaveBuffer::FromBytes(bytes, static_cast<std::int64_t>(size / 3),
                                static_cast<std::int64_t>(size / 5));
    return 0;
}
