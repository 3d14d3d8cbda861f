/*
 * Turns the learner's file choice into the trainer's word and sentence lists. LoadExerciseFiles
 * gets the files from the chooser window or, when there is none, from ChooseExerciseFile. That
 * function imitates the chooser's first offer: the newest recent entry that still exists, else the
 * first accepted file found depth first. TakeExerciseFiles then loads the files and keeps the
 * typeable lines. It takes the sound folder hint and the protocol file name from the first file
 * and may switch the kind to Finger. Finally it moves the lists into Trainer() and the line range
 * into the screen. It empties screen.chosenFiles at the end.
 */
#include "ExerciseFiles.h"

#include "ExerciseLists.h"
#include "TrainerState.h"
#include "common/CharCase.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"
#include "common/TextParsing.h"
#include "screen/ChooseWordList.h"
#include "screen/KeyCodes.h"
#include "screen/ScreenState.h"
#include "speech/TextSoundName.h"

#include <algorithm>

namespace {

const char* const RecentList = "Bgi7\\letzte.txt";
const char* const AcceptedExtensions = ".txt;.fin";

// The chooser's rule: the upper-cased extension occurs in the accepted list; none never does.
bool IsAcceptedExtension(const std::string& name) {
    // Example: "Lektion.fin" gives ".FIN", which occurs in ".TXT;.FIN". A name without a dot is
    // rejected.
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    return UpperText(AcceptedExtensions).find(UpperText(name.substr(dot))) != std::string::npos;
}

// Depth first, names in order: the first accepted file under folder (program-folder relative).
bool FirstAcceptedFile(const std::string& folder, std::string& file, int depth = 0) {
    // Files of a folder are tried before its subfolders, and the search stops below depth 8.
    if (folder.empty() || depth > 8)
        return false;
    const std::string absolute = ResolveProgramPath(folder);
    for (const auto& name : ListFiles(absolute, "*"))
        if (IsAcceptedExtension(name)) {
            file = folder + "\\" + name;
            return true;
        }
    for (const auto& name : ListFolders(absolute))
        if (FirstAcceptedFile(folder + "\\" + name, file, depth + 1))
            return true;
    return false;
}

} // namespace

bool ChooseExerciseFile(const std::string& folder, const std::string& subfolder,
                        std::vector<std::string>& files, int& startIndex) {
    files.clear();
    startIndex = 0;
    // The chooser writes recent entries relative to the folder part of its root path.
    const std::string root = Backslashed(folder);
    const auto cut = root.find_last_of('\\');
    // Example: folder "Texte\Diktate" gives base "Texte\", so the entry "Diktate\a.txt" becomes
    // "Texte\Diktate\a.txt". A root without a backslash gives an empty base.
    const std::string base = cut == std::string::npos ? std::string() : root.substr(0, cut + 1);
    for (const auto& entry : LoadTextList(RecentList)) {
        std::string name = NameOfAssignment(entry, false);
        // Quotes around a name are dropped.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        if (name.empty() || !FileExistsSafe(ResolveProgramPath(base + name)))
            continue;
        files.push_back(base + name);
        // The remembered line is 1-based: "3" gives startIndex 2, and a missing value or 0 gives
        // 0. Only the first entry that still exists is used.
        startIndex = std::max(0, LeadingNumber(ValueOfAssignment(entry, false), 0) - 1);
        return true;
    }
    std::string file;
    // The subfolder is searched only when nothing accepted lies under folder.
    if (FirstAcceptedFile(root, file) || FirstAcceptedFile(Backslashed(subfolder), file)) {
        files.push_back(file);
        return true;
    }
    return false;
}

ExerciseKind KindOfChosenFile(ExerciseKind kind, const std::string& folderHint) {
    // The literal is split because "\xFCbungen" would read the hex digit b as part of the escape.
    if (kind == ExerciseKind::Finger && folderHint.find("Finger\xFC"
                                                        "bungen") == std::string::npos)
        return ExerciseKind::Words;
    return kind;
}

bool LoadExerciseFiles(grundschirm& screen, const std::string& folder,
                       const std::string& subfolder) {
    auto& t = Trainer();
    int start = 0;
    // Without a chooser window (trainer tests) the chooser's first offer is taken as chosen.
    const bool chosen =
        Screen().Chooser ? ChooseWordList(folder, subfolder, RecentList, screen.chosenFiles, start)
                         : ChooseExerciseFile(folder, subfolder, screen.chosenFiles, start);
    // Both a cancelled choice and files with nothing to type leave lastKey at Escape.
    if (!chosen || !TakeExerciseFiles(screen, screen.chosenFiles, start)) {
        t.lastKey = Key::Escape;
        return false;
    }
    return true;
}

bool TakeExerciseFiles(grundschirm& screen, const std::vector<std::string>& files, int startIndex) {
    auto& t = Trainer();
    // The chooser counts every line of the file.
    std::vector<TextList> texts;
    for (const auto& file : files)
        texts.push_back(LoadTextList(file));
    // kept.start is -1 when startIndex lies past every line read. It becomes 0 below.
    TypeableLines kept = KeepTypeableLines(texts, startIndex);
    std::vector<std::string>& lines = kept.lines;
    const int start = kept.start;
    if (!files.empty()) {
        std::string hint = files.front();
        const std::string base = DataFolderOf(hint);
        // The hint comes from the first file only, so every file of the run shares its sound
        // folder.
        t.exerciseFolderHint = TextSoundName(base, hint);
        if (IsAbsolutePath(hint))
            hint = RelativePath(ProgramFolder(), hint);
        t.exerciseFileName = Backslashed(hint); // the protocol's "Datei:"
    }
    // A hint containing "1-F" or "2-W" overrides whatever kind was set before.
    if (t.exerciseFolderHint.find("1-F") != std::string::npos ||
        t.exerciseFolderHint.find("2-W") != std::string::npos)
        t.exerciseKind = ExerciseKind::Finger;
    const auto roots = SoundRoots("sounds\\");
    // The folder only needs to exist under one of the sound roots.
    t.soundFolderExists = std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
        return FolderExists(root + t.exerciseFolderHint);
    });

    UnitLists lists = MakeUnitLists(lines, t.exerciseKind);
    std::vector<std::string>& words = lists.words;
    std::vector<std::string>& sentences = lists.sentences;
    const int count = static_cast<int>(lines.size());
    // The lists are padded with empty entries or cut to TrainerListSize, while the counts come
    // from the kept lines.
    words.resize(TrainerListSize);
    sentences.resize(TrainerListSize);
    t.wordList = std::move(words);
    t.sentenceList = std::move(sentences);
    // The counts are last indices: 5 kept lines give 4, and no kept line gives 0, with false
    // returned.
    t.wordCount = t.sentenceCount = std::max(count - 1, 0);
    t.wordIndex = start >= 0 && start < count ? start : 0;
    screen.fileLines = std::move(lines);
    // The chosen files are released once taken (they may be the list passed in).
    screen.chosenFiles.clear();
    screen.lineIndex = 0;
    screen.lastLine = std::max(count - 1, 0);
    return count > 0;
}
