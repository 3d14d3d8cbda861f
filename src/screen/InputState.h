#pragma once
// The one record of the trainer's keyboard and mouse: the key buffer, the window messages that
// wait to be translated, the button states and the poll counter.
#include <QPoint>
#include <QString>
#include <deque>
#include <string>
#include <vector>

// A key or mouse event as the main window received it; translated only when it leaves the
// pending queue (PumpMessages), so that keys come out in the order they were typed.
struct PendingMessage {
    enum Kind {
        KeyDown,  // key: Qt key code, text: what it types
        KeyUp,    // only Alt releases are kept
        Text,     // text composed by the input method (dead keys)
        AltReset, // the window lost or gained the focus: Alt is no longer held
        MouseDown,
        MouseUp,
    };
    Kind kind = KeyDown;
    int key = 0;
    QString text;
    bool autoRepeat = false;
    bool altHeld = false; // KeyDown: Alt was held as the window system reported the key
    int button = 0;       // MouseDown: 1 left, 2 right, 0 other
    QPoint at;            // mouse messages: window pixels

    static PendingMessage KeyDownOf(int key, const QString& text = {}, bool autoRepeat = false,
                                    bool altHeld = false) {
        PendingMessage m;
        m.key = key;
        m.text = text;
        m.autoRepeat = autoRepeat;
        m.altHeld = altHeld;
        return m;
    }
    static PendingMessage Of(Kind kind, int key = 0) {
        PendingMessage m;
        m.kind = kind;
        m.key = key;
        return m;
    }
    static PendingMessage TextOf(const QString& text) {
        PendingMessage m = Of(Text);
        m.text = text;
        return m;
    }
    static PendingMessage MouseOf(Kind kind, QPoint at, int button = 0) {
        PendingMessage m = Of(kind);
        m.at = at;
        m.button = button;
        return m;
    }

    bool IsKeyboard() const { return kind == KeyDown || kind == KeyUp || kind == Text; }
    bool IsMouse() const { return kind == MouseDown || kind == MouseUp; }
};

// What translated messages call above the screen (wired in main.cpp).
class InputCommands {
  public:
    virtual ~InputCommands() = default;
    // F10: the program-speed dialog.
    virtual void SpeedKey() = 0;
    // A still click at window pixels as a key byte; 0 is none.
    virtual int ClickToKey(int x, int y) = 0;
};

// Told each time ReadKey is about to block for a key (screen records, scripted tests), and of
// every key it returns.
class KeyWaitListener {
  public:
    virtual ~KeyWaitListener() = default;
    virtual void BeforeKeyWait() = 0;
    virtual void KeyRead(unsigned char /*key*/, bool /*extended*/) {}
};

struct InputState {
    std::string KeyBuffer;    // bytes waiting to be read, read last in, first out
    bool ExtendedKey = false; // the most recent key was a special key or a region click
    bool AbortRequested = false;
    bool RestartBlocked = false; // after an abort, the trainer is not started again
    std::deque<PendingMessage> Pending;
    bool AltDown = false;
    bool LeftDown = false, RightDown = false;
    bool MouseIsDown = false;
    QPoint MouseDownAt;
    int IdlePolls = 0; // KeyPressed calls in a row that found nothing
    InputCommands* Commands = nullptr;
    std::vector<KeyWaitListener*> WaitListeners;

    // A keyboard message waits to be translated.
    bool KeyboardPending() const;
    // A key can be read, is about to be translated, or an abort is pending (ends waits early).
    bool KeyWaiting() const;
    void Reset() { *this = InputState(); }
};

InputState& Input();
