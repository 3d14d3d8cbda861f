// zelvorin-fontrename IN OUT FAMILY [TARGET=SOURCE ...]: copies a TrueType/OpenType font, gives
// the copy the family name FAMILY and points each TARGET character (hexadecimal code point) at
// the glyph of SOURCE. Exit 0 on success, 1 for bad input or a failed write (nothing is written
// then), 2 for wrong usage.
#include "BinaryFile.h"
#include "CharacterMap.h"
#include "FamilyRename.h"
#include "FontToolError.h"
#include "SfntFont.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: zelvorin-fontrename IN.ttf OUT.ttf FAMILY [TARGET=SOURCE ...]\n";
        return 2;
    }
    const std::string in = argv[1];
    std::vector<CharacterRemap> remaps;
    try {
        for (int i = 4; i < argc; ++i)
            remaps.push_back(ParseCharacterRemap(argv[i]));
    } catch (const FontToolError& e) {
        std::cerr << "zelvorin-fontrename: " << e.what() << '\n';
        return 2;
    }
    try {
        const std::string bytes = ReadBinaryFile(in);
        SfntFont font;
        try {
            font = SfntFont::Parse(bytes);
            RenameFamily(font, argv[3]);
            if (!remaps.empty())
                RemapCharacters(font, remaps);
        } catch (const FontToolError& e) {
            throw FontToolError(in + ": " + e.what());
        }
        WriteBinaryFileAtomic(argv[2], font.Serialize());
    } catch (const std::exception& e) {
        std::cerr << "zelvorin-fontrename: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
