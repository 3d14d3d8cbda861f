#include "AudioOutput.h"

#include "SdlLibrary.h"
#include "WaveBuffer.h"
#include "common/FileLayer.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

struct AudioOutput::Voice {
    std::vector<std::int16_t> pcm; // converted: the device's rate, mono
    std::int64_t sourceFrames = 0;

    // Shared with SDL's audio thread; changed only while the device is locked.
    std::int64_t position = 0; // converted frames handed to the device
    std::int64_t to = 0;       // converted frames
    std::int64_t sourceTo = 0; // the same end in frames of the file
    bool playing = false;
    bool draining = false; // the end is in the device's buffer; the next call means it was played
    std::function<void()> onDone;

    std::uint64_t serial = 0;                 // which Play a done belongs to; main thread only
    std::atomic<std::int64_t> firstSample{0}; // steady clock ticks, 0 = none yet
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    std::int64_t Converted() const { return static_cast<std::int64_t>(pcm.size()); }
    std::int64_t ToConverted(std::int64_t frames) const {
        if (sourceFrames == 0)
            return 0;
        return std::min(Converted(), (frames * Converted() + sourceFrames - 1) / sourceFrames);
    }
    std::int64_t ToSource(std::int64_t frames) const {
        return Converted() == 0 ? 0 : frames * sourceFrames / Converted();
    }
};

namespace {

const SdlLibrary& Sdl() {
    return SdlLibrary::Get();
}

std::int64_t Now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// PCM as our reader sees it; anything else (ADPCM and the like) through SDL's own decoder; then
// into the device's format.
std::shared_ptr<AudioOutput::Voice> Decode(const std::string& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes)
        return nullptr;
    SDL_AudioFormat format = 0;
    int channels = 0;
    int rate = 0;
    std::string pcm;
    const auto wave = WaveBuffer::FromBytes(*bytes);
    if (wave && wave->Format().formatTag == 1 && wave->Format().bitsPerSample != 4) {
        pcm = wave->Samples();
        rate = wave->Format().sampleRate;
        format = wave->Format().bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        channels = wave->Format().channels;
    } else {
        SDL_AudioSpec decoded{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        SDL_RWops* rw = Sdl().SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (!rw || !Sdl().SDL_LoadWAV_RW(rw, 1, &decoded, &buffer, &length))
            return nullptr;
        pcm.assign(reinterpret_cast<const char*>(buffer), length);
        Sdl().SDL_FreeWAV(buffer);
        rate = decoded.freq;
        format = decoded.format;
        channels = decoded.channels;
    }
    if (rate <= 0 || channels <= 0 || pcm.size() > std::numeric_limits<int>::max() / 2)
        return nullptr;
    const int frameBytes = std::max(1, SDL_AUDIO_BITSIZE(format) / 8 * channels);
    auto voice = std::make_shared<AudioOutput::Voice>();
    voice->sourceFrames = static_cast<std::int64_t>(pcm.size()) / frameBytes;
    pcm.resize(static_cast<std::size_t>(voice->sourceFrames * frameBytes));
    if (format == AUDIO_S16SYS && channels == 1 && rate == AudioOutput::kRate) {
        voice->pcm.resize(pcm.size() / 2);
        std::memcpy(voice->pcm.data(), pcm.data(), pcm.size());
        return voice;
    }
    SDL_AudioStream* stream = Sdl().SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate,
                                                       AUDIO_S16SYS, 1, AudioOutput::kRate);
    if (!stream)
        return nullptr;
    // SDL's resampler keeps the last few hundred frames back even when flushed: silence after the
    // sound pushes them out, and the result is cut to the sound's own length.
    const std::string tail(static_cast<std::size_t>((4096 + rate / 4) * frameBytes),
                           format == AUDIO_U8 ? '\x80' : '\0');
    bool converted =
        (pcm.empty() ||
         Sdl().SDL_AudioStreamPut(stream, pcm.data(), static_cast<int>(pcm.size())) == 0) &&
        Sdl().SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 &&
        Sdl().SDL_AudioStreamFlush(stream) == 0;
    if (converted) {
        voice->pcm.resize(static_cast<std::size_t>(Sdl().SDL_AudioStreamAvailable(stream)) / 2);
        const int got = Sdl().SDL_AudioStreamGet(stream, voice->pcm.data(),
                                                 static_cast<int>(voice->pcm.size() * 2));
        converted = got >= 0;
        const std::int64_t length = (voice->sourceFrames * AudioOutput::kRate + rate / 2) / rate;
        voice->pcm.resize(
            static_cast<std::size_t>(std::min<std::int64_t>(length, std::max(0, got) / 2)));
    }
    Sdl().SDL_FreeAudioStream(stream);
    return converted ? voice : nullptr;
}

void Finish(AudioOutput::Voice& v) {
    v.playing = false;
    v.draining = false;
    {
        std::lock_guard lock(v.mutex);
        v.done = true;
    }
    v.finished.notify_all();
    if (v.onDone)
        v.onDone();
}

} // namespace

AudioOutput& AudioOutput::Instance() {
    static AudioOutput output;
    return output;
}

AudioOutput::~AudioOutput() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (deviceThread_.joinable())
        deviceThread_.join();
    if (libraryLoader_.joinable())
        libraryLoader_.join();
    if (device_ != 0)
        Sdl().SDL_CloseAudioDevice(device_);
    device_ = 0;
    voices_.clear();
}

void AudioOutput::LoadLibraryAhead() {
    if (!libraryLoader_.joinable())
        libraryLoader_ = std::thread([] { SdlLibrary::Get(); });
}

bool AudioOutput::SoundLibraryLoaded() {
    const SdlLibrary& sdl = Sdl();
    if (!sdl.Loaded() && !libraryFailureSaid_) {
        libraryFailureSaid_ = true;
        std::fprintf(stderr, "Tonausgabe: keine Tonausgabe möglich. %s\n",
                     sdl.Failure().toLocal8Bit().constData());
    }
    return sdl.Loaded();
}

bool AudioOutput::EnsureDriver() {
    if (initialised_)
        return true;
    if (!SoundLibraryLoaded())
        return false;
    // SDL would catch SIGINT and SIGTERM into an event queue nobody reads: the program and the
    // tools handle them themselves.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        initialised_ = true;
        return true;
    }
    // No real driver at all: the silent one keeps the timing of every caller.
    if (Sdl().SDL_AudioInit("dummy") == 0) {
        initialised_ = dummy_ = true;
        return true;
    }
    return false;
}

std::uint32_t AudioOutput::OpenSdlDevice() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = Mix;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device != 0)
        openedBy_ = std::this_thread::get_id();
    return device;
}

bool AudioOutput::EnsureDevice() {
    if (device_ != 0)
        return true;
    if (everOpened_) {
        // Open again after a quiet spell: the device thread does it, because a sound server
        // can take tens of milliseconds to answer and the caller is a key's tone.
        openWanted_ = true;
        wake_.notify_all();
        return true;
    }
    if (!EnsureDriver())
        return false;
    // The first open is the caller's, so "no sound at all" is its answer.
    std::uint32_t device = OpenSdlDevice();
    if (device == 0 && !dummy_) {
        // A driver that loads but cannot open a device (no server, no card): go silent.
        Sdl().SDL_AudioQuit();
        if (Sdl().SDL_AudioInit("dummy") == 0) {
            dummy_ = true;
            device = OpenSdlDevice();
        }
    }
    if (device == 0)
        return false;
    everOpened_ = true;
    Started(device);
    deviceThread_ = std::thread([this] { RunDevice(); });
    return true;
}

void AudioOutput::Started(std::uint32_t device) {
    device_ = device;
    lastActive_ = Now();
    Sdl().SDL_PauseAudioDevice(device, 0);
}

// The device thread: opens the device again when a sound wants it, shuts it after a quiet
// spell, and sleeps without a timeout in between. SDL's open and close both wait on the driver,
// which is why they happen here.
void AudioOutput::RunDevice() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (device_ == 0) {
            if (!openWanted_) {
                wake_.wait(lock);
                continue;
            }
            openWanted_ = false;
            // The voices are the main thread's alone while no device runs.
            lock.unlock();
            const std::uint32_t device = OpenSdlDevice();
            lock.lock();
            if (device != 0) {
                Started(device);
                continue;
            }
            // The device went away: what was to play ends now, so no caller waits for it.
            std::fprintf(stderr, "Tonausgabe: das Gerät lässt sich nicht wieder öffnen (%s)\n",
                         Sdl().SDL_GetError());
            for (auto& [id, voice] : voices_)
                if (voice->playing)
                    Finish(*voice);
            continue;
        }
        const auto deadline = std::chrono::steady_clock::time_point(
                                  std::chrono::steady_clock::duration(lastActive_.load())) +
                              kIdleClose;
        if (std::chrono::steady_clock::now() < deadline) {
            wake_.wait_until(lock, deadline);
            continue;
        }
        const std::uint32_t device = device_;
        Sdl().SDL_LockAudioDevice(device);
        const bool playing = std::any_of(voices_.begin(), voices_.end(),
                                         [](const auto& v) { return v.second->playing; });
        Sdl().SDL_UnlockAudioDevice(device);
        if (playing) {
            lastActive_ = Now();
            continue;
        }
        // Paused, the device no longer calls Mix, so the voices are ours alone from here.
        Sdl().SDL_PauseAudioDevice(device, 1);
        device_ = 0;
        lock.unlock();
        Sdl().SDL_CloseAudioDevice(device);
        lock.lock();
    }
}

void AudioOutput::Mix(void* self, std::uint8_t* stream, int length) {
    auto& output = *static_cast<AudioOutput*>(self);
    const std::size_t frames = static_cast<std::size_t>(length) / 2;
    auto& sum = output.mix_;
    sum.assign(frames, 0);
    bool any = false;
    for (auto& [id, voice] : output.voices_) {
        AudioOutput::Voice& v = *voice;
        if (!v.playing)
            continue;
        any = true;
        if (v.draining) {
            Finish(v);
            continue;
        }
        const std::int64_t n = std::max<std::int64_t>(
            0, std::min<std::int64_t>(static_cast<std::int64_t>(frames), v.to - v.position));
        const std::int16_t* from = v.pcm.data() + v.position;
        for (std::int64_t i = 0; i < n; ++i)
            sum[static_cast<std::size_t>(i)] += from[i];
        if (n > 0) {
            v.position += n;
            std::int64_t none = 0;
            v.firstSample.compare_exchange_strong(none, Now());
        }
        if (v.position >= v.to)
            v.draining = true;
    }
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
    if (any)
        output.lastActive_ = Now();
}

AudioOutput::DeviceId AudioOutput::Open(const std::string& path) {
    if (!SoundLibraryLoaded())
        return 0;
    auto voice = Decode(path);
    if (!voice)
        return 0;
    std::unique_lock lock(mutex_);
    // Opening here keeps the answer "no device" with the open, as callers expect.
    if (!EnsureDevice())
        return 0;
    DeviceId id = nextId_++;
    if (id == 0 || voices_.count(id))
        id = nextId_++;
    if (device_ != 0)
        Sdl().SDL_LockAudioDevice(device_);
    voices_[id] = std::move(voice);
    if (device_ != 0)
        Sdl().SDL_UnlockAudioDevice(device_);
    return id;
}

bool AudioOutput::Play(DeviceId id, std::int64_t to, QObject* context, Done done, bool wait) {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return false;
    const std::shared_ptr<Voice> voice = it->second;
    Voice& v = *voice;
    const std::uint64_t serial = ++v.serial;
    QPointer<QObject> target(context);
    auto onDone = [target, done = std::move(done), id, serial] {
        if (target && done)
            QMetaObject::invokeMethod(
                target,
                [target, done, id, serial] {
                    // A voice closed or played again meanwhile has no end to report.
                    auto& output = AudioOutput::Instance();
                    const auto at = output.voices_.find(id);
                    if (at != output.voices_.end() && at->second->serial == serial)
                        done(id);
                },
                Qt::QueuedConnection);
    };
    std::int64_t remaining = 0;
    {
        std::unique_lock lock(mutex_);
        if (!EnsureDevice())
            return false;
        const std::uint32_t device = device_; // 0 while the device thread opens it again
        if (device != 0)
            Sdl().SDL_LockAudioDevice(device);
        v.sourceTo = to < 0 ? v.sourceFrames : std::clamp<std::int64_t>(to, 0, v.sourceFrames);
        v.to = v.ToConverted(v.sourceTo);
        v.playing = true;
        v.draining = false;
        v.onDone = std::move(onDone);
        {
            std::lock_guard done(v.mutex);
            v.done = false;
        }
        remaining = std::max<std::int64_t>(0, v.to - v.position);
        lastActive_ = Now();
        if (device != 0)
            Sdl().SDL_UnlockAudioDevice(device);
    }
    if (wait) {
        // The device's own pace plus a margin: a driver that stalls must not hang the program.
        const auto limit = std::chrono::milliseconds(remaining * 1000 / kRate + 2000);
        std::unique_lock lock(v.mutex);
        v.finished.wait_for(lock, limit, [&v] { return v.done; });
    }
    return true;
}

bool AudioOutput::Close(DeviceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return false;
    const std::shared_ptr<Voice> gone = it->second; // freed after the lock
    std::lock_guard lock(mutex_);
    if (device_ != 0)
        Sdl().SDL_LockAudioDevice(device_);
    voices_.erase(it);
    if (device_ != 0)
        Sdl().SDL_UnlockAudioDevice(device_);
    return true;
}

void AudioOutput::CloseAll() {
    std::map<DeviceId, std::shared_ptr<Voice>> gone;
    std::lock_guard lock(mutex_);
    if (device_ != 0)
        Sdl().SDL_LockAudioDevice(device_);
    gone.swap(voices_);
    if (device_ != 0)
        Sdl().SDL_UnlockAudioDevice(device_);
}

bool AudioOutput::IsOpen(DeviceId id) const {
    return voices_.count(id) != 0;
}

bool AudioOutput::IsPlaying(DeviceId id) const {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return false;
    std::lock_guard lock(mutex_);
    if (device_ != 0)
        Sdl().SDL_LockAudioDevice(device_);
    const bool playing = it->second->playing;
    if (device_ != 0)
        Sdl().SDL_UnlockAudioDevice(device_);
    return playing;
}

std::int64_t AudioOutput::Position(DeviceId id) const {
    const auto it = voices_.find(id);
    if (it == voices_.end())
        return -1;
    const Voice& v = *it->second;
    std::lock_guard lock(mutex_);
    if (device_ != 0)
        Sdl().SDL_LockAudioDevice(device_);
    const std::int64_t position = v.position >= v.to ? v.sourceTo : v.ToSource(v.position);
    if (device_ != 0)
        Sdl().SDL_UnlockAudioDevice(device_);
    return position;
}

std::int64_t AudioOutput::Frames(DeviceId id) const {
    const auto it = voices_.find(id);
    return it == voices_.end() ? -1 : it->second->sourceFrames;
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
    const char* name = initialised_ ? Sdl().SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

bool AudioOutput::DeviceOpen() const {
    std::lock_guard lock(mutex_);
    return device_ != 0;
}

std::thread::id AudioOutput::DeviceOpenedBy() const {
    return openedBy_.load();
}
