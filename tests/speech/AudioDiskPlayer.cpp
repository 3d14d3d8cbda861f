// Plays WAV files through AudioOutput together, for tests that run it with SDL's "disk" driver
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=<file>) and read back what the device was given. SDL
// picks its driver once per process, hence a process of its own.
// Usage: audio_disk_player [--close-last-after FRAMES] FILE...
// Opens every file, then starts them one right after the other; with --close-last-after the last
// one is closed once it has played that many of its frames. Exits once all have ended and the
// device has had a quarter second of silence. Exit status 1 when a file does not open or play.
#include "speech/AudioOutput.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    std::int64_t closeAfter = -1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--close-last-after" && i + 1 < argc)
            closeAfter = std::stoll(argv[++i]);
        else
            files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr, "Aufruf: audio_disk_player [--close-last-after FRAMES] DATEI...\n");
        return 2;
    }
    auto& output = AudioOutput::Instance();
    std::vector<AudioOutput::DeviceId> voices;
    for (const std::string& file : files) {
        voices.push_back(output.Open(file));
        if (voices.back() == 0) {
            std::fprintf(stderr, "Nicht abspielbar: %s\n", file.c_str());
            return 1;
        }
    }
    if (output.DriverName() != "disk") {
        std::fprintf(stderr, "Treiber %s statt disk\n", output.DriverName().c_str());
        return 1;
    }
    for (const auto id : voices)
        if (!output.Play(id, -1, nullptr, nullptr, false)) {
            std::fprintf(stderr, "Abspielen scheiterte\n");
            return 1;
        }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    if (closeAfter >= 0) {
        while (output.Position(voices.back()) < closeAfter &&
               std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        output.Close(voices.back());
        voices.pop_back();
    }
    for (const auto id : voices)
        while (output.IsPlaying(id) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    output.CloseAll();
    return std::chrono::steady_clock::now() < limit ? 0 : 1;
}
