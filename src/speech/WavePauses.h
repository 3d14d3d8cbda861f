#pragma once
// Pauses in a recording: where speech starts and where a two-word recording can be cut.
// Positions are sample frames; "sample" is the first channel's 16-bit value of a frame.
#include "WaveBuffer.h"
#include "common/TextList.h"

#include <cstdint>
#include <string>

// The start of the first pause of at least minimumMs (in; its length in frames out) after from,
// at threshold percent of the full range; from itself when there is none or the data are not
// 16-bit.
std::int64_t FindPause(const WaveBuffer& wave, std::int64_t from, std::int64_t& minimumMs,
                       double thresholdPercent);
// Frame where the sound begins after a short silence at the start.
std::int64_t SoundOnset(const WaveBuffer& wave);
std::int64_t SoundOnset(const std::string& path);
// Join list lines (quoted path, start, end) of the pieces between pauses; maximum 0: no limit.
TextList SplitAtPauses(const std::string& path, int maximum);
