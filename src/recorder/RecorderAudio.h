#pragma once
// The recorder's sound through SDL's audio subsystem: capture from the default capture device
// and playback of what was recorded, both 22050 Hz 16-bit mono (SDL converts from whatever the
// device does). Capture runs in SDL's thread and hands samples over under a lock; the window
// collects them from its timer.
#include <SDL2/SDL.h>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class RecorderAudio {
  public:
    RecorderAudio();
    ~RecorderAudio();
    RecorderAudio(const RecorderAudio&) = delete;
    RecorderAudio& operator=(const RecorderAudio&) = delete;

    // Whether a capture device opens. SDL's "dummy" driver only delivers silence and does not
    // count as a microphone.
    bool HasCaptureDevice();

    bool StartCapture();
    void StopCapture();
    bool Capturing() const { return capture_ != 0; }
    // The samples captured since the last call.
    std::vector<std::int16_t> TakeCaptured();

    bool StartPlayback(const std::vector<std::int16_t>& samples);
    void StopPlayback();
    bool Playing() const;
    // Samples of the last playback already handed to the device.
    std::size_t PlayedSamples() const;

    // SDL's reason for the last failure, for standard error.
    const std::string& LastError() const { return error_; }

  private:
    static void OnCaptured(void* self, Uint8* data, int bytes);

    bool initialised_ = false;
    SDL_AudioDeviceID capture_ = 0;
    SDL_AudioDeviceID playback_ = 0;
    std::size_t playbackSamples_ = 0;
    std::mutex lock_;
    std::vector<std::int16_t> captured_; // guarded by lock_
    std::string error_;
};
