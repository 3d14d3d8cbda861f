#pragma once
// The file layer: maps the system's paths (Windows-1252, '\' or '/', any letter case) onto the
// native file system (UTF-8 names, '/'), resolving every existing component without regard to
// letter case. Components that do not exist yet are kept as written.
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Native path for a system path. Absolute when it starts with '\', '/' or holds a drive colon
// ("C:\x" maps to "/x"); otherwise relative to the current folder.
QString NativePath(const std::string& path);
// The system's form of a native path: Windows-1252; the '/' separators stay, so the result
// counts as absolute for ResolveProgramPath.
std::string SystemPath(const QString& nativePath);
// The system's form of a name as a folder listing gives it (UTF-8 bytes): Windows-1252 with
// accents composed; nullopt when a character has no Windows-1252 form. The system cannot write
// such a name, so it never matches one.
std::optional<std::string> SystemNameOnDisk(std::string_view diskName);

bool FileExistsSafe(const std::string& path); // a file (not a folder); wildcards * and ? allowed
bool FolderExists(const std::string& path);
// Whether the user may create files in the folder now: the effective rights count, so root that
// gave up its override capability is refused like anyone else.
bool FolderWritable(const std::string& path);
bool CreateFolders(const std::string& path); // all missing components; true when it exists after
bool DeleteFilesByPattern(const std::string& pattern);
std::string NextFreeFileName(const std::string& folder, const std::string& prefix,
                             const std::string& suffix);
// Names (not paths) of the files in folder matching a wildcard pattern ("_*.wav"), compared
// without regard to letter case, sorted.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);
std::vector<std::string> ListFolders(const std::string& folder);

// Limits far above any valid file of each kind: a larger file is damaged and is not read.
constexpr std::size_t OptionsFileLimit = 64 * 1024;        // "tastatur.opt"
constexpr std::size_t ClickRegionFileLimit = 1024 * 1024;  // "maustxt\*.mtb"
constexpr std::size_t ListFileLimit = 16 * 1024 * 1024;    // "filelist.txt", "filter.txt", ...
constexpr std::size_t PrinterFileLimit = 16 * 1024 * 1024; // "lptb.txt", files to print
constexpr std::size_t NoFileLimit = static_cast<std::size_t>(-1);

std::optional<std::string> ReadFileBytes(const std::string& path);
// The bytes of a regular file of at most limit bytes; nullopt when it is missing, unreadable or
// larger, without reading more than limit + 1 bytes of it.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit);
// A regular file (or a new one) is written beside the target and renamed over it, so a failed
// write keeps the old file whole. A symbolic link is followed and its final target replaced,
// the link stays. Devices and pipes are written directly; a pipe without a reader fails.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);
