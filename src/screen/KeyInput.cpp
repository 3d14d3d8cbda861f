#include "KeyInput.h"

#include "AbortError.h"
#include "Clock.h"
#include "ScreenState.h"
#include "common/CodePage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <Qt>

namespace {
bool leftDown = false, rightDown = false;
int lastButton = 0;
int idlePolls = 0;
} // namespace

std::string& KeyBuffer() {
    static std::string buffer;
    return buffer;
}

bool& ExtendedKey() {
    static bool extended = false;
    return extended;
}

bool& AbortRequested() {
    static bool abort = false;
    return abort;
}

void TranslateSpecialKey(int qtKey) {
    ExtendedKey() = false;
    unsigned char code = 0;
    switch (qtKey) {
    case Qt::Key_Home:
        code = SpecialKey::Home;
        break;
    case Qt::Key_Up:
        code = SpecialKey::Up;
        break;
    case Qt::Key_PageUp:
        code = SpecialKey::PageUp;
        break;
    case Qt::Key_Left:
        code = SpecialKey::Left;
        break;
    case Qt::Key_Right:
        code = SpecialKey::Right;
        break;
    case Qt::Key_End:
        code = SpecialKey::End;
        break;
    case Qt::Key_Down:
        code = SpecialKey::Down;
        break;
    case Qt::Key_PageDown:
        code = SpecialKey::PageDown;
        break;
    case Qt::Key_Insert:
        code = SpecialKey::Insert;
        break;
    case Qt::Key_Delete:
        code = SpecialKey::Delete;
        break;
    case Qt::Key_F1:
        code = SpecialKey::F1;
        break;
    case Qt::Key_F2:
        code = SpecialKey::F2;
        break;
    case Qt::Key_F3:
        code = SpecialKey::F3;
        break;
    case Qt::Key_F4:
        code = SpecialKey::F4;
        break;
    case Qt::Key_F5:
        code = SpecialKey::F5;
        break;
    case Qt::Key_F6:
        code = SpecialKey::F6;
        break;
    case Qt::Key_F7:
        code = SpecialKey::F7;
        break;
    case Qt::Key_F8:
        code = SpecialKey::F8;
        break;
    case Qt::Key_F9:
        code = SpecialKey::F9;
        break;
    case Qt::Key_F11:
        code = SpecialKey::F11;
        break;
    case Qt::Key_F12:
        code = SpecialKey::F12;
        break;
    default:
        return;
    }
    KeyBuffer().push_back(static_cast<char>(code));
    ExtendedKey() = true;
}

void AppendTypedText(const QString& text) {
    for (char32_t u : text.toUcs4()) {
        int byte = UnicodeToWindows1252(u);
        if (byte < 0)
            continue;
        KeyBuffer().push_back(static_cast<char>(
            WindowsToDosChar(static_cast<std::uint8_t>(byte), Screen().AnsiTexts)));
    }
}

std::function<void()>& BeforeKeyWait() {
    static std::function<void()> hook;
    return hook;
}

unsigned char ReadKey() {
    for (;;) {
        idlePolls = 0;
        PumpMessages(true);
        unsigned char key = 0;
        auto& buffer = KeyBuffer();
        if (!buffer.empty()) {
            key = static_cast<unsigned char>(buffer.back());
            buffer.pop_back();
        }
        if (AbortRequested())
            throw AbortError();
        if (key != 0)
            return key;
        // Nothing to read: block until the window hands us something instead of polling.
        if (buffer.empty()) {
            if (BeforeKeyWait())
                BeforeKeyWait()();
            CurrentClock().WaitForEvents();
        }
    }
}

bool KeyPressed() {
    // A lone Shift press never reaches the buffer, so there is nothing to discard here.
    PumpMessages(true);
    bool answer = AbortRequested() || !KeyBuffer().empty();
    if (answer) {
        idlePolls = 0;
    } else if (++idlePolls > 200) {
        CurrentClock().Sleep(1, true);
        idlePolls = 0;
    }
    return answer;
}

void PumpMessages(bool /*always*/) {
    // Keys are taken into the buffer when Qt delivers them, so nothing has to stay queued for
    // KeyPressed; calls queued by worker threads run as posted events here too.
    CurrentClock().ProcessPending();
    // In the background a polling trainer must not take a whole core.
    CurrentClock().BackgroundPause();
}

bool& DiscardKeyEvents() {
    static bool discard = false;
    return discard;
}

bool& DiscardMouseEvents() {
    static bool discard = false;
    return discard;
}

void FlushKeyboardMessages() {
    // Key events Qt has not delivered yet are handled now and dropped by the window.
    DiscardKeyEvents() = true;
    CurrentClock().ProcessPending();
    DiscardKeyEvents() = false;
}

void FlushMouseMessages() {
    DiscardMouseEvents() = true;
    CurrentClock().ProcessPending();
    DiscardMouseEvents() = false;
}

void MouseButtonDown(int button) {
    if (button == 1) {
        leftDown = true;
        lastButton = 1;
    } else if (button == 2) {
        rightDown = true;
        lastButton = 2;
    }
}

void MouseButtonsUp() {
    leftDown = false;
    rightDown = false;
}

void ResetMouseButtons() {
    leftDown = rightDown = false;
    lastButton = 0;
}

int MouseButtons() {
    PumpMessages(false);
    PumpMessages(false);
    if (rightDown)
        return 2;
    if (leftDown)
        return 1;
    return 0;
}
