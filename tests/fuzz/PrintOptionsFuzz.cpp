// libFuzzer target: the print options file "Printopt.dfm". What is read must write and read back
// unchanged.
#include "FuzzFolder.h"
#include "editor/PrintOptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile("Printopt.dfm", data, size);
    const auto options = ReadPrintOptionsFile(path);
    if (!options)
        return 0;
    if (!WritePrintOptionsFile(path, *options))
        __builtin_trap();
    const auto back = ReadPrintOptionsFile(path);
    if (!back || !(*back == *options))
        __builtin_trap();
    return 0;
}
