#include "Tspeakmath.h"

#include "common/FileLayer.h"

bool MathSoundTable::LoadFromFile(const std::string& path) {
    try {
        content = ReadFileBytes(path);
    } catch (...) {
        content.reset(); // a damaged table never stops the start
    }
    return content.has_value();
}
