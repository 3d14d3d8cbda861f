/*
 * Loads the shell's startup lists from folders under the program path: pictures, sound names,
 * filters and recent files. It also saves the recent files back. The recent-files record keeps
 * what saving needs: whether the file could be read and, for a UTF-8 file, its raw lines.
 * SaveRecentFiles uses those raw lines to write untouched names back byte for byte.
 */
#include "StartupFiles.h"

#include "ShellState.h"
#include "common/CharCase.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextParsing.h"

#include <QFileInfo>
#include <algorithm>
#include <string_view>

PictureList LoadPictureList() {
    PictureList list;
    const std::string folder = ResolveProgramPath("emfs\\");
    for (const std::string& name : ListFiles(folder, "*.emf")) {
        auto picture = std::make_shared<Picture>();
        // A picture that fails to load is skipped.
        if (!picture->Load(NativePath(folder + name)))
            continue;
        // The last four characters, the ".emf" the pattern matched, are dropped: "tree.emf" is
        // named "tree".
        std::string base = name.substr(0, name.size() - 4);
        list.push_back(NamedPicture{base, std::move(picture)});
    }
    return list;
}

TextList LoadWavList() {
    TextList list;
    // ListFiles sorts without regard to letter case, as the editor shows the list.
    // The user's own ones (installed read-only) and the installation's, each name once.
    for (const std::string& folder : ReadableFolders("wavs\\"))
        for (const std::string& name : ListFiles(folder, "_*.wav"))
            if (std::none_of(list.begin(), list.end(), [&](const std::string& entry) {
                    // A name met again in a later folder, in any letter case, is skipped, so the
                    // first folder ReadableFolders yields wins.
                    return SameTextIgnoringCase(entry, "wavs\\" + name);
                }))
                list.push_back("wavs\\" + name);
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        // Upper-cased copies are compared, so "_A.wav" sorts before "_b.wav".
        return UpperText(a) < UpperText(b);
    });
    return list;
}

TextList LoadFilterList() {
    return LoadTextList("bgi7\\filter.txt");
}

std::string RecentFilesPath() {
    const std::string& folder = Shell().dataFolder;
    // "BGI7" in any letter case maps straight to the program folder's "Bgi7"; any other folder
    // goes through ResolveProgramPath.
    if (SameTextIgnoringCase(folder, "BGI7"))
        return ProgramFolder() + "Bgi7\\filelist.txt";
    return WithTrailingBackslash(ResolveProgramPath(folder)) + "filelist.txt";
}

RecentFilesList LoadRecentFiles() {
    RecentFilesList list;
    const std::string path = ReadablePath(RecentFilesPath());
    const auto bytes = ReadSmallFile(path, ListFileLimit);
    if (!bytes) {
        // Missing is an empty list; anything else there (unreadable, far too large) is kept.
        list.readable = !QFileInfo::exists(NativePath(path));
        return list;
    }
    // The entries are decoded for the program's use; fileLines keep the undecoded lines only when
    // the bytes read as UTF-8.
    list.entries = SplitLines(DecodeTextFileBytes(*bytes));
    list.utf8 = ReadsAsUtf8(*bytes);
    if (list.utf8) {
        std::string_view text = *bytes;
        // A leading UTF-8 byte order mark is dropped so it does not stay on the first raw line.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        list.fileLines = SplitLines(std::string(text));
    }
    return list;
}

bool SaveRecentFiles(const RecentFilesList& list) {
    // A file that is present but could not be read is never written over.
    if (!list.readable)
        return false;
    // At most 20 entries are saved: a list of 25 saves its first 20.
    const std::size_t count = std::min<std::size_t>(list.entries.size(), 20);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& entry = list.entries[i];
        // A list that was not UTF-8 is written as its Windows-1252 entries unchanged.
        if (!list.utf8) {
            bytes += entry;
        } else {
            // A name the file held is written back as it was: its characters outside
            // Windows-1252 became "?" in the entry.
            const auto same = std::find_if(
                list.fileLines.begin(), list.fileLines.end(),
                [&](const std::string& line) { return DecodeTextFileBytes(line) == entry; });
            // A name not found among the file's lines is encoded from Windows-1252 to UTF-8.
            bytes += same != list.fileLines.end() ? *same
                                                  : FromWindows1252(entry).toUtf8().toStdString();
        }
        // Every line ends with CRLF, the last one included.
        bytes += "\r\n";
    }
    // The file is written through WriteFileAtomic at the writable counterpart of the path it was
    // read from.
    return WriteFileAtomic(WritablePath(RecentFilesPath()), bytes);
}
