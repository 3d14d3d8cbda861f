#pragma once
// Turns a text into the recordings of the sound library that speak it: the text is cut into
// pieces, each piece matched against the files of up to five folders tried in a fixed order.
#include "SoundFolderCache.h"
#include "SpokenPartList.h"
#include "common/TextList.h"

#include <array>
#include <string>
#include <vector>

struct SoundRequest {
    std::string text;
    std::string root;                    // the library root, ending in a separator
    std::vector<std::string> firstRoots; // roots whose folders go before the library root's
    std::array<std::string, 5> folders;  // the folder sequence below the root
    std::string ext = "wav";
    int pauseAfter = 0;
    bool announceCapitals = false;
    std::string silentChars;
    bool returnList = false;
    bool keepBlanks = false;

    // The roots in lookup order, the library root last.
    void SetRoots(std::vector<std::string> roots) {
        if (roots.empty())
            return;
        root = std::move(roots.back());
        roots.pop_back();
        firstRoots = std::move(roots);
    }
};

// Speak: the trainer's lookup. Plain: the older one of the editor and the chooser. Coverage: the
// chooser's check, which answers with paths relative to the root.
enum class LookupVariant { Speak, Plain, Coverage };

struct LookupOutcome {
    bool complete = false;
    int words = 0;              // 1 + blanks of the normalised text
    TextList files;             // join list lines
    SpokenPartList spokenParts; // the text remaining at the start of each piece; first: all
};

LookupOutcome RunSoundLookup(const SoundRequest& request, LookupVariant variant,
                             SoundFolderCache& cache);
