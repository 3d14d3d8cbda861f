/*
 * Common ground of the sound components: a sorted search-path list built at construction, the join
 * of a list of recordings into one WAV file, and playback through the AudioOutput singleton. A
 * join parses each list line, finds its file, cuts or loads it in memory, adds overlaps, delays
 * and pauses, and saves the result under a numbered temp name that TempFiles records. FinishLookup
 * runs that join after a lookup with piece positions collected, then lines those positions up with
 * the spoken parts. StopAll and the destructor close every device and delete the recorded temp
 * files.
 */
#include "SoundComponent.h"

#include "AudioOutput.h"
#include "JoinList.h"
#include "SpeechState.h"
#include "WaveEdit.h"
#include "WavePauses.h"
#include "common/CharCase.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Compares upper-case copies; the constructor's lower_bound relies on SearchPaths being sorted by
// exactly this order.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return UpperText(a) < UpperText(b);
}

bool Contains(const TextList& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// True when the file is gone afterwards, either because it never existed or because removal
// worked; an empty path gives false, so callers may pass an empty join result without effect.
bool DeleteFileSafe(const std::string& path) {
    if (path.empty())
        return false;
    const QString native = NativePath(path);
    return !QFileInfo::exists(native) || QFile::remove(native);
}

} // namespace

// Entries come from the list file, the program folder and the sound roots, but the list stays
// sorted, so FindWithSearchPaths tries them in case-insensitive name order rather than in the
// order they were added.
SoundComponent::SoundComponent(QObject* owner) : QObject(owner) {
    // Sorted without regard to letter case, without duplicates.
    auto add = [this](const std::string& folder) {
        if (folder.empty())
            return;
        // The trailing backslash is added before comparing, so "X" and "X\" count as one folder.
        const std::string entry = WithTrailingBackslash(folder);
        const auto at =
            std::lower_bound(SearchPaths.begin(), SearchPaths.end(), entry, LessIgnoringCase);
        // Only the entry at the lower bound can equal the new one ignoring case, so checking it
        // alone is enough to drop duplicates.
        if (at == SearchPaths.end() || !SameTextIgnoringCase(*at, entry))
            SearchPaths.insert(at, entry);
    };
    for (const std::string& line : LoadTextList("intern\\suchpfad.txt"))
        add(line);
    add(ProgramFolder());
    for (const std::string& root : SoundRoots("Sounds\\"))
        add(root);
}

// Busy is cleared first; StopAll then closes every device before the temp files are deleted.
SoundComponent::~SoundComponent() {
    Busy = false;
    StopAll();
    StopLoose();
    for (auto it = TempFiles.rbegin(); it != TempFiles.rend(); ++it)
        DeleteFileSafe(*it);
}

// Tries in turn the folder kept from an earlier call, "tempwav" under WritablePath, and the
// configured fallback or else the user's generic cache location; TempUnavailable records whether
// all of them failed.
bool SoundComponent::EnsureTempFolder() {
    if (!TempFolder.empty() && FolderExists(TempFolder))
        return true;
    TempFolder.clear();
    const std::string beside = WritablePath("tempwav");
    if (FolderExists(beside) || CreateFolders(beside)) {
        TempFolder = beside + '\\';
        TempUnavailable = false;
        return true;
    }
    std::string fallback = Speech().fallbackTempFolder;
    if (fallback.empty())
        fallback =
            ToWindows1252(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) +
            "/zelvorin/tempwav";
    if (FolderExists(fallback) || CreateFolders(fallback)) {
        TempFolder = WithTrailingBackslash(fallback);
        TempUnavailable = false;
        return true;
    }
    TempUnavailable = true;
    return false;
}

// For n = 3 this gives the temp folder followed by "_new_3.wav"; it is virtual so a derived
// component can use its own names.
std::string SoundComponent::TempFileName(int n) const {
    return TempFolder + "_new_" + std::to_string(n) + ".wav";
}

// Takes the first of the numbers 0 to 999 whose file is free or can be deleted, so an earlier
// join's file may be overwritten; empty when no folder, no name or the join fails, and each name
// is recorded in TempFiles at most once.
std::string SoundComponent::JoinToTempFile(const TextList& list, int pause) {
    if (!EnsureTempFolder())
        return {};
    std::string name;
    for (int n = 0; n <= 999 && name.empty(); ++n) {
        const std::string candidate = TempFileName(n);
        if (!FileExistsSafe(candidate) || DeleteFileSafe(candidate))
            name = candidate;
    }
    if (name.empty() || !JoinSounds(name, list, CollectPositions, pause))
        return {};
    if (!Contains(TempFiles, name))
        TempFiles.push_back(name);
    return name;
}

// The path as given, resolved against the program, is tried before any search path.
std::string SoundComponent::FindWithSearchPaths(const std::string& path) const {
    if (FileExistsSafe(ResolveProgramPath(path)))
        return ResolveProgramPath(path);
    for (const std::string& folder : SearchPaths) {
        const std::string candidate = ResolveProgramPath(folder + path);
        if (FileExistsSafe(candidate))
            return candidate;
    }
    return {};
}

// Unparsable lines and lines whose file is not found are skipped silently. A negative delay
// overlaps the piece with what precedes it. With collect set, PiecePositions gets the frame count
// after each piece and its pause.
bool SoundComponent::JoinSounds(const std::string& output, const TextList& list, bool collect,
                                int pause) {
    if (FileExistsSafe(output) && !DeleteFileSafe(output))
        return false;
    if (collect)
        PiecePositions.clear();
    WaveOutput joined;
    std::int64_t currentPause = pause;
    bool first = true;
    for (const std::string& text : list) {
        const auto line = ParseJoinLine(text);
        if (!line)
            continue;
        const std::string path = FindWithSearchPaths(line->path);
        if (path.empty())
            continue;
        std::int64_t delay = line->delay;
        // The first piece has nothing before it to overlap, so a negative delay there becomes no
        // delay.
        if (first && delay < 0)
            delay = 0;
        first = false;
        // An end before the start means up to the end of the file, passed on as -1.
        std::int64_t end = line->end < line->start ? -1 : line->end;
        const int volume = line->volume * 10;
        // With no pause given, the first line that has a nonzero pause sets it for this and every
        // later piece.
        if (currentPause == 0)
            currentPause = line->pause;
        // Cut pieces are made in memory: nothing of them is left on disk after the join.
        std::optional<WaveBuffer> source;
        // Volume is scaled by ten, so 50 becomes 500 and goes through CutWaveData, while 100
        // (1000) or 0 loads the file unchanged unless start or end is set.
        if (line->start > 0 || end > 0 || (volume > 0 && volume != 1000))
            source = CutWaveData(path, volume, end == 0 ? -1 : end, line->start, collect);
        else
            source = WaveBuffer::Load(path);
        if (!source)
            continue;
        if (delay < 0) {
            AppendOverlappedTo(joined, *source, delay, collect);
        } else {
            if (delay > 0)
                AppendSilenceTo(joined, delay, collect);
            AppendWaveTo(joined, *source);
        }
        if (currentPause > 0)
            AppendSilenceTo(joined, currentPause, collect);
        if (collect)
            PiecePositions.push_back(static_cast<std::int32_t>(joined->Frames()));
    }
    // False when no piece was added or saving fails.
    return joined && joined->Save(output);
}

// keepBlanks is turned off on a copy, leaving the caller's request as it was.
std::string SoundComponent::FindSoundsPlain(const SoundRequest& request) {
    SoundRequest plain = request;
    plain.keepBlanks = false;
    auto outcome = RunSoundLookup(plain, LookupVariant::Plain, folderCache_);
    return FinishLookup(plain, LookupVariant::Plain, std::move(outcome));
}

// Forwards to the free function of the same name.
TextList SoundComponent::SplitAtPauses(const std::string& path, int maximum) const {
    return ::SplitAtPauses(path, maximum);
}

// Deletes the temp files newest first after every device is closed; always returns true.
bool SoundComponent::StopAll() {
    PlayQueue.clear();
    AudioOutput::Instance().CloseAll();
    looseDevice_ = 0;
    LastDevice = 0;
    for (auto it = TempFiles.rbegin(); it != TempFiles.rend(); ++it)
        DeleteFileSafe(*it);
    TempFiles.clear();
    Busy = false;
    return true;
}

// Returns 0 when the file cannot be opened or play does not start; in the second case the device
// is closed again so it is not left open.
SoundDevice SoundComponent::OpenAndPlay(SoundNoticeTarget* window, const std::string& path,
                                        std::int64_t to, bool wait) {
    auto& output = AudioOutput::Instance();
    const SoundDevice device = output.Open(path);
    if (device == 0)
        return 0;
    const bool started = output.Play(
        device, to, this,
        [this, window](SoundDevice id) { DeliverNotice(window, SoundNoticeCode::Successful, id); },
        wait);
    if (!started) {
        output.Close(device);
        return 0;
    }
    return device;
}

// With a window the notice goes to it and the device is not closed here; without one the device is
// closed and the component is marked not busy.
void SoundComponent::DeliverNotice(SoundNoticeTarget* window, int code, SoundDevice device) {
    if (window) {
        window->SoundNotice(code, device);
        return;
    }
    AudioOutput::Instance().Close(device);
    NotifyDone();
}

// Only one loose sound plays at a time: the previous one is stopped first.
void SoundComponent::StartLoose(const std::string& path) {
    StopLoose();
    auto& output = AudioOutput::Instance();
    const SoundDevice device = output.Open(path);
    if (device == 0)
        return;
    looseDevice_ = device;
    output.Play(
        device, -1, this,
        [this](SoundDevice id) {
            AudioOutput::Instance().Close(id);
            // Cleared only when still the same device, so a loose sound started in the meantime is
            // not forgotten.
            if (looseDevice_ == id)
                looseDevice_ = 0;
        },
        false);
}

void SoundComponent::StopLoose() {
    if (looseDevice_ != 0)
        AudioOutput::Instance().Close(looseDevice_);
    looseDevice_ = 0;
}

// Collecting positions is forced on for the join and restored at the end, so piece positions exist
// for the spoken-part matching below.
std::string SoundComponent::FinishLookup(const SoundRequest& request, LookupVariant variant,
                                         LookupOutcome outcome) {
    const bool saved = CollectPositions;
    CollectPositions = true;
    PiecePositions.clear();
    // Every variant except Speak with keepBlanks set is limited to at most words + 1 files: with 3
    // words, 4 files pass and 5 give no result.
    const bool limited = variant != LookupVariant::Speak || !request.keepBlanks;
    std::string result;
    const bool wasTouched = !outcome.spokenParts.empty();
    // SpokenParts is replaced only when the lookup produced parts; otherwise the earlier parts and
    // the matching below are left alone.
    if (wasTouched)
        SpokenParts = std::move(outcome.spokenParts);
    if (outcome.complete &&
        (!limited || static_cast<int>(outcome.files.size()) <= outcome.words + 1)) {
        if (request.returnList) {
            for (const std::string& f : outcome.files)
                result += f + "\r\n";
        } else {
            result = JoinToTempFile(outcome.files, request.pauseAfter);
        }
    }
    // One spoken part per joined piece; a capital's announcement forms one piece with its letter.
    if (SpokenParts && wasTouched) {
        if (!SpokenParts->empty())
            SpokenParts->PopBack();
        if (!SpokenParts->empty() && !PiecePositions.empty()) {
            // Going from the back keeps lower indices valid. A capital mark at part i removes the
            // end position of piece i - 1, so the announcement and its letter end at one position:
            // positions [100, 250, 400] with a mark at part 1 become [250, 400].
            if (SpokenParts->size() == PiecePositions.size()) {
                for (std::size_t i = SpokenParts->size() - 1; i >= 1; --i) {
                    if (SpokenParts->IsCapitalMark(i)) {
                        SpokenParts->Erase(i);
                        PiecePositions.erase(PiecePositions.begin() +
                                             static_cast<std::ptrdiff_t>(i - 1));
                    }
                }
            } else if (!request.returnList) {
                DeleteFileSafe(result);
                TempFiles.erase(std::remove(TempFiles.begin(), TempFiles.end(), result),
                                TempFiles.end());
                result.clear();
            }
        }
    }
    // No file means no pieces, so positions left from the join are cleared.
    if (result.empty() && !request.returnList)
        PiecePositions.clear();
    CollectPositions = saved;
    return result;
}
