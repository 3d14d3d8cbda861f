/*
 * Adds the coverage check, the playing of single files and numbered temp names to the sound
 * component.
 */
#include "TWAV.h"

#include "common/FileLayer.h"

TWAV::TWAV(QObject* owner) : SoundComponent(owner) {}

std::optional<TextList> TWAV::ListSounds(const SoundRequest& request) {
    SoundRequest check = request;
    check.keepBlanks = false;
    // Always runs without keepBlanks. A text that normalises with two blanks counts 3 words, so at
    // most 4 recordings are accepted.
    const auto outcome = RunSoundLookup(check, LookupVariant::Coverage, folderCache_);
    if (!outcome.complete || static_cast<int>(outcome.files.size()) > outcome.words + 1)
        return std::nullopt;
    return outcome.files;
}

bool TWAV::PlayFile(SoundNoticeTarget* window, const std::string& path, bool setBusy) {
    LastDevice = OpenAndPlay(window, path, -1, false);
    // A device of 0 means the file did not play, and Busy is then left untouched.
    if (LastDevice == 0)
        return false;
    if (setBusy)
        Busy = true;
    return true;
}

std::string TWAV::TempFileName(int n) const {
    // The first free number, without upper limit.
    for (long long k = n;; ++k) {
        const std::string name = TempFolder + "_new_" + std::to_string(k) + ".wav1";
        if (!FileExistsSafe(name))
            return name;
    }
}
