/*
 * Turns speech texts into cleaned WAV files in a cache folder, each named by a hash of a recipe
 * string, the text's style and the text, by running espeak-ng as child processes. Prepare speaks
 * the texts whose cache file is missing, keeping up to jobs_ children running, polling them, and
 * passing each good output to Finish, which trims, normalises and writes the cache file. Sound
 * reads a cache file on demand and keeps the parsed wave in loaded_ so it is parsed once. A
 * failure stops new starts, and Prepare reaps every remaining child before returning.
 */
#include "SpeechSynth.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
// Changing how texts are spoken or cleaned up must change this, so that old cache entries
// are not used.
const char kRecipeVersion[] = "espeak-ng de 22050 trim300/5/20 peak23000 v1";
const int kTimeoutSeconds = 60;

std::uint64_t Fnv1a(const std::string& text) {
    // FNV-1a: start from the 64-bit offset basis, then for each byte xor it in and multiply by the
    // 64-bit prime.
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

struct Running {
    pid_t pid = 0;
    SpeechText text;
    std::string rawPath;
    std::chrono::steady_clock::time_point started;
};

QString Native(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), utf8.size());
}

std::optional<std::string> ReadAll(const std::string& path) {
    QFile file(Native(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), bytes.size());
}
} // namespace

SpeechSynth::SpeechSynth(std::string cacheFolder, int jobs, std::string program)
    : cacheFolder_(std::move(cacheFolder)), jobs_(jobs < 1 ? 1 : jobs),
      program_(std::move(program)) {}

std::string SpeechSynth::CacheName(const SpeechText& text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(
                      Fnv1a(std::string(kRecipeVersion) + '|' +
                            std::to_string(static_cast<int>(text.style)) + '|' + text.text)));
    // The result is 16 lower-case hex digits and ".wav"; Recording::Fingerprint takes the first 16
    // characters as the hash.
    return std::string(hex) + ".wav";
}

std::string SpeechSynth::CachePath(const SpeechText& text) const {
    return cacheFolder_ + "/" + CacheName(text);
}

std::vector<std::string> SpeechSynth::Arguments(const SpeechText& text,
                                                const std::string& output) const {
    std::vector<std::string> args = {program_, "-v", "de", "-b", "1", "-w", output};
    std::string spoken = text.text;
    switch (text.style) {
    case SpeechText::Style::Word:
    case SpeechText::Style::Letter:
        args.insert(args.end(), {"-s", "140"});
        break;
    case SpeechText::Style::Sentence:
        // Slower, with a little gap between words: a dictation for young children.
        args.insert(args.end(), {"-s", "125", "-g", "3"});
        break;
    case SpeechText::Style::Phonemes:
        args.insert(args.end(), {"-s", "120"});
        // Double brackets make espeak-ng read the text as phoneme mnemonics.
        spoken = "[[" + spoken + "]]";
        break;
    }
    // A leading '-' would be taken for an option.
    if (!spoken.empty() && spoken[0] == '-')
        spoken = " " + spoken;
    args.push_back(spoken);
    return args;
}

bool SpeechSynth::Finish(const SpeechText& text, const std::string& rawPath, std::string* error) {
    const std::optional<std::string> bytes = ReadAll(rawPath);
    // The raw file is removed right after reading, whatever follows, so no "speaking-" file is
    // left behind.
    QFile::remove(Native(rawPath));
    std::string why = "no output";
    std::optional<Wave> wave = bytes ? Wave::Parse(*bytes, &why) : std::nullopt;
    if (wave && wave->rate() != 22050)
        why = "rate " + std::to_string(wave->rate()), wave.reset();
    if (wave && wave->samples().empty())
        why = "no samples", wave.reset();
    if (!wave) {
        *error = "espeak-ng gave no usable sound for \"" + text.text + "\": " + why;
        return false;
    }
    // Trimming comes before normalising so the peak is measured on the kept sound; these numbers
    // appear in kRecipeVersion.
    wave->TrimSilence(300, 5, 20);
    wave->Normalize(23000);
    if (!WriteWholeFile(Native(CachePath(text)), wave->Serialize())) {
        *error = "cannot write " + CachePath(text);
        return false;
    }
    // spoken_ counts texts written to the cache in this call's runs.
    ++spoken_;
    return true;
}

bool SpeechSynth::Prepare(const std::vector<SpeechText>& texts, std::string* error) {
    if (!QDir().mkpath(Native(cacheFolder_))) {
        *error = "cannot make the cache folder " + cacheFolder_;
        return false;
    }
    // Output of processes of an interrupted run.
    for (const QString& name :
         QDir(Native(cacheFolder_)).entryList({QStringLiteral("speaking-*")}, QDir::Files))
        QFile::remove(Native(cacheFolder_) + QLatin1Char('/') + name);
    std::vector<SpeechText> todo;
    // Texts already cached are skipped, so a rerun speaks only new or renamed texts.
    for (const SpeechText& t : texts)
        if (!QFile::exists(Native(CachePath(t))))
            todo.push_back(t);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The children's standard output and error go to /dev/null; success is judged by exit status
    // and the output file alone.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<Running> running;
    std::size_t next = 0;
    bool ok = true;
    int serial = 0;
    while (ok && (next < todo.size() || !running.empty())) {
        while (ok && next < todo.size() && int(running.size()) < jobs_) {
            Running r;
            r.text = todo[next++];
            // Process id and serial keep the outputs of parallel children and concurrent runs
            // apart; the "speaking-" prefix is what the cleanup above removes.
            r.rawPath = cacheFolder_ + "/speaking-" + std::to_string(getpid()) + "-" +
                        std::to_string(serial++) + ".wav";
            const std::vector<std::string> args = Arguments(r.text, r.rawPath);
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            const int rc =
                posix_spawnp(&r.pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
            if (rc != 0) {
                *error = "cannot start " + program_ + ": " + std::strerror(rc) +
                         " (scripts/setup installs espeak-ng)";
                ok = false;
                break;
            }
            r.started = std::chrono::steady_clock::now();
            running.push_back(std::move(r));
        }
        bool progressed = false;
        for (std::size_t i = 0; i < running.size();) {
            Running& r = running[i];
            int status = 0;
            // With WNOHANG a child still running gives 0, so the loop polls without blocking.
            const pid_t done = waitpid(r.pid, &status, WNOHANG);
            const bool late = std::chrono::steady_clock::now() - r.started >
                              std::chrono::seconds(kTimeoutSeconds);
            if (done == 0 && !late) {
                ++i;
                continue;
            }
            if (done == 0) {
                // A child past kTimeoutSeconds is killed and reaped before its output is removed.
                kill(r.pid, SIGKILL);
                waitpid(r.pid, &status, 0);
                *error = "espeak-ng did not finish speaking \"" + r.text.text + "\"";
                QFile::remove(Native(r.rawPath));
                ok = false;
            } else if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                *error = "espeak-ng failed on \"" + r.text.text + "\"";
                QFile::remove(Native(r.rawPath));
                ok = false;
            } else if (!ok) {
                QFile::remove(Native(r.rawPath));
            } else if (!Finish(r.text, r.rawPath, error)) {
                ok = false;
            }
            // i is not advanced after erasing, so the element moved into slot i is checked next.
            running.erase(running.begin() + std::ptrdiff_t(i));
            progressed = true;
        }
        // The 2 ms sleep happens only when no child finished in this pass, to avoid a busy loop.
        if (!progressed && !running.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After a failure, wait for the others so that no process outlives the build step.
    for (Running& r : running) {
        int status = 0;
        // A blocking wait: each remaining child is reaped and its output removed, even when it
        // succeeded.
        waitpid(r.pid, &status, 0);
        QFile::remove(Native(r.rawPath));
    }
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

const Wave* SpeechSynth::Sound(const SpeechText& text) {
    auto found = loaded_.find(text);
    if (found != loaded_.end())
        return &found->second;
    const std::optional<std::string> bytes = ReadAll(CachePath(text));
    if (!bytes)
        return nullptr;
    // Unlike Finish, parse errors are not reported: a missing or unreadable cache file gives
    // nullptr.
    std::optional<Wave> wave = Wave::Parse(*bytes, nullptr);
    if (!wave)
        return nullptr;
    return &loaded_.emplace(text, std::move(*wave)).first->second;
}
