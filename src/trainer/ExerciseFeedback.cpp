/*
 * Turns the trainer's state and sound option into what the learner hears after each key: a tone,
 * speech of what comes next, or an error tone followed by the due character. SpeakExerciseText is
 * the one path to the speech engine, and it stores the text in unit.spokenText so that reported
 * positions can be matched against it. RecentPartIn reads back the parts the speech last reported,
 * so a replay after an error, or F3 and F4, repeats the piece just heard. Single characters go
 * through SpeakKeepingList, which puts that part list back afterwards.
 */
#include "ExerciseFeedback.h"

#include "TrainerOptions.h"
#include "TrainerState.h"
#include "common/Trim.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/SavedTextStyle.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "screen/Waits.h"
#include "speech/twav6.h"

#include <optional>

namespace {

const std::string KeyTone = "wavs\\tippton.wav";
const std::string ErrorTone = "wavs\\fehlerton.wav";

// The last recently played part that occurs in text, trimmed unless text starts with it.
std::optional<std::string> RecentPartIn(const std::string& text) {
    const twav6* sounds = MainSounds();
    if (!sounds || !sounds->SpokenParts)
        return std::nullopt;
    const auto& parts = *sounds->SpokenParts;
    // Walks from the newest part to the oldest and skips capital marks. Example: with the parts
    // "Der " and "Hund " and the text "Hund lief", "Hund " is found at 0 and returned as stored.
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (parts.IsCapitalMark(i))
            continue;
        const std::string part = parts[i];
        const auto at = part.empty() ? std::string::npos : text.find(part);
        if (at != std::string::npos)
            return at == 0 ? part : Trim(part);
    }
    return std::nullopt;
}

// A single character spoken without losing what F3 and KeyFeedback replay.
void SpeakKeepingList(unsigned char c) {
    twav6* sounds = MainSounds();
    // Speaking overwrites the part list. Without restoring it, the next replay would repeat this
    // single character instead of the part.
    std::optional<SpokenPartList> saved;
    if (sounds)
        saved = sounds->SpokenParts;
    SpeakExerciseText(std::string(1, static_cast<char>(c)));
    if (sounds)
        sounds->SpokenParts = saved;
}

bool IsSpokenPunctuation(unsigned char c) {
    return c == ' ' || std::string("!,.:;?").find(static_cast<char>(c)) != std::string::npos;
}

} // namespace

void SpeakExerciseText(const std::string& text) {
    auto& t = Trainer();
    t.unit.spokenText = text; // the speech reports its pieces as positions in it
    // Drills are spoken unspelled only in a single letter case. Every other kind is spelled.
    const bool spell = t.letterCaseMode == LetterCase::Mixed ||
                       t.letterCaseMode == LetterCase::BothShown || !IsDrill(t.exerciseKind);
    SpeakText(text, 0, t.exerciseFolderHint, t.speechSkipSet, spell, "wav");
}

void KeyFeedback(const grundschirm& screen, unsigned char typed) {
    const auto& t = Trainer();
    const auto& o = Options();
    if (IsDrill(t.exerciseKind))
        StopSound();
    if (o.soundMode == SoundMode::Tones) {
        PlayWavFile(KeyTone);
        return;
    }
    if (o.soundMode != SoundMode::Speech)
        return;
    // The typed character is still first in remainingText, so the rest starts one character later.
    const std::string rest = t.remainingText.size() > 1 ? t.remainingText.substr(1) : "";
    // A replay happens only when this character had an error, the text is hidden, and it has not
    // been heard again yet.
    const bool replay = t.record.charErrorFlag && t.textHidden && !t.heardAgain;
    if (t.exerciseKind == ExerciseKind::Finger) {
        if (!rest.empty())
            SpeakExerciseText(rest.substr(0, 1));
    } else if (t.exerciseKind == ExerciseKind::Sentences && replay) {
        if (const auto part = RecentPartIn(rest))
            SpeakExerciseText(*part);
    } else if (t.exerciseKind == ExerciseKind::Words && replay) {
        SpeakExerciseText(t.currentText);
    } else if (screen.savedSoundMode == SoundMode::Speech) {
        if (typed == ' ' && t.unit.typed > 8)
            StopSound();
        PlayWavFile(KeyTone);
    }
}

void ErrorFeedback(unsigned char expected) {
    const auto& t = Trainer();
    const auto& o = Options();
    if (t.dictationMode) {
        // The help line's font settings last only for this block and are restored when saved goes
        // out of scope.
        const SavedTextStyle saved;
        SetTextStyle(1, 0, 2);
        OutTextXY(180, 220, "F1 = Text ein- und ausblenden    F4 = Text h\xF6ren");
    }
    if (o.soundMode == SoundMode::Tones || t.dictationMode) {
        StopSound();
        // In dictation, a missed blank or punctuation mark is spoken so the learner hears which
        // mark was due. Other characters get the error tone.
        if (t.dictationMode && IsSpokenPunctuation(expected))
            SpeakKeepingList(expected);
        else
            PlayWavFile(ErrorTone);
    } else if (o.soundMode == SoundMode::Speech) {
        StopSound();
        PlayWavFile(ErrorTone);
        DelayByKey(1, 300);
        SpeakKeepingList(expected);
    }
}

void SpeakCurrentUnit(bool withWord) {
    const auto& t = Trainer();
    std::string text;
    if (t.exerciseKind == ExerciseKind::Finger) {
        text = t.remainingText.substr(0, 1);
    } else if (t.exerciseKind == ExerciseKind::Sentences) {
        // Sentences repeat the part last heard if it still lies in the remaining text, else all of
        // the remaining text.
        text = RecentPartIn(t.remainingText).value_or(t.remainingText);
    } else if (t.exerciseKind == ExerciseKind::Words) {
        text = t.currentText;
    } else if (Options().soundMode == SoundMode::Speech) {
        text = t.remainingText;
    }
    // F3 adds the next word, up to the first blank, unless it equals the text already chosen.
    if (withWord && IsWordsOrSentences(t.exerciseKind)) {
        const std::string next = t.remainingText.substr(0, t.remainingText.find(' '));
        if (!next.empty() && next != text)
            text += " " + next;
    }
    if (!text.empty())
        SpeakExerciseText(text);
}
