#pragma once
// Names of the key bytes the trainer reads: typed control characters and the special keys.

// Typed characters with a meaning of their own (ExtendedKey false).
namespace Key {
constexpr unsigned char Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = ' ';
} // namespace Key

// Special-key codes of the trainer (one byte, ExtendedKey set).
namespace SpecialKey {
constexpr unsigned char Home = 'G', Up = 'H', PageUp = 'I', Left = 'K', Right = 'M', End = 'O',
                        Down = 'P', PageDown = 'Q', Insert = 'R', Delete = 'S';
constexpr unsigned char F1 = ';', F2 = '<', F3 = '=', F4 = '>', F5 = '?', F6 = '@', F7 = 'A',
                        F8 = 'B', F9 = 'C', F11 = 0x85, F12 = 0x86;
} // namespace SpecialKey
