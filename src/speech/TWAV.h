#pragma once
// The sound component of the editor and the chooser: the older lookups, the coverage check, and
// playing one file at a time.
#include "SoundComponent.h"

#include <optional>

class TWAV : public SoundComponent {
    Q_OBJECT
  public:
    explicit TWAV(QObject* owner = nullptr);

    // The recordings that cover the text, as paths relative to the root; nullopt when it cannot
    // be covered or needs more than words + 1 recordings.
    std::optional<TextList> ListSounds(const SoundRequest& request);
    // Always on a device; Busy is set only when setBusy is.
    bool PlayFile(SoundNoticeTarget* window, const std::string& path, bool setBusy);

  protected:
    std::string TempFileName(int n) const override;
};
