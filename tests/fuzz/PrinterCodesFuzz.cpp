// libFuzzer target: SplitPrinterCodes on the lines of any printer file.
#include "printing/PrintText.h"
#include "printing/PrinterCodes.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = PrintTextLines(bytes, size > 0 && data[0] & 1);
    std::size_t textBytes = 0;
    for (const auto& segment : SplitPrinterCodes(lines)) {
        textBytes += segment.text.size();
        // A segment is a control byte with its text, or text without control bytes after the first.
        if (segment.text.size() > 1)
            for (std::size_t i = 1; i < segment.text.size(); ++i)
                if (static_cast<std::uint8_t>(segment.text[i]) < 32)
                    __builtin_trap();
        if (segment.font.size < 0 || segment.font.size > 255)
            __builtin_trap();
    }
    // Codes only take bytes away; each split adds one continuation mark.
    if (textBytes > 2 * size + 1)
        __builtin_trap();
    return 0;
}
