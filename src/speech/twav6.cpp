/*
 * Plays sound files through the AudioOutput singleton and tracks playing and waiting files in
 * PlayQueue, whose entries read name=path. The name is a device number for a file that is playing,
 * W for a file waiting, and Z for a file waiting to be played with wait set. PlayQueued either
 * adds the file to a non-empty queue or opens and starts it. The end of each play arrives at
 * DeliverNotice, which, when there is no window, calls CloseAndContinue. That closes the device,
 * removes its entry and any temp file listed in TempFiles, then starts the first W entry before
 * any Z entry.
 */
#include "twav6.h"

#include "AudioOutput.h"
#include "SpeechState.h"
#include "common/FileLayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>
#include <algorithm>
#include <cstdio>

namespace {

// The text before '=', or the whole entry when there is none.
std::string EntryName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// The text after '=', or empty when there is none.
std::string EntryValue(const std::string& entry) {
    const auto at = entry.find('=');
    return at == std::string::npos ? std::string() : entry.substr(at + 1);
}

} // namespace

twav6::twav6(QObject* owner) : SoundComponent(owner) {}

std::string twav6::FindSounds(const SoundRequest& request) {
    const auto outcome = RunSoundLookup(request, LookupVariant::Speak, folderCache_);
    return FinishLookup(request, LookupVariant::Speak, outcome);
}

bool twav6::PlayFile(SoundNoticeTarget* window, const std::string& path, bool useDevice,
                     std::int64_t to) {
    // Without a device the file goes to StartLoose, and success is judged by looseDevice_ becoming
    // non-zero.
    if (!useDevice) {
        StartLoose(path);
        return looseDevice_ != 0;
    }
    LastDevice = OpenAndPlay(window, path, to, false);
    if (LastDevice == 0)
        return false;
    // Busy is set only once a device was opened.
    Busy = true;
    return true;
}

bool twav6::PlayQueued(SoundNoticeTarget* window, const std::string& path, QueueOptions options) {
    const auto [enqueue, clearWaiting, allowDuplicate, deleteTemp, wait] = options;
    // With entries already queued and enqueue set, the file only joins the queue. The answer is
    // false even then, because nothing started now.
    if (!PlayQueue.empty() && enqueue) {
        if (!FileExistsSafe(path))
            return false;
        if (clearWaiting) {
            // Walks backwards so erasing an entry does not shift those still to visit. Only W
            // entries are cleared. A waiting temp file stays queued unless deleteTemp is set; then
            // its entry is dropped, and its TempFiles record goes only when the file was removed.
            for (auto i = PlayQueue.size(); i-- > 0;) {
                const std::string name = EntryName(PlayQueue[i]);
                if (name != "W")
                    continue;
                const std::string file = EntryValue(PlayQueue[i]);
                const auto temp = std::find(TempFiles.begin(), TempFiles.end(), file);
                if (temp != TempFiles.end()) {
                    if (!deleteTemp)
                        continue;
                    if (QFile::remove(NativePath(file)))
                        TempFiles.erase(temp);
                }
                PlayQueue.erase(PlayQueue.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // The duplicate test compares paths of all entries, playing ones included.
        if (!allowDuplicate)
            for (const std::string& entry : PlayQueue)
                if (EntryValue(entry) == path)
                    return false;
        PlayQueue.push_back((wait ? "Z=" : "W=") + path);
        return false;
    }
    if (!FileExistsSafe(path))
        return false;
    auto& output = AudioOutput::Instance();
    const SoundDevice device = output.Open(path);
    if (device == 0) {
        // Reported like the end of a play, so whoever waits for it goes on.
        QMetaObject::invokeMethod(
            this, [this, window] { DeliverNotice(window, SoundNoticeCode::Failure, kNoDevice); },
            Qt::QueuedConnection);
        return false;
    }
    // The entry is keyed by the device number so CloseAndContinue can find it when the play ends.
    PlayQueue.push_back(std::to_string(device) + "=" + path);
    const bool started = output.Play(
        device, -1, this,
        [this, window](SoundDevice id) { DeliverNotice(window, SoundNoticeCode::Successful, id); },
        wait);
    // A failed start is closed like a finished play, so the next waiting entry is tried at once.
    if (!started) {
        CloseAndContinue(device);
        return false;
    }
    return true;
}

bool twav6::PlayTo(SoundDevice device, SoundNoticeTarget* window, std::int64_t position) {
    // Plays an open device from position; its end is reported as for queued plays.
    return AudioOutput::Instance().Play(
        device, position, this,
        [this, window](SoundDevice id) { DeliverNotice(window, SoundNoticeCode::Successful, id); },
        false);
}

bool twav6::CloseDevice(SoundDevice& device) {
    if (device == 0)
        return true;
    const bool closed = AudioOutput::Instance().Close(device);
    // device is a reference and is set to 0, so the caller's handle is not closed twice.
    // LastDevice is cleared only when it named this device.
    if (LastDevice == device)
        LastDevice = 0;
    device = 0;
    if (Speech().processPending)
        Speech().processPending();
    else
        QCoreApplication::processEvents();
    return closed;
}

int twav6::CloseAndContinue(SoundDevice device) {
    const bool closed = AudioOutput::Instance().Close(device);
    const std::string key = std::to_string(device);
    const auto entry = std::find_if(PlayQueue.begin(), PlayQueue.end(),
                                    [&](const std::string& e) { return EntryName(e) == key; });
    // A device with no queue entry returns 0 here, before any message or temp cleanup.
    if (entry == PlayQueue.end())
        return 0;
    const std::string path = EntryValue(*entry);
    if (!closed) {
        const std::string message = "Fehler beim Schlie\xDF"
                                    "en von " +
                                    path;
        if (Speech().showMessage)
            Speech().showMessage(message);
        else
            std::fprintf(stderr, "%s\n", message.c_str());
    }
    if (const auto temp = std::find(TempFiles.begin(), TempFiles.end(), path);
        temp != TempFiles.end() && QFile::remove(NativePath(path)))
        TempFiles.erase(temp);
    PlayQueue.erase(entry);
    // left is counted after this entry is removed but before a waiting file starts, so it includes
    // the waiting entries.
    const int left = static_cast<int>(PlayQueue.size());
    auto waiting = [this](const char* kind) {
        return std::find_if(PlayQueue.begin(), PlayQueue.end(),
                            [kind](const std::string& e) { return EntryName(e) == kind; });
    };
    // The first W entry starts before any Z entry, and Z entries start with wait set. A null
    // window sends the ends of these plays back here through DeliverNotice.
    if (const auto w = waiting("W"); w != PlayQueue.end()) {
        const std::string next = EntryValue(*w);
        PlayQueue.erase(w);
        PlayQueued(nullptr, next, {});
    } else if (const auto z = waiting("Z"); z != PlayQueue.end()) {
        const std::string next = EntryValue(*z);
        PlayQueue.erase(z);
        PlayQueued(nullptr, next, {.wait = true});
    }
    return left;
}

void twav6::DeliverNotice(SoundNoticeTarget* window, int code, SoundDevice device) {
    // A window takes over the notice, and with it the closing. Without one the device is closed
    // here and NotifyDone follows.
    if (window) {
        window->SoundNotice(code, device);
        return;
    }
    // The application's message pump: close the device named and report the end.
    if (device != kNoDevice)
        CloseAndContinue(device);
    NotifyDone();
}
