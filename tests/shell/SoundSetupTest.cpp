// The main window's sound component, its notice handler and the number-speech holder.
#include "TForm_dos.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/SoundCalls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The window is built twice in a temporary program folder: first without mathsound.xml, then with
// a damaged one, which LoadStartupFiles must accept while still pointing the speech holder at
// DataSet1.
TEST(SoundSetup, TheWindowOwnsItsSoundsAndToleratesAnyNumberTable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(SystemPath(dir.path() + "/"));
    {
        TForm_dos window(nullptr);
        EXPECT_EQ(MainSounds(), &window.Sounds());
        EXPECT_EQ(window.Speak().waver, &window.Sounds());
        EXPECT_EQ(window.Speak().pause, 0);
        EXPECT_TRUE(window.DataSet1().Empty()); // no "mathsound.xml"
    }
    // The window is gone, so the global sound pointer must be null again.
    EXPECT_EQ(MainSounds(), nullptr);
    QFile damaged(dir.path() + "/mathsound.xml");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<table><row broken");
    damaged.close();
    {
        TForm_dos window(nullptr);
        window.LoadStartupFiles();
        EXPECT_EQ(window.Speak().dataset, &window.DataSet1());
    }
    // Clears the folder so that later tests do not read from the deleted temporary directory.
    SetProgramFolder("");
}

} // namespace
