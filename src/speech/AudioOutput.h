#pragma once
// Sound output through SDL's audio subsystem: one SDL device per playing file, its id standing
// for the device id of the sound component. Samples are handed to SDL from memory; the end of a
// play is handed to the main thread as a queued call carrying the id. When no real device can be
// opened, SDL's "dummy" driver stands in (silent, but it takes real time).
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class AudioOutput {
  public:
    using DeviceId = std::uint32_t;
    using Done = std::function<void(DeviceId)>;

    static AudioOutput& Instance();
    ~AudioOutput();

    // Loads the file and opens a device for it, positioned at frame 0; 0 when the file cannot be
    // read or no device opens.
    DeviceId Open(const std::string& path);
    // Plays from the current position up to frame `to` (-1: the end). done runs in context's
    // thread once the last of these samples has been consumed by the device. With wait the call
    // blocks until then. False when the device is not open.
    bool Play(DeviceId id, std::int64_t to, QObject* context, Done done, bool wait);
    bool Close(DeviceId id);
    void CloseAll();

    bool IsOpen(DeviceId id) const;
    std::int64_t Position(DeviceId id) const;
    std::int64_t Frames(DeviceId id) const;
    // When the device first took samples from us (benchmarks read it).
    std::optional<std::chrono::steady_clock::time_point> FirstSampleTime(DeviceId id) const;
    // The SDL driver in use ("dummy" after the fallback); empty before the first open.
    std::string DriverName() const;

    struct Voice;

  private:
    AudioOutput() = default;
    bool EnsureDriver();
    DeviceId OpenVoice(std::unique_ptr<Voice> voice);

    bool initialised_ = false;
    bool dummy_ = false;
    std::map<DeviceId, std::unique_ptr<Voice>> voices_;
};
