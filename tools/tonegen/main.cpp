// zelvorin-tones OUTFOLDER: writes the trainer's three tones (key click, error tone, return
// bell) with the program's own WAV writer, 22050 Hz, 16-bit mono. OUTFOLDER is relative to the
// current folder. SIGINT and SIGTERM end it after the tone being written (each is saved
// atomically, so no temporary file is left).
#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "soundtool/StopSignals.h"
#include "speech/WaveBuffer.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

bool WriteTone(const std::string& path, double seconds, const std::function<double(double)>& wave) {
    WaveBuffer tone = WaveBuffer::Create(kRate, false);
    const int frames = static_cast<int>(seconds * kRate);
    std::string data;
    data.reserve(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Short fades at both ends, so no tone starts or stops with a click of its own.
        const double fade = std::min({1.0, t / 0.003, (seconds - t) / 0.005});
        const auto v = static_cast<int>(std::lround(std::clamp(wave(t) * fade, -1.0, 1.0) * 30000));
        data += static_cast<char>(v & 0xff);
        data += static_cast<char>((v >> 8) & 0xff);
    }
    tone.Write(-1, data);
    return tone.Save(path);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const StopSignals stop;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvorin-tones OUTFOLDER\n");
        return 2;
    }
    const std::string folder =
        SystemPath(
            QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])))) +
        '/';
    const struct {
        const char* name;
        double seconds;
        std::function<double(double)> wave;
    } tones[] = {
        {"tippton.wav", 0.03,
         [](double t) { return 0.6 * std::exp(-t * 180) * std::sin(2 * kPi * 1800 * t); }},
        {"fehlerton.wav", 0.28,
         [](double t) {
             const double s = std::sin(2 * kPi * 180 * t);
             return 0.45 * (s >= 0 ? 1 : -1) * (0.7 + 0.3 * std::sin(2 * kPi * 9 * t));
         }},
        {"return.wav", 0.45,
         [](double t) {
             const double bell = std::sin(2 * kPi * 1320 * t) + 0.5 * std::sin(2 * kPi * 2640 * t) +
                                 0.25 * std::sin(2 * kPi * 3960 * t);
             return 0.5 * std::exp(-t * 7) * bell / 1.75;
         }},
    };
    for (const auto& tone : tones) {
        if (StopSignals::Requested()) {
            std::fprintf(stderr, "zelvorin-tones: interrupted\n");
            return 1;
        }
        if (!WriteTone(folder + tone.name, tone.seconds, tone.wave)) {
            std::fprintf(stderr, "zelvorin-tones: cannot write %s into %s\n", tone.name, argv[1]);
            return 1;
        }
    }
    return 0;
}
