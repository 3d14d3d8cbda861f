#pragma once
// The trainer fixture on a 1920x1080 screen in graphics mode, with the menu's click regions and
// the exercise folders made by the test.
#include "TrainerFixture.h"
#include "screen/GraphicsMode.h"
#include "screen/PlaneCoordinates.h"
#include "screen/ScreenState.h"
#include "trainer/TrainerOptions.h"

#include <QImage>

class ModesFixture : public TrainerFixture {
  protected:
    void SetUp() override {
        host.SetSize(1920, 1080);
        TrainerFixture::SetUp();
        ASSERT_TRUE(QFile::copy(QString(ZELVORIN_SOURCE_DIR) + "/data/maustxt/tastatur.mft",
                                dir.path() + "/maustxt/tastatur.mft"));
        CreateTrainerLists();
        Trainer().selectedProgram = 2;
        InitGraphDefault(0, 0, ProgramFolder() + "bgi7");
    }
    // Clicks in graphics mode land on plane cells (8x8 logical units, counted from 1).
    void FeedKey() override {
        if (!script.empty() && script.front().kind == ScriptKey::Click && Screen().GraphicsMode) {
            if (onWait)
                onWait();
            const ScriptKey k = script.front();
            script.pop_front();
            int x = (k.value - 1) * 8 + 4, y = (k.row - 1) * 8 + 4;
            ScalePoint(x, y);
            const int key = MouseToKey(x, y);
            if (key != 0)
                KeyBuffer().push_back(static_cast<char>(key));
            return;
        }
        TrainerFixture::FeedKey();
    }
    // Writes a screenshot for a person to look at into the test output folder.
    void Screenshot(const QString& name) {
        QDir().mkpath("test-output");
        host.BackStore().save("test-output/" + name + ".png");
    }
};
