// libFuzzer target: an animation's control file "steuer.txt" turned into the play sequence of a
// folder with one picture and two sounds.
#include "FuzzFolder.h"
#include "animation/ControlList.h"
#include "common/CodePage.h"
#include "common/TextList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

const FolderListing& Listing() {
    static const FolderListing listing = [] {
        for (const char* name : {"a.wav", "B.WAV"})
            WriteFuzzFile(name, nullptr, 0);
        FolderListing l;
        l[FoldedName("Bild1.png")] = {"Bild1.png",
                                      std::make_shared<QImage>(2, 2, QImage::Format_RGB32)};
        l[FoldedName("a.wav")] = {"a.wav", nullptr};
        l[FoldedName("B.WAV")] = {"B.WAV", nullptr};
        return l;
    }();
    return listing;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TextList lines = SplitLines(DecodeTextFileBytes(bytes));
    int lastPicture = -1;
    const auto sequence = ApplyControlList(lines, Listing(), FuzzFolder(), lastPicture);
    if (sequence.size() > lines.size() || lastPicture >= static_cast<int>(sequence.size()))
        __builtin_trap();
    for (const FilmEntry& entry : sequence)
        if (!entry.bitmap && !LineInteger(entry.text) && entry.text.rfind(FuzzFolder(), 0) != 0)
            __builtin_trap(); // a sound is a file of the folder
    return 0;
}
