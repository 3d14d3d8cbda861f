#pragma once
// The main window's handling of play notices while a joined text is spoken: each notice plays
// the next piece and reports the characters of the piece just spoken (Speech().pieceSpoken), so
// the exercise can mark the word; after the last piece all sound is stopped.
#include "SoundNotice.h"

class twav6;

class SoundSequence : public SoundNoticeTarget {
  public:
    explicit SoundSequence(twav6& sounds) : sounds_(sounds) {}

    // The piece counter; SpeakText sets it to 0 before playing.
    int& Piece() { return piece_; }
    void SoundNotice(int code, SoundDevice device) override;

  private:
    twav6& sounds_;
    int piece_ = 0;
};
