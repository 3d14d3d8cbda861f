#pragma once
// The trainer's keyboard: the main window queues its key and mouse events as pending messages;
// the trainer's waits translate them one at a time into a key buffer that the trainer reads like
// a DOS program (ReadKey, KeyPressed). The buffer is read last in, first out; since every read
// translates one message first, keys typed in a burst still come out in typing order.
#include "InputState.h"
#include "KeyCodes.h"

#include <QString>
#include <optional>
#include <string>

// Characters waiting to be read, as bytes.
std::string& KeyBuffer();
// The most recent key was a special key or a click on a click region.
bool& ExtendedKey();
// Set by the main window on resize and close; the next key wait raises AbortError.
bool& AbortRequested();

// The special-key byte of a Qt key code; -1 when the key is not a special key (F10 is not).
int SpecialKeyCode(int qtKey);
// The special-key translation of a key-down without Alt (Qt key code). Clears ExtendedKey, then
// appends the key's byte and sets ExtendedKey when the key is in the table.
void TranslateSpecialKey(int qtKey);
// A typed character (Unicode) as the trainer sees it: one Windows-1252 byte (converted to the
// DOS code page unless texts are Windows text); nothing when it has no byte.
void AppendTypedText(const QString& text);

// What a keyboard message gives the trainer.
struct KeyTranslation {
    bool altDown = false;         // Alt as it is after the message
    std::string bytes;            // appended to the key buffer
    std::optional<bool> extended; // the new ExtendedKey; unset: unchanged
    bool speedKey = false;        // F10 pressed, not repeated: the program-speed dialog
};
// Decides what a keyboard message gives with Alt as it is before it, and changes nothing: the
// translation applies it, KeyPressed looks ahead with it. Mouse messages give nothing here.
KeyTranslation TranslateKey(const PendingMessage& message, bool altDown, bool ansiTexts);

// The main window's events: queued as they arrive, translated when they leave the queue.
void QueueMessage(const PendingMessage& message);
// Translates one message now: keys and clicks into the buffer, Alt and button states.
void DispatchMessage(const PendingMessage& message);

unsigned char ReadKey();
void AddKeyWaitListener(KeyWaitListener* listener);
void RemoveKeyWaitListener(KeyWaitListener* listener);
bool KeyPressed();
// Handles Qt's pending events (which queues the window's keys and clicks), then translates at
// most one pending message: always, or when no keyboard message is pending.
void PumpMessages(bool always);
// Drop the pending keyboard / mouse messages untranslated (Alt and button states still follow).
void FlushKeyboardMessages();
void FlushMouseMessages();

void ResetMouseButtons();
// After two PumpMessages(false): 2 right button held, 1 left, 0 none.
int MouseButtons();
