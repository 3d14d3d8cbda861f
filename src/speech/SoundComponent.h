#pragma once
// What the two sound components share: the play queue and its devices, the temporary files, the
// search paths and the join of a list of recordings into one WAV file.
#include "SoundFolderCache.h"
#include "SoundLookup.h"
#include "SoundNotice.h"
#include "common/TextList.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SoundComponent : public QObject {
    Q_OBJECT
  public:
    explicit SoundComponent(QObject* owner = nullptr);
    ~SoundComponent() override;

    TextList PlayQueue; // "id=path" per open device, "W=path" / "Z=path" per waiting file
    TextList TempFiles; // files this component made
    TextList SearchPaths;
    std::string TempFolder;
    bool TempUnavailable = false;
    SoundDevice LastDevice = 0;
    bool Busy = false;
    bool CollectPositions = false;
    std::vector<std::int32_t> PiecePositions;
    std::optional<SpokenPartList> SpokenParts;

    // Makes sure of the temp folder; false when none can be made.
    bool EnsureTempFolder();
    std::string JoinToTempFile(const TextList& list, int pause);
    bool JoinSounds(const std::string& output, const TextList& list, bool collect, int pause);
    TextList SplitAtPauses(const std::string& path, int maximum) const;

    // The older lookup of both components (no boundary flag, always limited to words + 1
    // pieces): the joined file, or with returnList the join list; empty when not covered.
    std::string FindSoundsPlain(const SoundRequest& request);

    bool StopAll();
    void NotifyDone() { Busy = false; }

  protected:
    virtual std::string TempFileName(int n) const;
    // For a file that does not exist as given: the first search path that has it.
    std::string FindWithSearchPaths(const std::string& path) const;
    // Steps after the lookup: the piece limit, the join, the piece bookkeeping.
    std::string FinishLookup(const SoundRequest& request, LookupVariant variant,
                             LookupOutcome outcome);
    // Opens path on a device and plays it up to frame `to` (-1: end) with notices to window.
    SoundDevice OpenAndPlay(SoundNoticeTarget* window, const std::string& path, std::int64_t to,
                            bool wait);
    virtual void DeliverNotice(SoundNoticeTarget* window, int code, SoundDevice device);
    void StartLoose(const std::string& path);
    void StopLoose();

    SoundFolderCache folderCache_;
    SoundDevice looseDevice_ = 0;
};
