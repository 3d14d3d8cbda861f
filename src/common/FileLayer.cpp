#include "FileLayer.h"

#include "CharCase.h"
#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string::npos;
}

// A name on disk in the system's code page, or nullopt when it has a character outside
// Windows-1252: such a name cannot be written by the system, so it never matches.
std::optional<std::string> SystemName(const QString& diskName) {
    const QString composed = diskName.normalized(QString::NormalizationForm_C);
    std::string name = ToWindows1252(composed, '\0');
    if (name.find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool ExistsExactly(const QString& nativePath) {
    struct stat info;
    return ::lstat(QFile::encodeName(nativePath).constData(), &info) == 0;
}

// The entry of nativeFolder whose name equals component without regard to letter case; among
// several the byte-wise smallest, so that the choice does not depend on the listing order.
std::optional<QByteArray> FindIgnoringCase(const QString& nativeFolder,
                                           const std::string& component) {
    const QByteArray folder =
        QFile::encodeName(nativeFolder.isEmpty() ? QStringLiteral(".") : nativeFolder);
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return std::nullopt;
    const std::string wanted = UpperText(component);
    std::optional<QByteArray> best;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view raw(entry->d_name);
        // UTF-8 is never shorter than the Windows-1252 form, and an ASCII name is exactly as
        // long: most names are passed over without converting them.
        if (raw.size() < component.size())
            continue;
        if (IsAscii(raw) && raw.size() != component.size())
            continue;
        const auto name = SystemNameOnDisk(raw);
        if (name && UpperText(*name) == wanted && (!best || QByteArrayView(raw) < *best))
            best = QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
    }
    ::closedir(dir);
    return best;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Iterative matcher with one backtrack point per '*': linear in practice, no recursion.
    std::size_t n = 0, p = 0, starPattern = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || UpperChar(static_cast<std::uint8_t>(pattern[p])) ==
                                             UpperChar(static_cast<std::uint8_t>(name[n])))) {
            ++p;
            ++n;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Native form of a folder; the current folder for an empty text.
QString NativeFolder(const std::string& folder) {
    const QString native = NativePath(folder);
    return native.isEmpty() ? QStringLiteral(".") : native;
}

struct Entry {
    std::string name; // Windows-1252
    QString nativeName;
};

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const std::string upperA = UpperText(a), upperB = UpperText(b);
    return upperA != upperB ? upperA < upperB : a < b;
}

std::vector<Entry> Entries(const std::string& folder, const std::string& pattern,
                           QDir::Filters kind) {
    const QDir dir(NativeFolder(folder));
    // "*.*" also means names without a dot, as on the system's home platform.
    const std::string effective = pattern.empty() || pattern == "*.*" ? std::string("*") : pattern;
    std::vector<Entry> result;
    for (const QString& diskName :
         dir.entryList(kind | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        auto name = SystemName(diskName);
        if (name && MatchesWildcard(*name, effective))
            result.push_back({std::move(*name), diskName});
    }
    std::sort(result.begin(), result.end(),
              [](const Entry& a, const Entry& b) { return LessIgnoringCase(a.name, b.name); });
    return result;
}

// Splits a system path at its last separator: the folder keeps the separator.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
    const auto at = path.find_last_of("\\/");
    if (at == std::string::npos)
        return {std::string(), path};
    return {path.substr(0, at + 1), path.substr(at + 1)};
}

// The file a chain of symbolic links ends at (which may not exist yet); the path itself when
// it is no link. A loop of links gives the path back, and the save then fails on it.
QString FinalLinkTarget(const QString& nativePath) {
    QFileInfo info(nativePath);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? nativePath : info.filePath();
}

// Devices and pipes cannot be replaced, only written. A pipe without a reader fails at once
// instead of blocking, and a reader that goes away gives a failure, not SIGPIPE.
bool WriteDirectly(const QString& nativePath, const std::string& bytes) {
    const int fd =
        ::open(QFile::encodeName(nativePath).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool ok = true, brokenPipe = false;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        brokenPipe = n < 0 && errno == EPIPE;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    if (brokenPipe) {
        const timespec noWait{};
        ::sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ::close(fd) == 0 && ok;
}

} // namespace

QString NativePath(const std::string& path) {
    std::string_view rest = path;
    bool absolute = false;
    if (rest.size() >= 2 && rest[1] == ':' &&
        ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'))) {
        rest.remove_prefix(2);
        absolute = true;
    }
    if (!rest.empty() && IsSeparator(rest.front()))
        absolute = true;
    const bool trailing = !rest.empty() && IsSeparator(rest.back());

    QString result = absolute ? QStringLiteral("/") : QString();
    bool onDisk = true; // false once a component is missing: the rest is new and kept as written
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        const std::string component(rest.substr(start, end - start));
        start = end + 1;
        if (component.empty())
            continue;
        const QString written = FromWindows1252(component);
        if (!result.isEmpty() && !result.endsWith(u'/'))
            result += u'/';
        if (!onDisk || component == "." || component == ".." || ExistsExactly(result + written)) {
            result += written;
            continue;
        }
        if (const auto found = FindIgnoringCase(result, component)) {
            result += QFile::decodeName(*found);
        } else {
            result += written;
            onDisk = false;
        }
    }
    if (trailing && !result.endsWith(u'/'))
        result += u'/';
    return result;
}

std::string SystemPath(const QString& nativePath) {
    return ToWindows1252(nativePath.normalized(QString::NormalizationForm_C), '?');
}

std::optional<std::string> SystemNameOnDisk(std::string_view diskName) {
    // An ASCII name is its own Windows-1252 form: sound folders hold thousands of such names.
    if (IsAscii(diskName))
        return std::string(diskName);
    return SystemName(QFile::decodeName(QByteArray(diskName.data(), diskName.size())));
}

bool FileExistsSafe(const std::string& path) {
    const auto [folder, name] = SplitLast(path);
    if (name.empty())
        return false;
    if (HasWildcard(name))
        return !Entries(folder, name, QDir::Files).empty();
    return QFileInfo(NativePath(path)).isFile();
}

bool FolderExists(const std::string& path) {
    if (path.empty())
        return false;
    return QFileInfo(NativePath(path)).isDir();
}

bool FolderWritable(const std::string& path) {
    const QByteArray native = QFile::encodeName(NativePath(path));
    return ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) == 0;
}

bool CreateFolders(const std::string& path) {
    if (path.empty())
        return false;
    const QString native = NativePath(path);
    QDir().mkpath(native);
    return QFileInfo(native).isDir();
}

bool DeleteFilesByPattern(const std::string& pattern) {
    const auto [folder, name] = SplitLast(pattern);
    if (name.empty())
        return false;
    if (!HasWildcard(name)) {
        const QString native = NativePath(pattern);
        return QFileInfo(native).isFile() && QFile::remove(native);
    }
    const QDir dir(NativeFolder(folder));
    bool deleted = false;
    for (const Entry& entry : Entries(folder, name, QDir::Files))
        deleted = QFile::remove(dir.filePath(entry.nativeName)) || deleted;
    return deleted;
}

std::string NextFreeFileName(const std::string& folder, const std::string& prefix,
                             const std::string& suffix) {
    std::string head = folder;
    if (!head.empty() && !IsSeparator(head.back()))
        head += '/';
    head += prefix;
    // One listing instead of a lookup per number: recording folders grow large.
    const auto [searchFolder, namePrefix] = SplitLast(head);
    std::set<std::string> taken;
    for (const Entry& entry : Entries(searchFolder, "*", QDir::Files))
        taken.insert(UpperText(entry.name));
    for (long long n = 0;; ++n) {
        const std::string number = std::to_string(n);
        if (!taken.contains(UpperText(namePrefix + number + suffix)))
            return head + number + suffix;
    }
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    for (Entry& entry : Entries(folder, pattern, QDir::Files))
        names.push_back(std::move(entry.name));
    return names;
}

std::vector<std::string> ListFolders(const std::string& folder) {
    std::vector<std::string> names;
    for (Entry& entry : Entries(folder, "*", QDir::Dirs))
        names.push_back(std::move(entry.name));
    return names;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    return ReadSmallFile(path, NoFileLimit);
}

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit) {
    const QByteArray native = QFile::encodeName(NativePath(path));
    // Non-blocking open: a pipe with the name of a list file must not hang the program.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> result;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) <= limit) {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[64 * 1024];
        bool ok = true;
        // The size may change while we read: the limit also holds for what is read.
        while (ok) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
            ok = bytes.size() <= limit;
        }
        if (ok)
            result = std::move(bytes);
    }
    ::close(fd);
    return result;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    QString native = NativePath(path);
    if (native.isEmpty() || native.endsWith(u'/'))
        return false;
    if (!QDir().mkpath(QFileInfo(native).path()))
        return false;
    native = FinalLinkTarget(native);
    struct stat info;
    if (::stat(QFile::encodeName(native).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return !S_ISDIR(info.st_mode) && WriteDirectly(native, bytes);
    if (!QDir().mkpath(QFileInfo(native).path()))
        return false;
    // QSaveFile writes a temporary file beside the target, syncs it and renames it over the
    // target; no direct-write fallback, so a folder without write access fails cleanly.
    // Unbuffered: commit() ignores a failed flush of buffered data and would install a
    // truncated file (seen with a full disk or a file size limit).
    QSaveFile file(native);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.flush()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
