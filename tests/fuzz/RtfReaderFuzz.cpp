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
    // Splitting for the layout keeps every character and writes no break between the pieces.
    RichDocument split = *document;
    SplitLongParagraphs(split, LayoutLimits{16, 8});
    const auto splitBack = ReadRtf(WriteRtf(split));
    if (split.PlainText() != document->PlainText() || !splitBack ||
        splitBack->PlainText() != document->PlainText())
        __builtin_trap();
    return 0;
}
