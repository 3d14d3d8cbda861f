#pragma once
// The main window's handling of play notices while a joined text is spoken: each notice plays
// the next piece and reports the characters of the piece just spoken, so the exercise can mark
// the word; after the last piece all sound is stopped.
#include "SoundNotice.h"

#include <functional>

class twav6;

class SoundSequence : public SoundNoticeTarget {
  public:
    explicit SoundSequence(twav6& sounds) : sounds_(sounds) {}

    // The piece counter; SpeakText sets it to 0 before playing.
    int& Piece() { return piece_; }
    void SoundNotice(int code, SoundDevice device) override;

    // Called with the characters of the piece just spoken, as positions in the whole text
    // (SpokenParts' first entry): 1-based first and one past the last.
    static std::function<void(int first, int afterLast)>& PieceSpokenHook();

  private:
    twav6& sounds_;
    int piece_ = 0;
};
