// The one name of a text's sound folder, from the absolute paths of the editor and the chooser
// and the relative ones of the trainer's lists and the sound tool.
#include "speech/TextSoundName.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSoundName, IsTheTextRelativeToTheProgramFolderWithoutExtension) {
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"/p/z/Diktate/Klasse3/Ostern.txt", "Diktate\\Klasse3\\Ostern"},
        {"/p/texte/Igel.rtf", "..\\texte\\Igel"},
        {"/P/Z/diktate/Wal", "diktate\\Wal"}, // letter case of the folder ignored
        {"Diktate\\Klasse 2\\Ball.txt", "Diktate\\Klasse 2\\Ball"},
        {"Diktate/D1.txt", "Diktate\\D1"},
        {"\\Diktate\\D1.txt", "Diktate\\D1"},
        {"Diktate\\v1.2\\Igel", "Diktate\\v1.2\\Igel"}, // a dot in a folder is no extension
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextSoundName("/p/z/", c.file), c.name) << c.file;
}

} // namespace
