// libFuzzer target: an exercise or dictation file as the trainer takes it (the typeable lines
// and the word and sentence lists of each kind), as the chooser lists its lines, and its first
// lines looked up in a small sound library as the trainer speaks them.
#include "FuzzFolder.h"
#include "chooser/ChooserRules.h"
#include "common/CodePage.h"
#include "common/TextList.h"
#include "speech/SoundLookup.h"
#include "trainer/ExerciseLists.h"
#include "trainer/TypingRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace {

// root/1/{der,Hund,bellt}.wav, root/Zeichen/{punkt,komma}.wav
const std::string& LibraryRoot() {
    // Built once per process on first use; mkdir errors are ignored, so a folder left from an
    // earlier call does no harm, and every sound file is empty.
    static const std::string root = [] {
        for (const char* folder : {"lib", "lib/1", "lib/Zeichen", "lib/Diktat"})
            mkdir((FuzzFolder() + folder).c_str(), 0700);
        for (const char* file :
             {"lib/1/der.wav", "lib/1/Hund.wav", "lib/1/bellt.wav", "lib/Zeichen/punkt.wav",
              "lib/Zeichen/komma.wav", "lib/Diktat/der Hund.wav"})
            WriteFuzzFile(file, nullptr, 0);
        return FuzzFolder() + "lib/";
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte gives a start index from 0 to 255; the file's text is the remaining bytes.
    const int startIndex = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const TextList fileLines = SplitLines(DecodeTextFileBytes(bytes));

    const TypeableLines kept = KeepTypeableLines({fileLines, fileLines}, startIndex);
    const int count = static_cast<int>(kept.lines.size());
    // The start may equal the count but not pass it.
    if (count > TrainerListSize || kept.start > count)
        __builtin_trap();
    for (const std::string& line : kept.lines)
        if (line.empty() || std::any_of(line.begin(), line.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20;
            }))
            __builtin_trap();
    // Kinds 1 to 7 must each give one word list and one sentence list per kept line.
    for (int k = 1; k <= 7; ++k) {
        const UnitLists lists = MakeUnitLists(kept.lines, static_cast<ExerciseKind>(k));
        if (lists.words.size() != kept.lines.size() || lists.sentences.size() != kept.lines.size())
            __builtin_trap();
    }

    const int lineCount = static_cast<int>(fileLines.size());
    (void)FittingColumns(LineListColumns(lineCount), 400, 1000);
    for (int i = 0; i < lineCount; ++i) {
        const std::string& line = fileLines[static_cast<std::size_t>(i)];
        // Numbering a line and taking its text back out must give the line unchanged, for every
        // index up to the last.
        if (EntryText(NumberedEntry(i, lineCount, line)) != line)
            __builtin_trap();
        (void)KindOfLine(line);
        (void)SeparatorCount(line);
    }

    SoundFolderCache cache;
    // At most the first four kept lines are spoken; one cache serves every lookup of the run.
    for (int i = 0; i < std::min(count, 4); ++i) {
        SoundRequest request;
        request.text = kept.lines[static_cast<std::size_t>(i)];
        request.root = LibraryRoot();
        // "Diktat" comes twice and "3" does not exist in the library, so lookups meet repeated and
        // missing folders.
        request.folders = {"Diktat", "1", "Diktat", "3", "Zeichen"};
        // Even lines announce capitals and odd lines don't, so both settings get used.
        request.announceCapitals = i % 2 == 0;
        request.silentChars = " ";
        for (LookupVariant variant :
             {LookupVariant::Speak, LookupVariant::Plain, LookupVariant::Coverage})
            (void)RunSoundLookup(request, variant, cache);
    }
    return 0;
}
