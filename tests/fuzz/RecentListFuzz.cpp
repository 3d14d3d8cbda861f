// libFuzzer target: the list of recently practised files "Bgi7\letzte.txt": the chooser's and the
// trainer's reading of its entries, and a new entry added on top as the chooser does.
#include "FuzzFolder.h"
#include "chooser/ChooserRules.h"
#include "common/TextList.h"
#include "common/TextParsing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile("letzte.txt", data, size);
    const TextList entries = LoadTextList(path);
    for (const std::string& entry : entries) {
        const std::string name = RecentEntryName(entry);
        if (RememberedLine(entries, name) < 0)
            __builtin_trap();
        if (LeadingNumber(ValueOfAssignment(entry, false), 0) < 0 &&
            RememberedLine({entry}, name) != 0)
            __builtin_trap();
    }
    const std::string added = "Diktate\\a.txt=3";
    if (!AddHistoryEntry(path, added, true, 12, false))
        return 0; // unreadable (too large): nothing is written
    const TextList after = LoadTextList(path);
    if (after.empty() || after.front() != added || after.size() > 12)
        __builtin_trap();
    if (RememberedLine(after, "diktate\\A.TXT") != 2)
        __builtin_trap();
    return 0;
}
