// The keyboard by position: a code names the key in that place of a US keyboard, whatever is printed on it.
// The cursor block shares its codes with the keypad, and the right Ctrl and Alt with the left ones.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kScanCodeCount = 128;

// clang-format off
enum class ScanCode : uint8_t {
    None = 0x00,
    Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0, Minus, Equals, Backspace,
    Tab = 0x0F, Q, W, E, R, T, Y, U, I, O, P, LeftBracket, RightBracket, Enter,
    Ctrl = 0x1D, A, S, D, F, G, H, J, K, L, Semicolon, Apostrophe, Grave,
    LeftShift = 0x2A, Backslash, Z, X, C, V, B, N, M, Comma, Period, Slash, RightShift, KeypadStar,
    Alt = 0x38, Space, CapsLock,
    F1 = 0x3B, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    Pause = 0x45, ScrollLock,
    Home = 0x47, Up, PageUp, KeypadMinus, Left, Keypad5, Right, KeypadPlus, End, Down, PageDown, Insert, Delete,
    F11 = 0x57, F12,
};
// clang-format on

}  // namespace platform
