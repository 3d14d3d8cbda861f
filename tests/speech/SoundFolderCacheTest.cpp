// The cached listings behind the lookup, on a real folder with awkward names.
#include "speech/SoundFolderCache.h"
#include "TemporaryProgramFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

class SoundFolderCacheTest : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        // UTF-8 names on disk; "Ω" has no Windows-1252 byte.
        for (const char* name :
             {"Hund.wav", "hund.wav", "Hund@.wav", "\xC3\x84rger.wav", "\xC3\x84ra.wav",
              "Zebra.wav",
              "\xE2\x82\xAC"
              "uro.wav",
              "Sonnenblume.wav", "SONNENBLUMEN.wav", "sonnenblumenfeld.wav", "\xCE\xA9.wav"})
            writeNative(QString::fromUtf8("w/") + QString::fromUtf8(name), "x");
        makeFolder("w/Garten.wav");
    }
};

TEST_F(SoundFolderCacheTest, NamesAreFoundInTheirOrderWithoutRegardToLetterCase) {
    SoundFolderCache cache;
    SoundLibraryView view(cache, root());
    using Name = std::optional<std::string>;
    const struct {
        const char* prefix;
        const char* suffix;
        Name first; // the first file in name order with that beginning and end
    } firsts[] = {
        // Equal but for letter case: the name with the smaller bytes.
        {"HUND.WAV", "", "Hund.wav"},
        // "." sorts before "@".
        {"hund", ".wav", "Hund.wav"},
        {"hund@", ".wav", "Hund@.wav"},
        // Names alike in their first eight characters.
        {"sonnenblume", ".wav", "Sonnenblume.wav"},
        {"sonnenblumen", ".wav", "SONNENBLUMEN.wav"},
        {"SONNENBLUMENF", "", "sonnenblumenfeld.wav"},
        // Umlauts come after "Z", as their bytes do.
        {"", "ra.wav", "Zebra.wav"},
        {"\xE4r", "", "\xC4ra.wav"},
        {"\x80", "", "\x80uro.wav"},
        {"hunde", "", std::nullopt},
        // A folder is no file, whatever its name.
        {"garten", "", std::nullopt},
    };
    for (const auto& c : firsts)
        EXPECT_EQ(view.FirstFile("w", c.prefix, c.suffix), c.first)
            << "prefix: " << c.prefix << ", suffix: " << c.suffix;

    EXPECT_EQ(view.File("w", "\xE4rger.WAV"), Name("\xC4rger.wav"));
    EXPECT_EQ(view.File("W", "hund.wav"), Name("Hund.wav"));
    EXPECT_EQ(view.File("w", "sonnenblum.wav"), std::nullopt);
    EXPECT_EQ(view.File("w", "Garten.wav"), std::nullopt);
    EXPECT_EQ(view.Folder("w\\GARTEN.WAV"), Name("w\\Garten.wav"));
    EXPECT_EQ(view.LongestFileName("w"), std::string("sonnenblumenfeld.wav").size());
    EXPECT_EQ(view.LongestFilePrefix("w", "Sonnenblumenwiese"), 12u);
    EXPECT_EQ(view.LongestFilePrefix("w", "\xC4rgerlich"), 5u);
    EXPECT_EQ(view.LongestFilePrefix("w", "Katze"), 0u);
}

} // namespace
