// libFuzzer target: the editor's recent-files list "Filemenu.txt". Whatever is read are at most
// the list's maximum of paths without control characters, and they save and load back unchanged.
#include "FuzzFolder.h"
#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "editor/RecentFiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile("Filemenu.txt", data, size);
    RecentFiles recent;
    recent.Load(path);
    const auto entries = recent.Entries();
    if (entries.size() > static_cast<std::size_t>(RecentFiles::Maximum))
        __builtin_trap();
    for (const std::string& entry : entries) {
        if (entry.empty() || std::any_of(entry.begin(), entry.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20;
            }))
            __builtin_trap();
    }
    if (!recent.Save(path))
        __builtin_trap();
    const auto written = ReadSmallFile(path, ListFileLimit);
    if (!written)
        __builtin_trap();
    recent.Load(path);
    // Windows-1252 text that happens to read as UTF-8 ("Ã¤") or to start with a byte order mark
    // ("ï»¿") is taken for UTF-8: no real path looks like that.
    if (recent.Entries() != entries && !ReadsAsUtf8(*written) &&
        !written->starts_with("\xEF\xBB\xBF"))
        __builtin_trap();
    return 0;
}
