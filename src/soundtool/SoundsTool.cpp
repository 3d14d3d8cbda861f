#include "SoundsTool.h"

#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"
#include "common/TextParsing.h"
#include "speech/JoinList.h"
#include "speech/SoundSequence.h"
#include "speech/TWAV.h"
#include "speech/twav6.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

namespace {

constexpr const char* kUsage =
    "usage: zelvorin-sounds list [--exercise REL] [--plain] [--capitals] [--silent CHARS] TEXT\n"
    "       zelvorin-sounds check FILE...\n"
    "       zelvorin-sounds join [--exercise REL] TEXT -o OUT.wav\n"
    "       zelvorin-sounds play [--exercise REL] TEXT\n";

std::string System(const std::string& utf8) {
    return ToWindows1252(QString::fromStdString(utf8));
}

std::string Utf8(const std::string& system) {
    return FromWindows1252(system).toStdString();
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Backslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The exercise's sound folder: its path relative to the program folder without extension.
std::string SoundName(const std::string& relative) {
    std::string name = Backslashes(relative);
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('\\');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    while (!name.empty() && name.front() == '\\')
        name.erase(0, 1);
    return name;
}

struct Options {
    std::string exercise, silent, text, output;
    bool plain = false, capitals = false;
    std::vector<std::string> files;
};

bool Parse(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                err << "missing value after " << a << "\n";
                return false;
            }
            into = System(args[++i]);
            return true;
        };
        if (a == "--exercise") {
            if (!value(o.exercise))
                return false;
        } else if (a == "--silent") {
            if (!value(o.silent))
                return false;
        } else if (a == "-o") {
            if (!value(o.output))
                return false;
        } else if (a == "--plain") {
            o.plain = true;
        } else if (a == "--capitals") {
            o.capitals = true;
        } else {
            o.files.push_back(System(a));
        }
    }
    if (!o.files.empty())
        o.text = o.files.front();
    return true;
}

SoundRequest TrainerRequest(const Options& o) {
    SoundRequest r;
    r.text = o.text;
    r.root = ProgramFolder() + "sounds\\";
    const std::string exercise = SoundName(o.exercise);
    const bool words = exercise.find("Wort\xFC"
                                     "bungen") != std::string::npos;
    r.folders = {exercise, "1", words ? exercise : "2", "Silben", "Zeichen"};
    r.announceCapitals = o.capitals;
    r.silentChars = o.silent;
    r.keepBlanks = true;
    return r;
}

int List(const Options& o, std::ostream& out) {
    twav6 sounds;
    SoundRequest r = TrainerRequest(o);
    r.returnList = true;
    const std::string list = o.plain ? sounds.FindSoundsPlain(r) : sounds.FindSounds(r);
    if (list.empty())
        return 1;
    std::vector<std::string> lines;
    SplitText(list, "\r\n", lines, false);
    for (const std::string& text : lines) {
        const auto line = ParseJoinLine(text);
        if (!line)
            continue;
        out << Utf8(Slashes(RelativePath(ProgramFolder(), line->path)));
        if (line->start > 0 || line->end > 0)
            out << ',' << line->start << ',' << line->end;
        out << '\n';
    }
    return 0;
}

int Check(const Options& o, std::ostream& out, std::ostream& err) {
    TWAV chooser;
    bool allCovered = true;
    for (const std::string& file : o.files) {
        const std::string path = ResolveProgramPath(file);
        const auto lines = ReadTextLines(path);
        if (!lines) {
            err << Utf8(file) << ": cannot be read\n";
            allCovered = false;
            continue;
        }
        const std::string soundName = SoundName(RelativePath(ProgramFolder(), path));
        const bool missing = !FolderExists(ProgramFolder() + "sounds\\" + soundName) &&
                             soundName.find("Diktate\\") != std::string::npos;
        for (std::size_t n = 0; n < lines->size(); ++n) {
            const std::string& text = (*lines)[n];
            if (text.empty())
                continue;
            const auto separators = std::count_if(text.begin(), text.end(), [](char c) {
                return std::string_view(" !\",.:?").find(c) != std::string_view::npos;
            });
            bool covered = false;
            if (!missing) {
                SoundRequest r;
                r.text = text;
                r.root = ProgramFolder() + "sounds\\";
                r.folders = {soundName, "1", soundName, "3", "Zeichen"};
                const auto list = chooser.ListSounds(r);
                covered = list && static_cast<long>(list->size()) <= separators + 1;
            }
            if (!covered) {
                out << Utf8(file) << ':' << n + 1 << ": " << Utf8(text) << '\n';
                allCovered = false;
            }
        }
    }
    return allCovered ? 0 : 1;
}

int Join(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.output.empty()) {
        err << kUsage;
        return 2;
    }
    twav6 sounds;
    const std::string joined = sounds.FindSounds(TrainerRequest(o));
    if (joined.empty())
        return 1;
    const auto bytes = ReadFileBytes(joined);
    if (!bytes || !WriteFileAtomic(ResolveProgramPath(o.output), *bytes)) {
        err << Utf8(o.output) << ": cannot be written\n";
        return 1;
    }
    for (const auto position : sounds.PiecePositions)
        out << position << '\n';
    return 0;
}

int Play(const Options& o, std::ostream& err) {
    twav6 sounds;
    const std::string joined = sounds.FindSounds(TrainerRequest(o));
    if (joined.empty())
        return 1;
    // Piece by piece, as the trainer plays it; each notice is one posted event.
    SoundSequence sequence(sounds);
    const int pieces = static_cast<int>(sounds.PiecePositions.size());
    if (!sounds.PlayFile(&sequence, joined, true, pieces > 1 ? sounds.PiecePositions[0] : -1)) {
        err << "no sound device\n";
        return 1;
    }
    while (sequence.Piece() < pieces)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

} // namespace

int RunSoundsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    if (args.empty() || !Parse(args, o, err)) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "check" && !o.files.empty())
        return Check(o, out, err);
    if (o.files.size() != 1) {
        err << kUsage;
        return 2;
    }
    if (command == "list")
        return List(o, out);
    if (command == "join")
        return Join(o, out, err);
    if (command == "play")
        return Play(o, err);
    err << kUsage;
    return 2;
}
