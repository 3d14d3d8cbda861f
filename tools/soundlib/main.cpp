// zelvorin-soundlib: builds the sound library from the shipped texts with espeak-ng.
#include "ExerciseText.h"
#include "LibraryBuilder.h"
#include "SoundPlan.h"
#include "SpeechSynth.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Exit code 2 marks bad usage, apart from 1 for a failed build.
int Usage() {
    std::fprintf(stderr, "usage: zelvorin-soundlib --data DIR --out DIR --cache DIR "
                         "--manifest FILE [--jobs N]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString data, out, cache, manifest;
    int jobs = 2;
    const QStringList args = app.arguments();
    // Options come in pairs; an option without a value, or an unknown one, ends the program with
    // the usage text.
    for (int i = 1; i < args.size(); ++i) {
        if (i + 1 >= args.size())
            return Usage();
        const QString& option = args[i];
        const QString value = args[++i];
        // Data and output folders are made absolute against the current folder; cache and manifest
        // paths pass through as given.
        if (option == QLatin1String("--data"))
            data = QDir(value).absolutePath();
        else if (option == QLatin1String("--out"))
            out = QDir(value).absolutePath();
        else if (option == QLatin1String("--cache"))
            cache = value;
        else if (option == QLatin1String("--manifest"))
            manifest = value;
        else if (option == QLatin1String("--jobs"))
            jobs = value.toInt();
        else
            return Usage();
    }
    if (data.isEmpty() || out.isEmpty() || cache.isEmpty() || manifest.isEmpty() || jobs < 1)
        return Usage();

    QElapsedTimer timer;
    timer.start();
    std::string error;
    std::vector<ExerciseText> texts;
    if (!ExerciseText::ReadAll(data, &texts, &error)) {
        std::fprintf(stderr, "zelvorin-soundlib: %s\n", error.c_str());
        return 1;
    }
    SoundPlan plan;
    plan.AddCharacterFolders();
    plan.AddGeneralFolders();
    plan.AddTexts(texts);

    SpeechSynth synth(cache.toStdString(), jobs);
    LibraryBuilder::Counts counts;
    // All texts are spoken into the cache before the build reads their sounds. The || stops at the
    // first failure, and the shared error carries that step's message.
    if (!synth.Prepare(plan.SpeechTexts(), &error) ||
        !LibraryBuilder(out, manifest).Build(plan, synth, &counts, &error)) {
        std::fprintf(stderr, "zelvorin-soundlib: %s\n", error.c_str());
        return 1;
    }
    // Counts come from the plan, the text list, the builder and the synthesizer; time is in
    // seconds.
    std::printf("sound library: %zu recordings from %zu texts (%d written, %d unchanged, "
                "%d removed), %d texts spoken, %.1f s\n",
                plan.recordings().size(), texts.size(), counts.written, counts.unchanged,
                counts.removed, synth.spokenCount(), timer.elapsed() / 1000.0);
    return 0;
}
