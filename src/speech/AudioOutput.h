#pragma once
// Sound output through SDL's audio subsystem: one shared SDL device mixes every playing file (a
// "voice"); a voice's id stands for the device id of the sound component. Each file is converted
// to the device's fixed format when opened, while positions stay in frames of the file. The
// device opens at the first sound; a background thread closes it after a quiet spell and opens it
// again for the next sound, so a waiting program costs no processor time and no key waits for
// the driver. The end of a play is handed to the main thread as a queued call carrying the id. When
// no real device can be opened, SDL's "dummy" driver stands in (silent, but it takes real time).
#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class AudioOutput {
  public:
    using DeviceId = std::uint32_t;
    using Done = std::function<void(DeviceId)>;

    // The mixing format: that of the program's recordings and tones, so most need no resampling.
    static constexpr int kRate = 22050;
    // How long the device stays open with nothing playing.
    static constexpr std::chrono::milliseconds kIdleClose{2000};

    static AudioOutput& Instance();
    ~AudioOutput();

    // Loads the sound library in the background, so the first sound need not wait for it.
    void LoadLibraryAhead();

    // Loads and converts the file, positioned at frame 0; 0 when the file cannot be read or no
    // sound driver starts.
    DeviceId Open(const std::string& path);
    // Plays from the current position up to frame `to` (-1: the end). done runs in context's
    // thread once the last of these samples has been consumed by the device, unless the voice is
    // closed or played again before. With wait the call blocks until then. False when the voice
    // is not open or no device opens.
    bool Play(DeviceId id, std::int64_t to, QObject* context, Done done, bool wait);
    // Takes the voice out of the mix at once.
    bool Close(DeviceId id);
    void CloseAll();

    bool IsOpen(DeviceId id) const;
    bool IsPlaying(DeviceId id) const;
    // Frames of the file, not of the converted samples.
    std::int64_t Position(DeviceId id) const;
    std::int64_t Frames(DeviceId id) const;
    // When the device first took samples of the voice from us (benchmarks read it).
    std::optional<std::chrono::steady_clock::time_point> FirstSampleTime(DeviceId id) const;
    // The SDL driver in use ("dummy" after the fallback); empty before the first open.
    std::string DriverName() const;
    // Whether the shared SDL device is open now (it closes itself when idle).
    bool DeviceOpen() const;
    // The thread that opened the device last (tests read it).
    std::thread::id DeviceOpenedBy() const;

    struct Voice;

  private:
    AudioOutput() = default;
    // Loads SDL with the first sound; a failure is said once on standard error.
    bool SoundLibraryLoaded();
    bool EnsureDriver();
    bool EnsureDevice(); // with mutex_ held
    std::uint32_t OpenSdlDevice();
    void Started(std::uint32_t device);
    void RunDevice();
    static void Mix(void* self, std::uint8_t* stream, int length);

    bool initialised_ = false;
    bool dummy_ = false;
    bool libraryFailureSaid_ = false;
    bool everOpened_ = false;
    DeviceId nextId_ = 1;
    // Read by SDL's thread while it mixes; changed under the device's lock.
    std::map<DeviceId, std::shared_ptr<Voice>> voices_;
    std::vector<std::int32_t> mix_;

    // The device and the device thread's view of it.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint32_t device_ = 0;
    bool openWanted_ = false; // a sound waits for the device thread to open the device
    bool quit_ = false;
    std::atomic<std::int64_t> lastActive_{0}; // steady clock ticks of the last sound mixed
    std::atomic<std::thread::id> openedBy_{};
    std::thread deviceThread_;
    std::thread libraryLoader_; // LoadLibraryAhead's; main thread only
};
