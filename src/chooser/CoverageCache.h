#pragma once
// Which lines of the shown file still lack recordings, looked up only when a line is drawn and
// kept until the file or the sound folders change (a recording added or removed).
#include <QDateTime>
#include <string>
#include <unordered_map>
#include <vector>

class TWAV;

class CoverageCache {
  public:
    explicit CoverageCache(TWAV& sounds) : sounds_(sounds) {}
    // The file whose lines are checked (program-folder relative, without extension); empty:
    // no file selected, nothing is red.
    void SetSoundName(const std::string& soundName);
    const std::string& SoundName() const { return soundName_; }
    // Drops the answers when a sound folder changed since they were given.
    void Refresh();
    // True when the line (its text, without number) lacks a recording of its own.
    bool IsRed(int index, const std::string& text);
    void Reset();
    int Lookups() const { return lookups_; }

  private:
    std::vector<qint64> Stamps() const;

    TWAV& sounds_;
    std::string soundName_;
    std::unordered_map<int, bool> red_;
    std::vector<qint64> stamps_;
    int lookups_ = 0;
};
