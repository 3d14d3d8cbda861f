/*
 * Plays a joined text piece by piece: each notice starts the next piece at its stored position,
 * advances the counter and reports where the finished piece lies in the text. A failure or the end
 * of the last piece stops all sound.
 */
#include "SoundSequence.h"

#include "SpeechState.h"
#include "twav6.h"

void SoundSequence::SoundNotice(int code, SoundDevice device) {
    const int count = static_cast<int>(sounds_.PiecePositions.size());
    // After a failure or the last piece the counter is past count, so later notices do nothing.
    if (piece_ > count)
        return;
    if (code == SoundNoticeCode::Failure) {
        piece_ = count + 1;
        sounds_.StopAll();
        return;
    }
    const int spoken = piece_;
    const bool more = piece_ < count - 1;
    if (more)
        sounds_.PlayTo(device, this, sounds_.PiecePositions[static_cast<std::size_t>(piece_ + 1)]);
    ++piece_;
    if (!more)
        sounds_.StopAll();
    const auto& parts = sounds_.SpokenParts;
    const auto& report = Speech().pieceSpoken;
    // Each remainder's length fixes its place from the text's end: with a 10-character text,
    // remainders of 10 and 6 give (1, 5), which is characters 1 to 4.
    if (report && parts && spoken < static_cast<int>(parts->size())) {
        const int whole = static_cast<int>(parts->Length(0));
        const auto at = static_cast<std::size_t>(spoken);
        const int next = at + 1 < parts->size() ? static_cast<int>(parts->Length(at + 1)) : 0;
        report(whole - static_cast<int>(parts->Length(at)) + 1, whole - next + 1);
    }
}
