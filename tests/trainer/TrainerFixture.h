#pragma once
// Runs trainer code on an image screen in a temporary program folder, typing a script of keys
// one at a time whenever the trainer waits for a key.
#include "ReadableTextCheck.h"
#include "TestScreen.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/AbortError.h"
#include "screen/ClickRegions.h"
#include "screen/InputState.h"
#include "screen/KeyInput.h"
#include "screen/TextScreen.h"
#include "shell/ResetProgramState.h"
#include "trainer/TrainerState.h"

#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// One key of a script: a typed character, a special key (Qt key code), a click on a cell, or
// bytes typed ahead (already in the buffer, the last one read first).
struct ScriptKey {
    enum Kind { Char, Special, Click, Ahead } kind;
    int value;
    int row = 0;
    std::string bytes = {};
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
inline ScriptKey TypedAhead(std::string bytes) {
    return {ScriptKey::Ahead, 0, 0, std::move(bytes)};
}

class TrainerFixture;

// A clock that types the script's next key when the trainer keeps waiting without blocking for
// one, as a child types while the keyboard trainer's finger moves.
class ScriptClock : public CountingClock {
  public:
    explicit ScriptClock(TrainerFixture& f) : fixture(f) {}
    void Sleep(double ms, bool wakeOnKey) override;
    TrainerFixture& fixture;
    int idleSleeps = 0;        // waits that could end on a key since the last key was read
    int typeAfterSleeps = 200; // the script's next key comes after this many
};

class TrainerFixture : public ::testing::Test, public KeyWaitListener {
    friend class ScriptClock;

  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Runs the trainer stores go into the test's folder, never the user's history.
        dataHomeSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
        ResetProgramState();
        SetClock(&clock);
        SetProgramFolder(dir.path().toStdString() + "/");
        Animation().MainFilm = &mainFilm; // as the main window registers its player
        // The shipped click regions, so clicks go through the real files.
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/maustxt"));
        for (const char* f : {"zelvorin.mtb", "frage.mtb", "tastatur.mop"})
            ASSERT_TRUE(QFile::copy(QString(ZELVORIN_SOURCE_DIR) + "/data/maustxt/" + f,
                                    dir.path() + "/maustxt/" + f));
        InitScreen(&host, nullptr);
        WatchTextsAreReadable();
        InitClickRegions("zelvorin");
        AddKeyWaitListener(this);
    }
    void TearDown() override {
        RemoveKeyWaitListener(this);
        ResetProgramState(); // also stops the bell, which must not play into the next test
        if (dataHomeSet)
            qputenv("XDG_DATA_HOME", savedDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    void BeforeKeyWait() override {
        ++blockedWaits;
        FeedKey();
    }
    // Puts the script's next key where the trainer reads it.
    virtual void FeedKey() { NextKey(); }
    void KeyRead(unsigned char, bool) override {
        if (auto* c = dynamic_cast<ScriptClock*>(&CurrentClock()))
            c->idleSleeps = 0;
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
        } else if (k.kind == ScriptKey::Ahead) {
            ExtendedKey() = false;
            KeyBuffer() += k.bytes;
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
    QByteArray savedDataHome;
    bool dataHomeSet = false;
    Tfilm mainFilm;
    ImageHost host{1280, 1024};
    ScriptClock clock{*this};
    std::deque<ScriptKey> script;
    std::function<void()> onWait;
    int blockedWaits = 0; // times the trainer blocked in ReadKey for a key
};

inline void ScriptClock::Sleep(double ms, bool wakeOnKey) {
    CountingClock::Sleep(ms, wakeOnKey);
    if (!wakeOnKey || !KeyBuffer().empty() || !Input().Pending.empty())
        return;
    if (++idleSleeps >= typeAfterSleeps) {
        idleSleeps = 0;
        fixture.FeedKey();
    }
}
