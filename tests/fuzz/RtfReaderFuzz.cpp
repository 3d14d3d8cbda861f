// libFuzzer target: the RTF reader, the writer on what it read (which must read back), and the
// splitting of long paragraphs.
#include "editor/RtfReader.h"
#include "editor/RtfWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto document = ReadRtf(bytes);
    if (!document)
        return 0;
    const std::string written = WriteRtf(*document);
    const auto back = ReadRtf(written);
    if (!back || back->damaged || back->PlainText() != document->PlainText())
        __builtin_trap(); // what we write must read back with the same text
    // Splitting long paragraphs keeps every character.
    RichDocument split = *document;
    SplitLongParagraphs(split, 16);
    if (split.PlainText().remove(u'\n') != document->PlainText().remove(u'\n'))
        __builtin_trap();
    return 0;
}
