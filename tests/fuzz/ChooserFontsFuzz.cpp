// libFuzzer target: the chooser's font file "bgi7\auswahlfonts.txt". A font read from a line is
// written as a line that reads back as the same font.
#include "FuzzFolder.h"
#include "chooser/ChooserFonts.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameFont(const ChooserFont& a, const ChooserFont& b) {
    return a.font.family() == b.font.family() && a.font.pixelSize() == b.font.pixelSize() &&
           a.font.bold() == b.font.bold() && a.font.italic() == b.font.italic() &&
           a.font.underline() == b.font.underline() && a.font.strikeOut() == b.font.strikeOut() &&
           a.color == b.color;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile("auswahlfonts.txt", data, size);
    for (const auto& font : LoadChooserFonts(path)) {
        if (!font)
            continue;
        const auto back = ParseFontLine(FontLine(*font));
        if (!back || !SameFont(*back, *font))
            __builtin_trap();
    }
    return 0;
}
