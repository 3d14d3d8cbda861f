#include "AudioOutput.h"

#include "WaveBuffer.h"
#include "common/FileLayer.h"

#include <QMetaObject>
#include <QPointer>
#include <SDL.h>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

struct AudioOutput::Voice {
    std::string pcm;
    SDL_AudioSpec format{};
    int frameBytes = 1;
    std::uint8_t silence = 0;
    SDL_AudioDeviceID device = 0;

    // Shared with SDL's audio thread; changed only while the device is locked.
    std::int64_t position = 0; // frames handed to the device
    std::int64_t to = 0;
    bool playing = false;
    bool draining = false; // the end is in the device's buffer; the next call means it was played
    std::function<void()> onDone;

    std::atomic<std::int64_t> firstSample{0}; // steady clock ticks, 0 = none yet
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    std::int64_t Frames() const { return static_cast<std::int64_t>(pcm.size()) / frameBytes; }
};

namespace {

void Fill(void* userdata, Uint8* stream, int length) {
    auto* v = static_cast<AudioOutput::Voice*>(userdata);
    int filled = 0;
    if (v->playing) {
        if (v->draining) {
            v->playing = false;
            v->draining = false;
            {
                std::lock_guard lock(v->mutex);
                v->done = true;
            }
            v->finished.notify_all();
            if (v->onDone)
                v->onDone();
        } else {
            const std::int64_t frames = std::max<std::int64_t>(
                0, std::min<std::int64_t>(length / v->frameBytes, v->to - v->position));
            if (frames > 0) {
                filled = static_cast<int>(frames * v->frameBytes);
                std::memcpy(stream, v->pcm.data() + v->position * v->frameBytes, filled);
                v->position += frames;
                std::int64_t none = 0;
                v->firstSample.compare_exchange_strong(
                    none, std::chrono::steady_clock::now().time_since_epoch().count());
            }
            if (v->position >= v->to)
                v->draining = true;
        }
    }
    std::memset(stream + filled, v->silence, static_cast<std::size_t>(length - filled));
}

// PCM as our reader sees it; anything else (ADPCM and the like) through SDL's own decoder.
std::unique_ptr<AudioOutput::Voice> Decode(const std::string& path) {
    auto voice = std::make_unique<AudioOutput::Voice>();
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return nullptr;
    const auto wave = WaveBuffer::FromBytes(*bytes);
    if (wave && wave->Format().formatTag == 1 && wave->Format().bitsPerSample != 4) {
        voice->pcm = wave->Samples();
        voice->format.freq = wave->Format().sampleRate;
        voice->format.format = wave->Format().bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        voice->format.channels = static_cast<Uint8>(wave->Format().channels);
    } else {
        SDL_AudioSpec decoded{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &decoded, &buffer, &length))
            return nullptr;
        voice->pcm.assign(reinterpret_cast<const char*>(buffer), length);
        SDL_FreeWAV(buffer);
        voice->format.freq = decoded.freq;
        voice->format.format = decoded.format;
        voice->format.channels = decoded.channels;
    }
    voice->frameBytes = std::max(1, SDL_AUDIO_BITSIZE(voice->format.format) / 8 *
                                        static_cast<int>(voice->format.channels));
    voice->pcm.resize(voice->pcm.size() - voice->pcm.size() % voice->frameBytes);
    return voice;
}

} // namespace

AudioOutput& AudioOutput::Instance() {
    static AudioOutput output;
    return output;
}

AudioOutput::~AudioOutput() {
    CloseAll();
}

bool AudioOutput::EnsureDriver() {
    if (initialised_)
        return true;
    // SDL would catch SIGINT and SIGTERM into an event queue nobody reads: the program and the
    // tools handle them themselves.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        initialised_ = true;
        return true;
    }
    // No real driver at all: the silent one keeps the timing of every caller.
    if (SDL_AudioInit("dummy") == 0) {
        initialised_ = dummy_ = true;
        return true;
    }
    return false;
}

AudioOutput::DeviceId AudioOutput::OpenVoice(std::unique_ptr<Voice> voice) {
    SDL_AudioSpec want = voice->format;
    want.samples = 512;
    want.callback = Fill;
    want.userdata = voice.get();
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0 && !dummy_ && voices_.empty()) {
        // A driver that loads but cannot open a device (no server, no card): go silent.
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") == 0) {
            dummy_ = true;
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
    }
    if (device == 0)
        return 0;
    voice->device = device;
    voice->silence = have.silence;
    voices_[device] = std::move(voice);
    SDL_PauseAudioDevice(device, 0);
    return device;
}

AudioOutput::DeviceId AudioOutput::Open(const std::string& path) {
    if (!EnsureDriver())
        return 0;
    auto voice = Decode(path);
    if (!voice || voice->format.freq <= 0 || voice->format.channels == 0)
        return 0;
    return OpenVoice(std::move(voice));
}

bool AudioOutput::Play(DeviceId id, std::int64_t to, QObject* context, Done done, bool wait) {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return false;
    Voice& v = *it->second;
    QPointer<QObject> target(context);
    SDL_LockAudioDevice(v.device);
    v.to = to < 0 ? v.Frames() : std::min(to, v.Frames());
    v.playing = true;
    v.draining = false;
    v.onDone = [target, done = std::move(done), id] {
        if (target && done)
            QMetaObject::invokeMethod(
                target, [target, done, id] { done(id); }, Qt::QueuedConnection);
    };
    {
        std::lock_guard lock(v.mutex);
        v.done = false;
    }
    const std::int64_t remaining = std::max<std::int64_t>(0, v.to - v.position);
    SDL_UnlockAudioDevice(v.device);
    if (wait) {
        // The device's own pace plus a margin: a driver that stalls must not hang the program.
        const auto limit = std::chrono::milliseconds(remaining * 1000 / v.format.freq + 2000);
        std::unique_lock lock(v.mutex);
        v.finished.wait_for(lock, limit, [&v] { return v.done; });
    }
    return true;
}

bool AudioOutput::Close(DeviceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return false;
    SDL_CloseAudioDevice(it->second->device); // waits for a running callback
    voices_.erase(it);
    return true;
}

void AudioOutput::CloseAll() {
    while (!voices_.empty())
        Close(voices_.begin()->first);
}

bool AudioOutput::IsOpen(DeviceId id) const {
    return voices_.count(id) != 0;
}

std::int64_t AudioOutput::Position(DeviceId id) const {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return -1;
    SDL_LockAudioDevice(it->second->device);
    const std::int64_t position = it->second->position;
    SDL_UnlockAudioDevice(it->second->device);
    return position;
}

std::int64_t AudioOutput::Frames(DeviceId id) const {
    const auto it = voices_.find(id);
    return it == voices_.end() ? -1 : it->second->Frames();
}

std::optional<std::chrono::steady_clock::time_point>
AudioOutput::FirstSampleTime(DeviceId id) const {
    const auto it = voices_.find(id);
    if (it == voices_.end() || it->second->firstSample == 0)
        return std::nullopt;
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(it->second->firstSample.load()));
}

std::string AudioOutput::DriverName() const {
    const char* name = initialised_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}
