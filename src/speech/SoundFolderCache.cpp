/*
 * Folder listings are read with stat, opendir and readdir and cached per native path, reused while
 * the folder's modification time is unchanged and the listing was taken long enough after the
 * change. Each file's upper-case and on-disk spellings sit back to back in one string; the file
 * entries are sorted by an 8-byte head with a radix pass and then by full name, so LowerBound and
 * prefix scans work on them. SoundLibraryView resolves relative paths component by component
 * through these listings, remembers each answer for its lifetime, and reads each folder at most
 * once so the listing pointers it holds stay valid.
 */
#include "SoundFolderCache.h"

#include "common/CharCase.h"
#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/Trim.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>

namespace {

// Nanoseconds since the epoch in 64 bits: seconds times 10^9 plus the nanosecond part.
std::int64_t Stamp(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// Both separators are accepted, as paths here come in either form.
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

using UpperTable = std::array<char, 256>;

// Adds a file; a name the system cannot spell is left out.
void AddFile(SoundFolderCache::Listing& listing, std::string_view diskName,
             const UpperTable& upper) {
    // at is where this file's two spellings start; the first copy is turned upper-case in place
    // while the OR of all bytes shows whether any is 0x80 or above.
    const std::size_t at = listing.names.size();
    // An ASCII name is its own Windows-1252 form: nearly all are, and are copied as they are.
    listing.names.append(diskName).append(diskName);
    char* out = listing.names.data() + at;
    std::size_t size = diskName.size();
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<std::uint8_t>(out[i]);
        bits |= c;
        out[i] = upper[c];
    }
    if (bits >= 0x80) {
        // A name with a non-ASCII byte is dropped and redone from SystemNameOnDisk; a name it
        // cannot convert leaves no entry.
        listing.names.resize(at);
        const auto name = SystemNameOnDisk(diskName);
        if (!name)
            return;
        listing.names.append(*name).append(*name);
        out = listing.names.data() + at;
        size = name->size();
        for (std::size_t i = 0; i < size; ++i)
            out[i] = upper[static_cast<std::uint8_t>(out[i])];
    }
    // Shorter names are padded with zero bytes, so "AB" gives 0x4142000000000000; comparing heads
    // as numbers then orders names as their first eight unsigned bytes do, with a shorter name
    // before a longer one it begins.
    std::array<std::uint8_t, 8> first{};
    std::memcpy(first.data(), out, std::min<std::size_t>(size, first.size()));
    std::uint64_t head = 0;
    for (const std::uint8_t c : first)
        head = head << 8 | c;
    listing.files.push_back(
        {head, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(size)});
    listing.longestFile = std::max(listing.longestFile, size);
}

// By upper-case name, then name. The heads are sorted byte by byte from the last, skipping the
// bytes all files share: a word folder's names are alike and a comparing sort mispredicts on
// them. Files with the same head are then put in order by their whole names.
void SortFiles(SoundFolderCache::Listing& listing) {
    using File = SoundFolderCache::Listing::File;
    // A least-significant-byte-first counting sort: byte 0 of the head is the eighth character,
    // byte 7 the first, and each pass is stable, so after the last pass the files are in head
    // order.
    std::vector<File>& files = listing.files;
    // Entries are counted in 32 bits, as their positions in names are.
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (const File& f : files)
        for (std::size_t byte = 0; byte < 8; ++byte)
            ++counts[byte][(f.head >> (8 * byte)) & 0xFF];
    std::vector<File> sorted(files.size());
    for (std::size_t byte = 0; byte < 8; ++byte) {
        auto& count = counts[byte];
        // A bucket holding every file means all share this byte and the pass would change nothing.
        if (std::find(count.begin(), count.end(), files.size()) != count.end())
            continue;
        // Turns counts into starting indices: counts 2 and 3 for two bytes give starts 0 and 2.
        std::uint32_t at = 0;
        for (std::uint32_t& c : count)
            at += std::exchange(c, at);
        for (const File& f : files)
            sorted[count[(f.head >> (8 * byte)) & 0xFF]++] = f;
        // The just-filled vector becomes the order and the old one the scratch space of the next
        // pass.
        files.swap(sorted);
    }
    const auto less = [&listing](const File& a, const File& b) {
        const auto x = listing.Upper(a), y = listing.Upper(b);
        return x != y ? x < y : listing.Name(a) < listing.Name(b);
    };
    // Equal heads only tie on the first eight bytes, so sorting each run by full upper-case name,
    // then on-disk name, completes the order.
    for (auto run = files.begin(); run != files.end();) {
        const auto end = std::find_if(run, files.end(),
                                      [head = run->head](const File& f) { return f.head != head; });
        if (end - run > 1)
            std::sort(run, end, less);
        run = end;
    }
}

} // namespace

// A binary search that is valid because files are sorted by upper-case name first.
std::vector<SoundFolderCache::Listing::File>::const_iterator
SoundFolderCache::Listing::LowerBound(std::string_view upper) const {
    return std::lower_bound(files.begin(), files.end(), upper,
                            [this](const File& f, std::string_view u) { return Upper(f) < u; });
}

// A missing path or one that is not a folder drops its cached listing. A new listing replaces the
// old one in its slot, which frees it, so pointers from earlier calls for that folder become
// invalid.
const SoundFolderCache::Listing* SoundFolderCache::Read(const std::string& nativeFolder) {
    struct stat info;
    if (::stat(nativeFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        listings_.erase(nativeFolder);
        return nullptr;
    }
    auto& slot = listings_[nativeFolder];
    if (slot && slot->settled && slot->stamp == Stamp(info))
        return slot.get();
    auto listing = std::make_unique<Listing>();
    listing->stamp = Stamp(info);
    const std::int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    // A folder changed 50 ms before listing is not settled and is listed again next time even with
    // an unchanged time; after 200 ms it counts as settled.
    listing->settled = nowNs - listing->stamp > 200'000'000;
    DIR* dir = ::opendir(nativeFolder.c_str());
    if (dir == nullptr) {
        listings_.erase(nativeFolder);
        return nullptr;
    }
    UpperTable upper;
    for (std::size_t c = 0; c < upper.size(); ++c)
        upper[c] = static_cast<char>(UpperChar(static_cast<std::uint8_t>(c)));
    // The folder's own size is about that of its names: room for both spellings at once.
    listing->names.reserve(2 * static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        bool folder = entry->d_type == DT_DIR;
        // An unknown type or a symbolic link is decided by stat, which follows the link, so a link
        // to a folder counts as a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat child;
            folder = ::stat((nativeFolder + '/' + entry->d_name).c_str(), &child) == 0 &&
                     S_ISDIR(child.st_mode);
        }
        if (folder) {
            // Folder names the system cannot spell are left out, as file names are.
            auto name = SystemNameOnDisk(raw);
            if (!name)
                continue;
            std::string upper = UpperText(*name);
            listing->longestFolder = std::max(listing->longestFolder, upper.size());
            listing->folders.emplace(std::move(upper), std::move(*name));
        } else {
            AddFile(*listing, raw, upper);
        }
    }
    ::closedir(dir);
    SortFiles(*listing);
    slot = std::move(listing);
    return slot.get();
}

std::vector<std::string> SoundFolderCache::ListedFolders() const {
    std::vector<std::string> folders;
    for (const auto& [path, listing] : listings_)
        if (listing)
            folders.push_back(path);
    return folders;
}

SoundLibraryView::SoundLibraryView(SoundFolderCache& cache, const std::string& root)
    : SoundLibraryView(cache, std::vector<std::string>{root}) {}

// Trailing '/' is removed from each native root, except when the root is "/" itself.
SoundLibraryView::SoundLibraryView(SoundFolderCache& cache, const std::vector<std::string>& roots)
    : cache_(cache) {
    for (const std::string& root : roots) {
        std::string native = QFile::encodeName(NativePath(root)).toStdString();
        while (native.size() > 1 && native.back() == '/')
            native.pop_back();
        roots_.push_back({root, std::move(native)});
    }
}

// Misses are remembered as well. The key is taken before trimming, so "A\" and "A" are cached
// apart but resolve alike; roots are tried in order and the first that has the folder wins.
const SoundLibraryView::Resolved* SoundLibraryView::Resolve(const std::string& relative) {
    std::string key = UpperText(relative);
    if (const auto it = resolved_.find(key); it != resolved_.end())
        return it->second ? &*it->second : nullptr;
    std::string trimmed = relative;
    while (!trimmed.empty() && IsSeparator(trimmed.back()))
        trimmed.pop_back();
    std::optional<Resolved> result;
    for (std::size_t root = 0; root < roots_.size() && !result; ++root)
        result = ResolveIn(root, trimmed);
    const auto& slot = resolved_[std::move(key)] = std::move(result);
    return slot ? &*slot : nullptr;
}

std::optional<std::string> SoundLibraryView::Folder(const std::string& relative) {
    const Resolved* r = Resolve(relative);
    return r ? std::optional(r->system) : std::nullopt;
}

// Empty when the view has no roots.
std::string SoundLibraryView::RootOf(const std::string& relative) {
    if (roots_.empty())
        return {};
    const Resolved* r = Resolve(relative);
    return roots_[r ? r->root : 0].system;
}

// Component by component, each through its parent's listing in the same root.
const std::optional<SoundLibraryView::Resolved>&
SoundLibraryView::ResolveIn(std::size_t root, const std::string& trimmed) {
    // An empty path is the root itself; otherwise the parent is resolved first and the last
    // component is looked up ignoring case among the parent's folders, with "." and ".." refused
    // so a path cannot leave the root.
    const auto key = std::make_pair(root, UpperText(trimmed));
    if (const auto it = inRoot_.find(key); it != inRoot_.end())
        return it->second;
    std::optional<Resolved> result;
    const auto at = trimmed.find_last_of("\\/");
    if (trimmed.empty()) {
        if (const auto* l = ReadOnce(roots_[root].native))
            result = Resolved{roots_[root].native, "", l, root};
    } else {
        const std::string parent = at == std::string::npos ? "" : trimmed.substr(0, at);
        const std::string name = at == std::string::npos ? trimmed : trimmed.substr(at + 1);
        if (!name.empty() && name != "." && name != "..") {
            if (const auto& p = ResolveIn(root, parent)) {
                if (const auto it = p->listing->folders.find(UpperText(name));
                    it != p->listing->folders.end()) {
                    // The native path is built from the on-disk name, and the system path joins
                    // the on-disk spellings with '\'.
                    const std::string native =
                        p->native + '/' +
                        QFile::encodeName(FromWindows1252(it->second)).toStdString();
                    if (const auto* l = ReadOnce(native))
                        result = Resolved{
                            native, p->system.empty() ? it->second : p->system + '\\' + it->second,
                            l, root};
                }
            }
        }
    }
    // Misses are stored as well; std::map keeps references valid across insertions, so the
    // returned reference survives the recursion's later inserts.
    return inRoot_[key] = result;
}

const SoundFolderCache::Listing* SoundLibraryView::ReadOnce(const std::string& native) {
    if (const auto it = read_.find(native); it != read_.end())
        return it->second;
    // A folder that was missing is remembered as nullptr for the view too.
    return read_[native] = cache_.Read(native);
}

const SoundFolderCache::Listing* SoundLibraryView::Listing(const std::string& relative) {
    const Resolved* r = Resolve(relative);
    return r ? r->listing : nullptr;
}

// Exact match ignoring case; of several files that differ only in case, the first in on-disk name
// order is returned.
std::optional<std::string> SoundLibraryView::File(const std::string& relative,
                                                  const std::string& name) {
    const auto* l = Listing(relative);
    if (!l)
        return std::nullopt;
    const std::string upper = UpperText(name);
    const auto it = l->LowerBound(upper);
    if (it == l->files.end() || l->Upper(*it) != upper)
        return std::nullopt;
    return std::string(l->Name(*it));
}

std::optional<std::string> SoundLibraryView::FirstFile(const std::string& relative,
                                                       const std::string& prefix,
                                                       const std::string& suffix) {
    const auto* l = Listing(relative);
    if (!l)
        return std::nullopt;
    const std::string upperPrefix = UpperText(prefix), upperSuffix = UpperText(suffix);
    // Scans only the run of names that start with the prefix; the size check keeps prefix and
    // suffix from overlapping, so "AUSNAHME.TXT" matches prefix "ausnahme" and suffix ".txt" with
    // 12 ≥ 8 + 4.
    for (auto it = l->LowerBound(upperPrefix);
         it != l->files.end() && l->Upper(*it).starts_with(upperPrefix); ++it) {
        const std::string_view u = l->Upper(*it);
        if (u.size() >= upperPrefix.size() + upperSuffix.size() && u.ends_with(upperSuffix))
            return std::string(l->Name(*it));
    }
    return std::nullopt;
}

std::optional<std::string> SoundLibraryView::LongestPrefixFolder(const std::string& relative,
                                                                 std::string_view text) {
    const auto* l = Listing(relative);
    if (!l || l->folders.empty())
        return std::nullopt;
    // Leading blanks are trimmed from every prefix; a longer prefix either trims to the same
    // text or is longer than any folder name.
    std::size_t lead = 0;
    while (lead < text.size() && static_cast<unsigned char>(text[lead]) <= ' ')
        ++lead;
    text = text.substr(lead, l->longestFolder);
    // From the longest length down: for "  ab cd" with a folder "AB", "ab cd" and "ab c" fail and
    // "ab " trims to "ab" and matches; the result is the sub-folder's path in on-disk spelling.
    for (std::size_t length = text.size(); length > 0; --length) {
        const std::string prefix = TrimBlanksAndControls(text.substr(0, length));
        if (prefix.empty() || prefix.find_first_of("\\/") != std::string::npos)
            continue;
        if (l->folders.count(UpperText(prefix)))
            return Folder(relative + '\\' + prefix);
    }
    return std::nullopt;
}

// 0 when the folder does not exist.
std::size_t SoundLibraryView::LongestFileName(const std::string& relative) {
    const auto* l = Listing(relative);
    return l ? l->longestFile : 0;
}

std::size_t SoundLibraryView::LongestFilePrefix(const std::string& relative,
                                                std::string_view text) {
    const auto* l = Listing(relative);
    if (!l)
        return 0;
    std::size_t length = 0;
    std::string upper;
    // Grows the upper-case prefix one character at a time until no file name begins with it or
    // longestFile is reached: with files "HALLO" and "HAUS", "Hau x" gives 3.
    for (; length < text.size() && length < l->longestFile; ++length) {
        upper += static_cast<char>(UpperChar(static_cast<std::uint8_t>(text[length])));
        const auto it = l->LowerBound(upper);
        if (it == l->files.end() || !l->Upper(*it).starts_with(upper))
            break;
    }
    return length;
}
