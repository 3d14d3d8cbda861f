/*
 * Finds the program folder and rewrites path text without touching the disk. ProgramFolder returns
 * the folder set by SetProgramFolder (held under a mutex) or, failing that, the executable's
 * folder in Windows-1252 with a trailing '/'. The other functions treat '\' and '/' alike and
 * compare bytes after UpperChar, so letter case is ignored. ResolveProgramPath builds on
 * ProgramFolder and ParentFolder, and RelativePath on WithTrailingBackslash.
 */
#include "ProgramPaths.h"

#include "CharCase.h"
#include "CodePage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Guards folderOverride, which an empty text marks as unset; SetProgramFolder and ProgramFolder
// may run on different threads.
std::mutex folderMutex;
std::string folderOverride; // guarded by folderMutex

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Any two separators match each other; all other bytes are compared after UpperChar on their
// unsigned value.
bool SamePathChar(char a, char b) {
    if (IsSeparator(a) && IsSeparator(b))
        return true;
    return UpperChar(static_cast<std::uint8_t>(a)) == UpperChar(static_cast<std::uint8_t>(b));
}

// The four-iterator std::equal also compares lengths, so texts of different lengths never match.
bool SamePathText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SamePathChar);
}

// name is a view into the text given to FolderComponents, so it is valid only while that text
// lives.
struct Component {
    std::string_view name;
    std::size_t end; // offset just behind the separator that closes it
};

// The components of path that are closed by a separator; a last part without one is left out.
std::vector<Component> FolderComponents(std::string_view path) {
    std::vector<Component> components;
    std::size_t start = 0;
    // "/a\b/c" gives "" (end 1), "a" (end 3) and "b" (end 5); "c" has no closing separator and is
    // dropped, and a leading separator yields an empty first name.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            components.push_back({path.substr(start, i - start), i + 1});
            start = i + 1;
        }
    }
    return components;
}

// Without an application object, the link target of /proc/self/exe is read once, on the first such
// call, and kept in the static.
QFileInfo Executable() {
    if (QCoreApplication::instance() != nullptr)
        return QFileInfo(QCoreApplication::applicationFilePath());
    // Without an application object (tools, tests) the kernel still knows the executable.
    static const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return executable;
}

QString ExecutableFolder() {
    return Executable().absolutePath();
}

} // namespace

std::string ProgramFolder() {
    {
        // Only the copy of the override is made under the lock, which is released before the
        // executable is queried.
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty())
            return folderOverride;
    }
    return WithTrailingBackslash(ToWindows1252(ExecutableFolder()));
}

std::string ProgramFileName() {
    return ToWindows1252(Executable().fileName());
}

std::string ProgramName() {
    return ToWindows1252(Executable().completeBaseName());
}

void SetProgramFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    // An empty folder stays empty, which clears the override so ProgramFolder falls back to the
    // executable's folder.
    folderOverride = WithTrailingBackslash(folder);
}

bool IsAbsolutePath(const std::string& path) {
    // A colon anywhere or a "\\" anywhere counts; a single leading '\' does not, so "\x" is
    // resolved against the program folder.
    return path.find(':') != std::string::npos || path.find("\\\\") != std::string::npos ||
           path.starts_with('/');
}

std::string ResolveProgramPath(const std::string& path) {
    if (IsAbsolutePath(path))
        return path;
    std::string folder = ProgramFolder();
    std::string_view rest = path;
    if (rest.starts_with('\\'))
        rest.remove_prefix(1);
    // Only ".." followed by a separator climbs: with folder "/opt/p/", "..\data\x" becomes
    // "/opt/data\x", its separators kept as written.
    while (rest.size() >= 3 && rest.starts_with("..") && IsSeparator(rest[2])) {
        rest.remove_prefix(3);
        folder = ParentFolder(folder);
        if (folder.empty())
            return path; // climbed above the root
    }
    if (folder.empty())
        return path;
    return folder + std::string(rest);
}

std::string ParentFolder(const std::string& path) {
    if (path.size() < 2)
        return {};
    // The loop starts at the second-to-last byte, so a trailing separator is skipped: "/opt/p/"
    // gives "/opt/", "/x" gives "/", and "/" gives empty text.
    for (std::size_t i = path.size() - 1; i-- > 0;)
        if (IsSeparator(path[i]))
            return path.substr(0, i + 1);
    return {};
}

std::string WithTrailingBackslash(const std::string& text) {
    if (text.empty() || IsSeparator(text.back()))
        return text;
    // A '/' is added despite the name, which matches ProgramFolder's form.
    return text + '/';
}

std::string RelativePath(const std::string& base, const std::string& path) {
    if (base.empty())
        return path;
    const std::string folder = WithTrailingBackslash(base);
    // Fast path: base "C:\a\b" and path "c:/a/b/x.txt" share the prefix "C:\a\b/" under
    // SamePathChar, giving "x.txt".
    if (path.size() >= folder.size() &&
        SamePathText(std::string_view(path).substr(0, folder.size()), folder))
        return path.substr(folder.size());

    const auto baseParts = FolderComponents(folder);
    const auto pathParts = FolderComponents(path);
    // With base "/a/b/" and path "/a/c/x", the empty root name and "a" match, so common is 2, one
    // "..\" is added, and pathParts[1].end gives "c/x": "..\c/x".
    std::size_t common = 0;
    while (common < baseParts.size() && common < pathParts.size() &&
           SamePathText(baseParts[common].name, pathParts[common].name))
        ++common;
    // This is also reached when path has no separator at all and so has no folder components.
    if (common == 0)
        return path; // another drive or root: no relative form
    std::string result;
    for (std::size_t i = common; i < baseParts.size(); ++i)
        result += "..\\";
    return result + path.substr(pathParts[common - 1].end);
}

std::string Backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string WithoutExtension(const std::string& path) {
    // A dot before the last separator lies in a folder name, so "a.b/c" stays whole; "/x/.cfg"
    // becomes "/x/".
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}
