#pragma once
// Listings of sound-library folders, so a lookup that tries every candidate length does not
// read a folder again for each try. A listing is reused across lookups until the folder's
// modification time changes (a file added, removed or renamed); a lookup checks that once per
// folder. A folder changed just before it was listed is listed again next time: file times are
// coarser than a nanosecond, so a second change could keep the same time. Names are matched
// without regard to letter case.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SoundFolderCache {
  public:
    struct Listing {
        std::int64_t stamp = -1; // modification time, ns
        bool settled = false;    // changed long enough before listing for the time to tell
        // A file: its upper-case name and its name, back to back in names. A word folder holds
        // hundreds of files and a sentence lists a dozen of them: one block of text and small
        // entries are quicker to fill and sort than a pair of strings each.
        struct File {
            std::uint64_t head; // the first 8 bytes of the upper-case name, big-endian
            std::uint32_t at, size;
        };
        std::string names;
        std::vector<File> files;                    // sorted by upper-case name, then name
        std::map<std::string, std::string> folders; // upper-case name -> name
        // The longest names: no longer candidate can match anything here.
        std::size_t longestFile = 0, longestFolder = 0;

        std::string_view Upper(const File& f) const { return {names.data() + f.at, f.size}; }
        std::string_view Name(const File& f) const {
            return {names.data() + f.at + f.size, f.size};
        }
        // The first file whose upper-case name is not less than upper.
        std::vector<File>::const_iterator LowerBound(std::string_view upper) const;
    };
    // The listing of a native folder path, read again when it changed; nullptr when missing.
    const Listing* Read(const std::string& nativeFolder);
    // The native paths of the folders listed so far.
    std::vector<std::string> ListedFolders() const;

  private:
    std::map<std::string, std::unique_ptr<Listing>> listings_;
};

// One lookup's view of a library root: folder paths below the root are given in the system's
// form ("2\H"), resolved through the cached listings and checked once each. With several roots
// a folder is taken from the first root that has it (the user's recordings before the
// installation's).
class SoundLibraryView {
  public:
    SoundLibraryView(SoundFolderCache& cache, const std::string& root);
    SoundLibraryView(SoundFolderCache& cache, const std::vector<std::string>& roots);

    // The folder below the root with its names as on disk; nullopt when it does not exist.
    std::optional<std::string> Folder(const std::string& relative);
    bool FolderExists(const std::string& relative) { return Folder(relative).has_value(); }
    // The root (system path, ending in a separator) the folder was found in; the first root
    // when it exists nowhere.
    std::string RootOf(const std::string& relative);
    // The on-disk name of a file of the folder.
    std::optional<std::string> File(const std::string& relative, const std::string& name);
    // The first file in name order whose name starts with prefix and ends with suffix.
    std::optional<std::string> FirstFile(const std::string& relative, const std::string& prefix,
                                         const std::string& suffix);
    // The longest prefix of text, trimmed of blanks, that names a sub-folder of relative.
    std::optional<std::string> LongestPrefixFolder(const std::string& relative,
                                                   std::string_view text);
    // The length of the longest file name of the folder (0 when it does not exist).
    std::size_t LongestFileName(const std::string& relative);
    // The length of the longest beginning of text that some file name of the folder begins with.
    std::size_t LongestFilePrefix(const std::string& relative, std::string_view text);

  private:
    const SoundFolderCache::Listing* Listing(const std::string& relative);

    SoundFolderCache& cache_;
    struct Root {
        std::string system;
        std::string native;
    };
    std::vector<Root> roots_;
    struct Resolved {
        std::string native;
        std::string system;
        const SoundFolderCache::Listing* listing = nullptr;
        std::size_t root = 0;
    };
    std::map<std::string, std::optional<Resolved>> resolved_; // by upper-case relative path
    const Resolved* Resolve(const std::string& relative);
    // The same per root, by root and upper-case relative path.
    std::map<std::pair<std::size_t, std::string>, std::optional<Resolved>> inRoot_;
    const std::optional<Resolved>& ResolveIn(std::size_t root, const std::string& trimmed);
    // Each folder is read once per view: a second read could replace a listing still in use.
    std::map<std::string, const SoundFolderCache::Listing*> read_; // by native path
    const SoundFolderCache::Listing* ReadOnce(const std::string& native);
};
