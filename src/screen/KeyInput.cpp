#include "KeyInput.h"

#include "AbortError.h"
#include "Clock.h"
#include "ScreenState.h"
#include "common/CodePage.h"

#include <QCoreApplication>
#include <Qt>
#include <algorithm>

namespace {
struct SpecialKeyEntry {
    int qtKey;
    unsigned char code;
};

constexpr SpecialKeyEntry kSpecialKeys[] = {
    {Qt::Key_Home, SpecialKey::Home},     {Qt::Key_Up, SpecialKey::Up},
    {Qt::Key_PageUp, SpecialKey::PageUp}, {Qt::Key_Left, SpecialKey::Left},
    {Qt::Key_Right, SpecialKey::Right},   {Qt::Key_End, SpecialKey::End},
    {Qt::Key_Down, SpecialKey::Down},     {Qt::Key_PageDown, SpecialKey::PageDown},
    {Qt::Key_Insert, SpecialKey::Insert}, {Qt::Key_Delete, SpecialKey::Delete},
    {Qt::Key_F1, SpecialKey::F1},         {Qt::Key_F2, SpecialKey::F2},
    {Qt::Key_F3, SpecialKey::F3},         {Qt::Key_F4, SpecialKey::F4},
    {Qt::Key_F5, SpecialKey::F5},         {Qt::Key_F6, SpecialKey::F6},
    {Qt::Key_F7, SpecialKey::F7},         {Qt::Key_F8, SpecialKey::F8},
    {Qt::Key_F9, SpecialKey::F9},         {Qt::Key_F11, SpecialKey::F11},
    {Qt::Key_F12, SpecialKey::F12},
};

// Typed text as the trainer's bytes: one Windows-1252 byte a character (converted to the DOS
// code page unless texts are Windows text); characters without a byte give nothing.
std::string TypedBytes(const QString& text, bool ansiTexts) {
    std::string bytes;
    for (char32_t u : text.toUcs4()) {
        const int byte = UnicodeToWindows1252(u);
        if (byte >= 0)
            bytes.push_back(
                static_cast<char>(WindowsToDosChar(static_cast<std::uint8_t>(byte), ansiTexts)));
    }
    return bytes;
}

bool EndsAlt(const PendingMessage& m) {
    return m.kind == PendingMessage::AltReset ||
           (m.kind == PendingMessage::KeyUp && m.key == Qt::Key_Alt);
}

// Whether translating the message would give the trainer a key, with Alt as it will be then.
bool GivesKey(const PendingMessage& m, bool altDown) {
    return !TranslateKey(m, altDown, Screen().AnsiTexts).bytes.empty();
}

// The button bookkeeping of a mouse message; with produce, also the key a click gives.
void TranslateMouse(const PendingMessage& m, bool produce) {
    auto& in = Input();
    if (m.kind == PendingMessage::MouseDown) {
        in.MouseDownAt = m.at;
        in.MouseIsDown = true;
        if (m.button == 1)
            in.LeftDown = true;
        else if (m.button == 2)
            in.RightDown = true;
        return;
    }
    const bool wasDown = in.MouseIsDown;
    in.MouseIsDown = false;
    in.LeftDown = in.RightDown = false;
    if (!produce || !wasDown || !in.Commands)
        return;
    // A click: released within x-2..x+1 and y-2..y+1 of the press point.
    const QPoint d = m.at - in.MouseDownAt;
    if (d.x() < -2 || d.x() > 1 || d.y() < -2 || d.y() > 1)
        return;
    const int key = in.Commands->ClickToKey(m.at.x(), m.at.y());
    if (key != 0)
        in.KeyBuffer.push_back(static_cast<char>(key));
}

// The Alt and button bookkeeping of a message; with produce, also the key it gives.
void Translate(const PendingMessage& m, bool produce) {
    if (m.IsMouse()) {
        TranslateMouse(m, produce);
        return;
    }
    auto& in = Input();
    const KeyTranslation key = TranslateKey(m, in.AltDown, Screen().AnsiTexts);
    in.AltDown = key.altDown;
    if (!produce)
        return;
    if (key.extended)
        in.ExtendedKey = *key.extended;
    in.KeyBuffer += key.bytes;
    if (key.speedKey && in.Commands)
        in.Commands->SpeedKey();
}

// Removes the pending messages of one kind untranslated, keeping their Alt and button states.
template <typename Pred> void DropPending(Pred drop) {
    CurrentClock().ProcessPending();
    auto& q = Input().Pending;
    std::deque<PendingMessage> kept;
    for (const PendingMessage& m : q) {
        if (drop(m))
            Translate(m, false);
        else
            kept.push_back(m);
    }
    q.swap(kept);
}
} // namespace

std::string& KeyBuffer() {
    return Input().KeyBuffer;
}

bool& ExtendedKey() {
    return Input().ExtendedKey;
}

bool& AbortRequested() {
    return Input().AbortRequested;
}

KeyTranslation TranslateKey(const PendingMessage& m, bool altDown, bool ansiTexts) {
    KeyTranslation t;
    t.altDown = altDown;
    switch (m.kind) {
    case PendingMessage::KeyDown: {
        if (m.key == Qt::Key_Alt) {
            t.altDown = true;
            return t;
        }
        // An Alt released where we could not see it (another window had the focus) is known
        // from the key's own modifiers.
        t.altDown = altDown && m.altHeld;
        if (m.key == Qt::Key_F10) {
            t.speedKey = !m.autoRepeat;
            return t;
        }
        // Alt only stops the special keys; what it types still arrives.
        if (!t.altDown) {
            const int code = SpecialKeyCode(m.key);
            t.extended = code >= 0;
            if (code >= 0) {
                t.bytes.push_back(static_cast<char>(code));
                return t;
            }
        }
        t.bytes = TypedBytes(m.text, ansiTexts);
        if (t.altDown && !t.bytes.empty())
            t.extended = false;
        return t;
    }
    case PendingMessage::KeyUp:
        if (m.key == Qt::Key_Alt)
            t.altDown = false;
        return t;
    case PendingMessage::AltReset:
        t.altDown = false;
        return t;
    case PendingMessage::Text:
        t.bytes = TypedBytes(m.text, ansiTexts);
        if (!t.bytes.empty())
            t.extended = false;
        return t;
    case PendingMessage::MouseDown:
    case PendingMessage::MouseUp:
        return t;
    }
    return t;
}

int SpecialKeyCode(int qtKey) {
    for (const auto& e : kSpecialKeys)
        if (e.qtKey == qtKey)
            return e.code;
    return -1;
}

void TranslateSpecialKey(int qtKey) {
    ExtendedKey() = false;
    const int code = SpecialKeyCode(qtKey);
    if (code < 0)
        return;
    KeyBuffer().push_back(static_cast<char>(code));
    ExtendedKey() = true;
}

void AppendTypedText(const QString& text) {
    KeyBuffer() += TypedBytes(text, Screen().AnsiTexts);
}

void QueueMessage(const PendingMessage& message) {
    Input().Pending.push_back(message);
}

void DispatchMessage(const PendingMessage& message) {
    Translate(message, true);
}

void AddKeyWaitListener(KeyWaitListener* listener) {
    auto& l = Input().WaitListeners;
    if (std::find(l.begin(), l.end(), listener) == l.end())
        l.push_back(listener);
}

void RemoveKeyWaitListener(KeyWaitListener* listener) {
    auto& l = Input().WaitListeners;
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

namespace {

// The first queued message goes to the trainer (with always, even while keys wait).
void DispatchOneMessage(bool always) {
    auto& q = Input().Pending;
    if (!q.empty() && (always || !Input().KeyboardPending())) {
        const PendingMessage m = q.front();
        q.pop_front();
        DispatchMessage(m);
    }
    // In the background a polling trainer must not take a whole core.
    CurrentClock().BackgroundPause();
}

} // namespace

unsigned char ReadKey() {
    auto& in = Input();
    for (;;) {
        in.IdlePolls = 0;
        PumpMessages(true);
        unsigned char key = 0;
        if (!in.KeyBuffer.empty()) {
            key = static_cast<unsigned char>(in.KeyBuffer.back());
            in.KeyBuffer.pop_back();
        }
        if (in.AbortRequested)
            throw AbortError();
        if (key != 0) {
            const auto listeners = in.WaitListeners;
            for (KeyWaitListener* l : listeners)
                l->KeyRead(key, in.ExtendedKey);
            return key;
        }
        // Nothing left to translate or read: block until the window hands us something.
        if (in.KeyBuffer.empty() && in.Pending.empty()) {
            const auto listeners = in.WaitListeners; // a listener may remove itself
            for (KeyWaitListener* l : listeners)
                l->BeforeKeyWait();
            if (in.KeyBuffer.empty() && in.Pending.empty() && !in.AbortRequested)
                CurrentClock().WaitForEvents();
        }
    }
}

bool KeyPressed() {
    auto& in = Input();
    CurrentClock().ProcessPending();
    auto& q = in.Pending;
    // The first key-down waiting, and the Alt state it will be translated with.
    bool altDown = in.AltDown;
    auto keyDown = q.begin();
    for (; keyDown != q.end(); ++keyDown) {
        if (keyDown->kind == PendingMessage::KeyDown || keyDown->kind == PendingMessage::Text)
            break;
        if (EndsAlt(*keyDown))
            altDown = false;
    }
    if (keyDown != q.end()) {
        if (GivesKey(*keyDown, altDown)) {
            in.IdlePolls = 0;
            return true;
        }
        // A key that gives nothing (Shift, the other modifiers) is taken, so it is not waited
        // for; the Alt releases before it go first.
        const PendingMessage m = *keyDown;
        const auto before = keyDown - q.begin();
        q.erase(keyDown);
        std::deque<PendingMessage> kept;
        for (std::ptrdiff_t i = 0; i < before; ++i) {
            if (EndsAlt(q[i]))
                DispatchMessage(q[i]);
            else
                kept.push_back(q[i]);
        }
        q.erase(q.begin(), q.begin() + before);
        q.insert(q.begin(), kept.begin(), kept.end());
        DispatchMessage(m);
        return false;
    }
    DispatchOneMessage(true); // the events were taken just above
    const bool answer = in.AbortRequested || !in.KeyBuffer.empty();
    if (answer) {
        in.IdlePolls = 0;
    } else if (++in.IdlePolls > 200) {
        CurrentClock().Sleep(1, true);
        in.IdlePolls = 0;
    }
    return answer;
}

void PumpMessages(bool always) {
    // Qt's events reach the window now: keys and clicks are queued, paints and queued calls of
    // worker threads run.
    CurrentClock().ProcessPending();
    DispatchOneMessage(always);
}

void FlushKeyboardMessages() {
    DropPending([](const PendingMessage& m) { return m.IsKeyboard(); });
}

void FlushMouseMessages() {
    DropPending([](const PendingMessage& m) { return m.IsMouse(); });
}

void ResetMouseButtons() {
    Input().LeftDown = Input().RightDown = false;
}

int MouseButtons() {
    PumpMessages(false);
    PumpMessages(false);
    if (Input().RightDown)
        return 2;
    if (Input().LeftDown)
        return 1;
    return 0;
}
