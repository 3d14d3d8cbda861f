#pragma once
// Runs trainer code on an image screen in a temporary program folder, typing a script of keys
// one at a time whenever the trainer waits for a key.
#include "TestScreen.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/AbortError.h"
#include "screen/ClickRegions.h"
#include "screen/KeyInput.h"
#include "screen/TextScreen.h"
#include "trainer/TrainerState.h"

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// One key of a script: a typed character, a special key (Qt key code) or a click on a cell.
struct ScriptKey {
    enum Kind { Char, Special, Click } kind;
    int value;
    int row = 0;
};
inline ScriptKey Ch(char c) {
    return {ScriptKey::Char, static_cast<unsigned char>(c)};
}
inline ScriptKey Sp(int qtKey) {
    return {ScriptKey::Special, qtKey};
}
inline ScriptKey ClickAt(int col, int row) {
    return {ScriptKey::Click, col, row};
}

class TrainerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path().toStdString() + "/");
        // The shipped click regions, so clicks go through the real files.
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/maustxt"));
        for (const char* f : {"zelvorin.mtb", "frage.mtb", "tastatur.mop"})
            ASSERT_TRUE(QFile::copy(QString(ZELVORIN_SOURCE_DIR) + "/data/maustxt/" + f,
                                    dir.path() + "/maustxt/" + f));
        InitScreen(&host, nullptr);
        InitClickRegions("zelvorin");
        KeyBuffer().clear();
        BeforeKeyWait() = [this] { NextKey(); };
        Trainer() = TrainerState();
    }
    void TearDown() override {
        BeforeKeyWait() = nullptr;
        KeyBuffer().clear();
        Screen().Host = nullptr;
        SetProgramFolder("");
    }
    void Type(std::initializer_list<ScriptKey> keys) { script.insert(script.end(), keys); }
    void NextKey() {
        if (onWait)
            onWait();
        if (script.empty())
            throw AbortError(); // the script ran out: stop the trainer
        const ScriptKey k = script.front();
        script.pop_front();
        if (k.kind == ScriptKey::Char) {
            ExtendedKey() = false;
            KeyBuffer().push_back(static_cast<char>(k.value));
        } else if (k.kind == ScriptKey::Special) {
            TranslateSpecialKey(k.value);
        } else {
            const auto& s = Screen();
            const int key = MouseToKey((k.value - 1) * s.CellWidth + s.CellWidth / 2,
                                       (k.row - 1) * s.CellHeight + s.CellHeight / 2);
            if (key != 0)
                KeyBuffer().push_back(static_cast<char>(key));
        }
    }
    bool Write(const std::string& name, const std::string& bytes) {
        return WriteFileAtomic(ProgramFolder() + name, bytes);
    }
    std::string Read(const std::string& name) {
        return ReadFileBytes(ProgramFolder() + name).value_or("<missing>");
    }

    QTemporaryDir dir;
    ImageHost host{1280, 1024};
    CountingClock clock;
    ClockScope scope{&clock};
    std::deque<ScriptKey> script;
    std::function<void()> onWait;
};
