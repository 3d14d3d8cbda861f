#include "StartupFiles.h"

#include "common/CharCase.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextParsing.h"

#include <algorithm>

PictureList LoadPictureList() {
    PictureList list;
    const std::string folder = ResolveProgramPath("emfs\\");
    for (const std::string& name : ListFiles(folder, "*.emf")) {
        auto picture = std::make_shared<Picture>();
        if (!picture->Load(NativePath(folder + name)))
            continue;
        std::string base = name.substr(0, name.size() - 4);
        list.push_back(NamedPicture{base, std::move(picture)});
    }
    return list;
}

TextList LoadWavList() {
    TextList list;
    for (const std::string& name : ListFiles(ResolveProgramPath("wavs\\"), "_*.wav"))
        list.push_back("wavs\\" + name);
    std::sort(list.begin(), list.end());
    return list;
}

TextList LoadFilterList() {
    return LoadTextList("bgi7\\filter.txt");
}

std::string& DataFolder() {
    static std::string folder = "Bgi7";
    return folder;
}

std::string RecentFilesPath() {
    std::string folder = DataFolder();
    if (SameTextIgnoringCase(folder, "BGI7"))
        return ProgramFolder() + "Bgi7\\filelist.txt";
    return WithTrailingBackslash(ResolveProgramPath(folder)) + "filelist.txt";
}

TextList LoadRecentFiles() {
    return ReadTextLines(RecentFilesPath()).value_or(TextList());
}

bool SaveRecentFiles(const TextList& entries) {
    TextList first(entries.begin(), entries.begin() + std::min<size_t>(entries.size(), 20));
    std::string path = RecentFilesPath();
    CreateFolders(ParentFolder(path));
    return SaveTextList(path, first);
}
