#include "SpeechState.h"

// Created on first call, and every caller shares this one instance.
SpeechState& Speech() {
    static SpeechState state;
    return state;
}
