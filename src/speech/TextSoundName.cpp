#include "TextSoundName.h"

#include "common/ProgramPaths.h"

std::string TextSoundName(const std::string& programFolder, const std::string& textFile) {
    std::string name = Backslashed(WithoutExtension(
        IsAbsolutePath(textFile) ? RelativePath(programFolder, textFile) : textFile));
    // "\Diktate\..." is relative to the program folder too.
    while (name.starts_with('\\'))
        name.erase(0, 1);
    return name;
}
