#pragma once
// The sound component of the main window: the trainer's lookup, the joined file of a spoken
// text, and playing files now or queued behind the one that plays.
#include "SoundComponent.h"

class twav6 : public SoundComponent {
    Q_OBJECT
  public:
    explicit twav6(QObject* owner = nullptr);

    // The joined file of the recordings that speak request.text; empty when it cannot be
    // covered. With returnList the join list instead, one line each.
    std::string FindSounds(const SoundRequest& request);

    // useDevice: on its own device up to frame `to` (-1: the end) with a notice to window; sets
    // Busy and LastDevice. Otherwise fire and forget, replacing the previous such sound.
    bool PlayFile(SoundNoticeTarget* window, const std::string& path, bool useDevice,
                  std::int64_t to = -1);
    struct QueueOptions {
        bool enqueue = false;        // queue behind a playing file instead of playing now
        bool clearWaiting = false;   // drop the files waiting without wait ("W")
        bool allowDuplicate = false; // queue a file that is queued already
        bool deleteTemp = false;     // also drop waiting files this component made
        bool wait = false;           // play to the end before returning
    };
    bool PlayQueued(SoundNoticeTarget* window, const std::string& path, QueueOptions options);
    // Plays the open device on from where it is up to frame position.
    bool PlayTo(SoundDevice device, SoundNoticeTarget* window, std::int64_t position);
    bool CloseDevice(SoundDevice& device);
    // Closes the device, forgets its queue entry and starts the next waiting file; the number of
    // queue entries left.
    int CloseAndContinue(SoundDevice device);

  protected:
    void DeliverNotice(SoundNoticeTarget* window, int code, SoundDevice device) override;
};
