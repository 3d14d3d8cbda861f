#pragma once
// The trainer's keyboard: a key buffer that the main window fills from key and mouse events and
// that the trainer reads like a DOS program (ReadKey, KeyPressed). The buffer is read last in,
// first out.
#include <QString>
#include <functional>
#include <string>

// Characters waiting to be read, as bytes.
std::string& KeyBuffer();
// The most recent key was a special key or a click on a click region.
bool& ExtendedKey();
// Set by the main window on resize and close; the next key wait raises AbortError.
bool& AbortRequested();

// Special-key codes of the trainer (one byte, ExtendedKey set).
namespace SpecialKey {
constexpr unsigned char Home = 'G', Up = 'H', PageUp = 'I', Left = 'K', Right = 'M', End = 'O',
                        Down = 'P', PageDown = 'Q', Insert = 'R', Delete = 'S';
constexpr unsigned char F1 = ';', F2 = '<', F3 = '=', F4 = '>', F5 = '?', F6 = '@', F7 = 'A',
                        F8 = 'B', F9 = 'C', F11 = 0x85, F12 = 0x86;
} // namespace SpecialKey

// The special-key translation of a key-down without Alt (Qt key code). Clears ExtendedKey, then
// appends the key's byte and sets ExtendedKey when the key is in the table. F10 is not.
void TranslateSpecialKey(int qtKey);
// A typed character (Unicode) as the trainer sees it: one Windows-1252 byte (converted to the
// DOS code page unless texts are Windows text); nothing when it has no byte.
void AppendTypedText(const QString& text);

unsigned char ReadKey();
// Called each time ReadKey is about to block for a key (screen records for end-to-end tests).
std::function<void()>& BeforeKeyWait();
bool KeyPressed();
void PumpMessages(bool always);
void FlushKeyboardMessages();
void FlushMouseMessages();
// While set, the main window drops key / mouse events instead of handling them (the flushes).
bool& DiscardKeyEvents();
bool& DiscardMouseEvents();

// Mouse button state, set by the main window.
void MouseButtonDown(int button); // 1 left, 2 right
void MouseButtonsUp();
void ResetMouseButtons();
int MouseButtons();
