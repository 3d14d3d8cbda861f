#pragma once
// Writes the planned recordings below the library root. A manifest beside the build remembers
// which files the generator wrote and from what, so that unchanged files are kept, changed
// ones rewritten and files no longer planned removed. Files the generator did not write (a
// teacher's own recordings) are never touched.
#include "SoundPlan.h"
#include "SpeechSynth.h"

#include <QString>
#include <map>
#include <string>

class LibraryBuilder {
  public:
    struct Counts {
        int written = 0;
        int unchanged = 0;
        int removed = 0;
    };

    LibraryBuilder(QString root, QString manifestPath);
    bool Build(const SoundPlan& plan, SpeechSynth& synth, Counts* counts, std::string* error);

  private:
    std::map<std::string, std::string> ReadManifest() const;
    bool WriteManifest(const std::map<std::string, std::string>& entries) const;
    void RemoveWithEmptyParents(const std::string& path) const;

    QString root_;
    QString manifestPath_;
};
