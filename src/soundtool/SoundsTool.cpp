/*
 * Implements a command-line tool with four commands over the trainer's sound recordings: list,
 * check, join and play. RunSoundsTool parses the arguments into Options, converting the text and
 * the exercise from UTF-8 to Windows-1252, and then dispatches. list, join and play build the same
 * SoundRequest as the trainer, through TrainerRequest. check instead reads text files and reports
 * each line the recordings cannot cover. The exit status is 0 on success, 1 on a failure, a
 * damaged recording or an interruption, and 2 on wrong usage.
 */
#include "SoundsTool.h"

#include "StopSignals.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"
#include "common/TextParsing.h"
#include "speech/JoinList.h"
#include "speech/SoundSequence.h"
#include "speech/TWAV.h"
#include "speech/TextSoundName.h"
#include "speech/WaveEdit.h"
#include "speech/twav6.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace {

constexpr const char* kUsage =
    "usage: zelvorin-sounds list [--exercise REL] [--plain] [--capitals] [--silent CHARS] TEXT\n"
    "       zelvorin-sounds check FILE...\n"
    "       zelvorin-sounds join [--exercise REL] TEXT -o OUT.wav|-\n"
    "       zelvorin-sounds play [--exercise REL] TEXT\n";

// Converts to the Windows-1252 encoding the sound lookup works in; Utf8 below converts back for
// printing.
std::string System(const std::string& utf8) {
    return ToWindows1252(QString::fromStdString(utf8));
}

std::string Utf8(const std::string& system) {
    return FromWindows1252(system).toStdString();
}

// A path given on the command line, taken relative to the current folder.
std::string CommandLinePath(const std::string& utf8) {
    return SystemPath(
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(utf8))));
}

// Used only for display, for example "sounds\1\a.wav" becomes "sounds/1/a.wav".
std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

struct Options {
    std::string exercise, silent, text, output; // output as given (UTF-8)
    bool plain = false, capitals = false;
    std::vector<std::string> files; // as given (UTF-8)
};

// Scanning starts at 1 because args[0] is the command. The value lambda consumes the following
// argument by advancing i. An option given last, as in "list --exercise", fails with "missing
// value after --exercise". Every argument that is not a known option, including ones starting with
// dashes, goes into files.
bool Parse(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                err << "missing value after " << a << "\n";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--exercise") {
            if (!value(o.exercise))
                return false;
            o.exercise = System(o.exercise);
        } else if (a == "--silent") {
            if (!value(o.silent))
                return false;
            o.silent = System(o.silent);
        } else if (a == "-o") {
            if (!value(o.output))
                return false;
        } else if (a == "--plain") {
            o.plain = true;
        } else if (a == "--capitals") {
            o.capitals = true;
        } else {
            o.files.push_back(a);
        }
    }
    // The first plain argument doubles as the text; list, join and play accept exactly one.
    if (!o.files.empty())
        o.text = System(o.files.front());
    return true;
}

// Folders are searched in the given order. An exercise whose sound name contains the literal on
// the next lines searches its own folder again in place of "2".
SoundRequest TrainerRequest(const Options& o) {
    SoundRequest r;
    r.text = o.text;
    r.SetRoots(SoundRoots("sounds\\"));
    const std::string exercise = TextSoundName(DataFolderOf(o.exercise), o.exercise);
    const bool words = exercise.find("Wort\xFC"
                                     "bungen") != std::string::npos;
    r.folders = {exercise, "1", words ? exercise : "2", "Silben", "Zeichen"};
    r.announceCapitals = o.capitals;
    r.silentChars = o.silent;
    r.keepBlanks = true;
    return r;
}

int Interrupted(std::ostream& err) {
    err << "zelvorin-sounds: interrupted\n";
    return 1;
}

// An empty find result means no combination of recordings says the whole text.
int NotCovered(const Options& o, std::ostream& err) {
    err << "\"" << Utf8(o.text) << "\": not covered by the recordings in "
        << Utf8(Slashes(ProgramFolder() + "sounds/")) << "\n";
    return 1;
}

struct ListedRecording {
    JoinLine line;
    bool damaged = false;
};

// The lines of a returned join list, each checked for a readable recording.
std::vector<ListedRecording> Recordings(const std::string& list) {
    std::vector<std::string> lines;
    SplitText(list, "\r\n", lines, false);
    std::vector<ListedRecording> recordings;
    std::map<std::string, bool> damaged; // a long text names the same few files again and again
    for (const std::string& text : lines)
        if (const auto line = ParseJoinLine(text)) {
            const auto known = damaged.find(line->path);
            const bool bad = known != damaged.end()
                                 ? known->second
                                 : (damaged[line->path] = ReadWaveInfo(line->path).frames < 0);
            recordings.push_back({*line, bad});
        }
    return recordings;
}

std::string Shown(const std::string& path) {
    return Utf8(Slashes(RelativePath(ProgramFolder(), path)));
}

// Reports the damaged recordings; false when there are any.
bool ReportDamaged(const std::vector<ListedRecording>& recordings, std::ostream& err) {
    bool whole = true;
    for (const auto& r : recordings)
        if (r.damaged) {
            err << Shown(r.line.path) << ": damaged recording (not a readable WAV file)\n";
            whole = false;
        }
    return whole;
}

int List(const Options& o, std::ostream& out, std::ostream& err) {
    twav6 sounds;
    SoundRequest r = TrainerRequest(o);
    r.returnList = true;
    // With returnList set, the result is the join list text parsed below; --plain switches to
    // FindSoundsPlain.
    const std::string list = o.plain ? sounds.FindSoundsPlain(r) : sounds.FindSounds(r);
    if (list.empty())
        return NotCovered(o, err);
    const auto recordings = Recordings(list);
    for (const auto& [line, damaged] : recordings) {
        out << Shown(line.path);
        // Offsets are printed only for a cut piece, that is, when the start or the end is nonzero.
        if (line.start > 0 || line.end > 0)
            out << ',' << line.start << ',' << line.end;
        if (damaged)
            out << " (damaged)";
        out << '\n';
    }
    // The list is printed in full even when the exit status is 1 because of a damaged recording.
    return ReportDamaged(recordings, err) ? 0 : 1;
}

int Check(const Options& o, const SoundsToolStreams& s) {
    TWAV chooser;
    bool allCovered = true;
    for (const std::string& file : o.files) {
        const std::string path = CommandLinePath(file);
        const auto lines = ReadTextLines(path);
        if (!lines) {
            s.err << file << ": cannot be read\n";
            allCovered = false;
            continue;
        }
        const std::string soundName = TextSoundName(DataFolderOf(path), path);
        const auto roots = SoundRoots("sounds\\");
        // When the text's sound folder exists under no root and the name lies under "Diktate\",
        // the lookup is skipped and every non-empty line is reported as uncovered.
        const bool missing =
            std::none_of(roots.begin(), roots.end(),
                         [&](const std::string& root) { return FolderExists(root + soundName); }) &&
            soundName.find("Diktate\\") != std::string::npos;
        // Progress only where someone watches it, and only where it takes a while.
        const bool progress = s.errIsTerminal && lines->size() >= 200;
        for (std::size_t n = 0; n < lines->size(); ++n) {
            // Returns at once, so the remaining lines and files go unchecked.
            if (StopSignals::Requested())
                return Interrupted(s.err);
            if (progress && n % 50 == 0)
                s.err << '\r' << file << ": line " << n + 1 << " of " << lines->size()
                      << std::flush;
            const std::string& text = (*lines)[n];
            if (text.empty())
                continue;
            // A line is covered when it needs at most one recording more than it has separators.
            // For example, "Ja, gut." has three separators (comma, blank, full stop) and may take
            // at most four recordings.
            const auto separators = std::count_if(text.begin(), text.end(), [](char c) {
                return std::string_view(" !\",.:?").find(c) != std::string_view::npos;
            });
            bool covered = false;
            if (!missing) {
                SoundRequest r;
                r.text = text;
                r.SetRoots(roots);
                r.folders = {soundName, "1", soundName, "3", "Zeichen"};
                const auto list = chooser.ListSounds(r);
                covered = list && static_cast<long>(list->size()) <= separators + 1;
            }
            if (!covered) {
                // Erases the progress line with a carriage return and the terminal's
                // erase-to-end-of-line, so the report does not mix with it.
                if (progress)
                    s.err << "\r\x1b[K" << std::flush;
                s.out << file << ':' << n + 1 << ": " << Utf8(text) << '\n' << std::flush;
                allCovered = false;
            }
        }
        if (progress)
            s.err << "\r\x1b[K" << std::flush;
    }
    return allCovered ? 0 : 1;
}

// Writes the joined file: standard output for "-"; devices and pipes directly (a rename would
// replace them); a symbolic link's target in its place; a regular file atomically. Missing
// folders are not made.
bool WriteOutput(const std::string& given, const std::string& bytes, std::ostream& out,
                 std::ostream& err) {
    // Standard output is written raw, and success is judged by the stream state after the flush.
    if (given == "-") {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            err << "standard output: cannot be written\n";
        return static_cast<bool>(out);
    }
    const QString native = NativePath(CommandLinePath(given));
    // The save creates missing folders; a teacher's mistyped folder must not appear silently.
    QFileInfo info(native);
    // An existing link target is resolved fully. For a dangling link the target is taken as
    // written, so the folder check applies to where the file will land.
    if (info.isSymLink())
        info.setFile(info.exists() ? info.canonicalFilePath() : info.symLinkTarget());
    if (!info.dir().exists()) {
        err << given << ": the folder " << info.dir().path().toStdString() << " does not exist\n";
        return false;
    }
    // Links keep being links; devices and pipes are written, never replaced.
    if (!WriteFileAtomic(SystemPath(native), bytes)) {
        err << given << ": cannot be written\n";
        return false;
    }
    return true;
}

// Every recording the text needs is there and readable; else the exit status, said on err.
int CheckRecordings(twav6& sounds, const Options& o, std::ostream& err) {
    SoundRequest listed = TrainerRequest(o);
    listed.returnList = true;
    const std::string list = sounds.FindSounds(listed);
    if (list.empty())
        return NotCovered(o, err);
    return ReportDamaged(Recordings(list), err) ? 0 : 1;
}

int Join(const Options& o, std::ostream& out, std::ostream& err) {
    // Join requires -o; without it the usage is printed and the status is 2.
    if (o.output.empty()) {
        err << kUsage;
        return 2;
    }
    twav6 sounds;
    if (const int failed = CheckRecordings(sounds, o, err))
        return failed;
    if (!sounds.EnsureTempFolder()) {
        err << "no temporary folder can be made (tried " << Utf8(Slashes(ProgramFolder()))
            << "tempwav and the user's cache)\n";
        return 1;
    }
    if (StopSignals::Requested())
        return Interrupted(err);
    // Without returnList the find result is the path of the joined file in the temporary folder,
    // whose bytes are then copied to the output.
    const std::string joined = sounds.FindSounds(TrainerRequest(o));
    const auto bytes = joined.empty() ? std::nullopt : ReadFileBytes(joined);
    if (!bytes) {
        err << "the recordings could not be joined in " << Utf8(Slashes(sounds.TempFolder)) << "\n";
        return 1;
    }
    if (!WriteOutput(o.output, *bytes, out, err))
        return 1;
    // The piece ends would spoil a WAV file on standard output.
    if (o.output != "-")
        for (const auto position : sounds.PiecePositions)
            out << position << '\n';
    return 0;
}

int Play(const Options& o, std::ostream& err) {
    twav6 sounds;
    if (const int failed = CheckRecordings(sounds, o, err))
        return failed;
    const std::string joined = sounds.FindSounds(TrainerRequest(o));
    if (joined.empty()) {
        err << "the recordings could not be joined\n";
        return 1;
    }
    // Piece by piece, as the trainer plays it; each notice is one posted event.
    SoundSequence sequence(sounds);
    const int pieces = static_cast<int>(sounds.PiecePositions.size());
    // With more than one piece the first piece's position is passed, otherwise -1. SoundSequence
    // then counts the pieces as their notices arrive.
    if (!sounds.PlayFile(&sequence, joined, true, pieces > 1 ? sounds.PiecePositions[0] : -1)) {
        err << "no sound device\n";
        return 1;
    }
    // With three pieces, the loop waits in the event loop until Piece() reaches 3 or a stop is
    // requested.
    while (sequence.Piece() < pieces && !StopSignals::Requested())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (StopSignals::Requested()) {
        sounds.StopAll(); // stops the device and removes the joined file
        return Interrupted(err);
    }
    return 0;
}

} // namespace

int RunSoundsTool(const std::vector<std::string>& args, const SoundsToolStreams& streams) {
    Options o;
    if (args.empty() || !Parse(args, o, streams.err)) {
        streams.err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    // check needs at least one file. Without any, the count test below prints the usage.
    if (command == "check" && !o.files.empty())
        return Check(o, streams);
    if (o.files.size() != 1) {
        streams.err << kUsage;
        return 2;
    }
    if (command == "list")
        return List(o, streams.out, streams.err);
    if (command == "join")
        return Join(o, streams.out, streams.err);
    if (command == "play")
        return Play(o, streams.err);
    // An unknown command also gives status 2.
    streams.err << kUsage;
    return 2;
}
