#pragma once
// The editor's recent-files list: full paths, newest first, at most Maximum entries, stored one
// path a line, oldest first.
#include <string>
#include <vector>

class RecentFiles {
  public:
    static constexpr int Maximum = 10;

    // False (nothing changes) when path is the newest entry already; otherwise path becomes the
    // newest entry, also when it is further down, and the oldest beyond Maximum is dropped.
    bool Add(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    // Replaces the entries with what can be read from file: a missing file gives none, lines
    // that cannot be paths (control characters, overlong) are skipped.
    void Load(const std::string& file);
    // Atomic; false when it could not be written.
    bool Save(const std::string& file) const;

  private:
    std::vector<std::string> entries_; // newest first
};
