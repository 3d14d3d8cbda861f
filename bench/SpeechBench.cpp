// Speech figures: lookup and join of a 12-word sentence in a library of 20,000 recordings, the
// lookup of one dictation line of 500 to 100,000 characters, and the time from SpeakText to the
// first sample handed to the sound device, the main thread's time to close a playing sound, and
// a key tone per key (the last one closed, the next one started) as a drill does it. Run with
// SDL_AUDIODRIVER=dummy (the default here) on a machine without sound.
#include "common/CodePage.h"
#include "common/ProgramPaths.h"
#include "screen/SoundCalls.h"
#include "speech/AudioOutput.h"
#include "speech/SoundSequence.h"
#include "speech/WaveFile.h"
#include "speech/twav6.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

namespace {

const char* kSentence = "Der kleine Hund spielt heute mit einem roten Ball im warmen Garten";

std::string Recording(int frames) {
    std::string f = NewWaveHeader(22050, false);
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 0.12));
        data += static_cast<char>(v & 0xff);
        data += static_cast<char>((v >> 8) & 0xff);
    }
    WriteLE32(f, 40, static_cast<std::uint32_t>(data.size()));
    WriteLE32(f, 4, static_cast<std::uint32_t>(36 + data.size()));
    return f + data;
}

void Put(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

// The program folder with "sounds": 20,000 recordings in the word folder's prefix sub-folders,
// among them the words of the sentence (0.4 s each), and the letters.
class Library {
  public:
    Library() {
        const QString lib = dir_.path() + "/sounds";
        std::mt19937 random(7);
        const std::string tiny = Recording(64);
        const std::string letters = "abcdefghijklmnopqrstuvwxyz";
        int made = 0;
        QStringList words = QString(kSentence).split(' ');
        for (const QString& w : words) {
            Put(lib + "/2/" + w.left(1).toUpper() + "/" + w + ".wav", Recording(8820));
            ++made;
        }
        while (made < 20000) {
            std::string word;
            const int length = 4 + static_cast<int>(random() % 7);
            for (int i = 0; i < length; ++i)
                word += letters[random() % letters.size()];
            Put(lib + "/2/" + QString(QChar(word[0])).toUpper() + "/" +
                    QString::fromStdString(word) + ".wav",
                tiny);
            ++made;
        }
        for (char c : letters)
            Put(lib + "/Zeichen/" + QChar(c) + ".wav", Recording(2205));
        QDir().mkpath(lib + "/Diktate/Bench");
        QDir().mkpath(lib + "/1");
        QDir().mkpath(lib + "/Silben");
        SetProgramFolder(ToWindows1252(dir_.path()) + '/');
    }
    ~Library() { SetProgramFolder(""); }
    SoundRequest Request() const {
        SoundRequest r;
        r.text = kSentence;
        r.root = ProgramFolder() + "sounds\\";
        r.folders = {"Diktate\\Bench", "1", "2", "Silben", "Zeichen"};
        r.keepBlanks = true;
        return r;
    }

  private:
    QTemporaryDir dir_;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

void BM_LookupAndJoinSentence(benchmark::State& state) {
    Library& library = TheLibrary();
    twav6 sounds;
    const SoundRequest request = library.Request();
    for (auto _ : state) {
        const std::string joined = sounds.FindSounds(request);
        if (joined.empty() || sounds.PiecePositions.size() != 12) {
            SoundRequest list = request;
            list.returnList = true;
            std::fprintf(stderr, "%s\n", sounds.FindSounds(list).c_str());
            state.SkipWithError("the sentence was not covered word by word");
            break;
        }
        state.PauseTiming();
        sounds.StopAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LookupAndJoinSentence)->Unit(benchmark::kMillisecond)->Repetitions(15);

// A fresh component each time: every folder is listed again.
void BM_LookupAndJoinSentenceFirstTime(benchmark::State& state) {
    Library& library = TheLibrary();
    const SoundRequest request = library.Request();
    for (auto _ : state) {
        twav6 sounds;
        benchmark::DoNotOptimize(sounds.FindSounds(request));
    }
}
BENCHMARK(BM_LookupAndJoinSentenceFirstTime)->Unit(benchmark::kMillisecond)->Repetitions(9);

// One dictation line of n characters, the sentence's words over and over: the lookup alone.
void BM_LookupLongLine(benchmark::State& state) {
    Library& library = TheLibrary();
    twav6 sounds;
    SoundRequest request = library.Request();
    request.returnList = true;
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += std::string(kSentence) + ' ';
    request.text = text.substr(0, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        if (sounds.FindSounds(request).empty()) {
            state.SkipWithError("the line was not covered");
            break;
        }
    }
}
BENCHMARK(BM_LookupLongLine)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

void BM_SpeakTextToFirstSample(benchmark::State& state) {
    TheLibrary();
    twav6 sounds;
    SoundSequence sequence(sounds);
    SetSoundComponent(&sounds, &sequence);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!SpeakText(kSentence, 0, "Diktate\\Bench", "", false)) {
            state.SkipWithError("nothing spoken");
            break;
        }
        std::optional<std::chrono::steady_clock::time_point> first;
        while (!(first = AudioOutput::Instance().FirstSampleTime(sounds.LastDevice)))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.SetIterationTime(std::chrono::duration<double>(*first - start).count());
        StopSound();
    }
    SetSoundComponent(nullptr, nullptr);
}
BENCHMARK(BM_SpeakTextToFirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(9);

// A key tone of 0.1 s that is playing, closed on the main thread.
void BM_CloseWhilePlaying(benchmark::State& state) {
    TheLibrary();
    auto& output = AudioOutput::Instance();
    const std::string tone = ProgramFolder() + "sounds/Zeichen/a.wav";
    for (auto _ : state) {
        const auto id = output.Open(tone);
        if (id == 0 || !output.Play(id, -1, nullptr, nullptr, false)) {
            state.SkipWithError("no sound device");
            break;
        }
        while (!output.FirstSampleTime(id))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const auto start = std::chrono::steady_clock::now();
        output.Close(id);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_CloseWhilePlaying)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(9);

// One key of a drill with sound: the tone of the key before is stopped and the new one started,
// 60 ms apart (a fluent typist); the main thread's time for both.
void BM_KeyToneToNextKey(benchmark::State& state) {
    TheLibrary();
    auto& output = AudioOutput::Instance();
    const std::string tone = ProgramFolder() + "sounds/Zeichen/a.wav";
    AudioOutput::DeviceId last = 0;
    for (auto _ : state) {
        if (last != 0)
            output.Close(last);
        last = output.Open(tone);
        if (last == 0 || !output.Play(last, -1, nullptr, nullptr, false)) {
            state.SkipWithError("no sound device");
            break;
        }
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        state.ResumeTiming();
    }
    output.Close(last);
}
BENCHMARK(BM_KeyToneToNextKey)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(9);

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("SDL_AUDIODRIVER").isEmpty())
        qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
