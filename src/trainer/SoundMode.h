#pragma once
// What the trainer sounds while a child types: speech, key tones or nothing. Line 1 of the
// options file holds its number; F5 steps towards silence, F4 turns speech on.
enum class SoundMode {
    Speech = 0,
    Tones = 1,
    Silent = 2,
};

constexpr SoundMode QuieterSoundMode(SoundMode m) {
    return m >= SoundMode::Silent ? SoundMode::Silent
                                  : static_cast<SoundMode>(static_cast<int>(m) + 1);
}
