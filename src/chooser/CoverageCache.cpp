/*
 * Caches, per line index, whether a line lacks recordings, asking TWAV::ListSounds only the first
 * time IsRed is called for an index. The answers belong to soundName_ and to modification times of
 * five folders under each sound root: SetSoundName and Reset drop them, and Refresh drops them
 * when any of those times changed.
 */
#include "CoverageCache.h"

#include "ChooserRules.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "speech/TWAV.h"

#include <QFileInfo>
#include <algorithm>

namespace {
std::vector<std::string> Roots() {
    return SoundRoots("sounds/");
}
} // namespace

void CoverageCache::SetSoundName(const std::string& soundName) {
    if (soundName == soundName_)
        return;
    soundName_ = soundName;
    Reset();
}

void CoverageCache::Reset() {
    red_.clear();
    stamps_ = Stamps();
}

std::vector<qint64> CoverageCache::Stamps() const {
    std::vector<qint64> stamps;
    for (const std::string& root : Roots())
        for (const std::string& folder : {std::string(), soundName_, std::string("1"),
                                          std::string("3"), std::string("Zeichen")}) {
            const QFileInfo info(NativePath(root + folder));
            // A missing folder is stamped -1, so one that appears or disappears also changes the
            // stamps.
            stamps.push_back(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1);
        }
    return stamps;
}

void CoverageCache::Refresh() {
    if (soundName_.empty())
        return;
    auto now = Stamps();
    if (now != stamps_) {
        red_.clear();
        stamps_ = std::move(now);
    }
}

bool CoverageCache::IsRed(int index, const std::string& text) {
    if (soundName_.empty())
        return false;
    // Answers are kept by index, not text: a changed text at the same index keeps its old answer
    // until a reset.
    if (const auto hit = red_.find(index); hit != red_.end())
        return hit->second;
    bool red = true;
    try {
        // Dictations without their own recordings are not looked up: they are red as a whole.
        const auto roots = Roots();
        // Skipped only when no root has a folder of the file's own name and the name lies under
        // "Diktate\".
        const bool skip = std::none_of(roots.begin(), roots.end(),
                                       [this](const std::string& root) {
                                           return FolderExists(root + soundName_);
                                       }) &&
                          soundName_.find("Diktate\\") != std::string::npos;
        if (!skip) {
            SoundRequest request;
            request.text = text;
            request.SetRoots(roots);
            request.folders = {soundName_, "1", soundName_, "3", "Zeichen"};
            ++lookups_;
            const auto list = sounds_.ListSounds(request);
            // Example: "Guten Tag." has two separators, so more than 3 recordings, or no list at
            // all, makes it red.
            red = !list || static_cast<int>(list->size()) > SeparatorCount(text) + 1;
        }
    } catch (...) {
        // Any failure of the lookup counts as red and is cached like any other answer.
        red = true;
    }
    red_[index] = red;
    return red;
}
