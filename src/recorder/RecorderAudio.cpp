/*
 * Wraps SDL's audio subsystem for the recorder. Capture opens the default capture device with
 * OnCaptured as its callback; SDL calls it on its own audio thread, and it appends to captured_
 * under lock_ until the window calls TakeCaptured to swap the buffer out. Playback queues the
 * whole recording at once with SDL_QueueAudio, and progress is worked out from how much is still
 * queued. The destructor closes both devices before it shuts the subsystem down.
 */
#include "RecorderAudio.h"

#include "RecordingWave.h"

#include <cstring>

namespace {

SDL_AudioSpec RecordingFormat() {
    SDL_AudioSpec format{};
    format.freq = RecordingRate;
    format.format = AUDIO_S16SYS;
    format.channels = 1;
    format.samples = 1024; // about 46 ms: the level meter follows the voice closely enough
    return format;
}

} // namespace

RecorderAudio::RecorderAudio() {
    // On failure initialised_ stays false, and every start or probe method then returns false
    // without calling SDL.
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialised_)
        error_ = SDL_GetError();
}

RecorderAudio::~RecorderAudio() {
    StopCapture();
    StopPlayback();
    if (initialised_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool RecorderAudio::HasCaptureDevice() {
    if (!initialised_)
        return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        error_ = "the dummy audio driver has no capture device";
        return false;
    }
    // Opening is the only answer every driver gives; the device stays paused, so nothing is
    // read from it.
    SDL_AudioSpec wanted = RecordingFormat();
    SDL_AudioSpec obtained{};
    // The 1 asks for a capture device. Passing 0 as the allowed changes makes SDL convert to the
    // wanted format.
    const SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (probe == 0) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_CloseAudioDevice(probe);
    return true;
}

bool RecorderAudio::StartCapture() {
    // Any earlier device is closed first, so a second start does not leave one open. No callback
    // can run afterwards, so the old samples are cleared under the lock without a race.
    StopCapture();
    if (!initialised_)
        return false;
    {
        std::lock_guard guard(lock_);
        captured_.clear();
    }
    SDL_AudioSpec wanted = RecordingFormat();
    wanted.callback = &RecorderAudio::OnCaptured;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    capture_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (capture_ == 0) {
        error_ = SDL_GetError();
        return false;
    }
    // Devices open paused; unpausing starts the callbacks.
    SDL_PauseAudioDevice(capture_, 0);
    return true;
}

void RecorderAudio::StopCapture() {
    if (capture_ != 0)
        SDL_CloseAudioDevice(capture_); // waits for a running callback
    capture_ = 0;
}

std::vector<std::int16_t> RecorderAudio::TakeCaptured() {
    std::vector<std::int16_t> taken;
    std::lock_guard guard(lock_);
    // The swap hands over the whole buffer and leaves captured_ empty, holding the lock only for
    // that moment.
    taken.swap(captured_);
    return taken;
}

void RecorderAudio::OnCaptured(void* self, Uint8* data, int bytes) {
    auto* audio = static_cast<RecorderAudio*>(self);
    // Each sample is 2 bytes, so a buffer of 1024 samples arrives as 2048 bytes.
    const std::size_t count = static_cast<std::size_t>(bytes) / 2;
    std::lock_guard guard(audio->lock_);
    const std::size_t at = audio->captured_.size();
    audio->captured_.resize(at + count);
    std::memcpy(audio->captured_.data() + at, data, count * 2);
}

bool RecorderAudio::StartPlayback(const std::vector<std::int16_t>& samples) {
    StopPlayback();
    if (!initialised_)
        return false;
    SDL_AudioSpec wanted = RecordingFormat();
    SDL_AudioSpec obtained{};
    playback_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (playback_ == 0) {
        error_ = SDL_GetError();
        return false;
    }
    // Stored before queueing so that PlayedSamples can count progress, and can still report the
    // full length after the device closes.
    playbackSamples_ = samples.size();
    // The whole recording is queued in one call. Ten minutes at 22050 Hz is 26,460,000 bytes, well
    // inside Uint32.
    if (SDL_QueueAudio(playback_, samples.data(), static_cast<Uint32>(samples.size() * 2)) != 0) {
        error_ = SDL_GetError();
        StopPlayback();
        return false;
    }
    SDL_PauseAudioDevice(playback_, 0);
    return true;
}

void RecorderAudio::StopPlayback() {
    if (playback_ != 0)
        SDL_CloseAudioDevice(playback_);
    playback_ = 0;
}

bool RecorderAudio::Playing() const {
    // An open device with an empty queue counts as finished; the window's timer then stops
    // playback.
    return playback_ != 0 && SDL_GetQueuedAudioSize(playback_) > 0;
}

std::size_t RecorderAudio::PlayedSamples() const {
    if (playback_ == 0)
        return playbackSamples_;
    // Example: 22050 samples queued, of which 4410 samples' bytes are still waiting, gives 17640
    // played. The comparison keeps the result from wrapping below zero.
    const std::size_t queued = SDL_GetQueuedAudioSize(playback_) / 2;
    return queued < playbackSamples_ ? playbackSamples_ - queued : 0;
}
