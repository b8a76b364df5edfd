// The two numberings of keys. A scan code names a key's place on the keyboard, in 7 bits; the cursor block shares the
// keypad's codes. A key code is what a key press means: a Latin-1 character, or an extended code in the high byte.
#pragma once

#include <cstdint>

#include "platform/keys.h"

using platform::kScanCodeCount;
using platform::ScanCode;

using KeyCode = uint16_t;

constexpr KeyCode kNoKey = 0;
constexpr KeyCode kKeyBackspace = 8;
constexpr KeyCode kKeyTab = 9;
constexpr KeyCode kKeyEnter = 13;
constexpr KeyCode kKeyEscape = 27;
constexpr KeyCode kKeyF1 = 0x3B00;
constexpr KeyCode kKeyF2 = 0x3C00;
constexpr KeyCode kKeyF3 = 0x3D00;
constexpr KeyCode kKeyF4 = 0x3E00;
constexpr KeyCode kKeyF5 = 0x3F00;
constexpr KeyCode kKeyF6 = 0x4000;
constexpr KeyCode kKeyF7 = 0x4100;
constexpr KeyCode kKeyF8 = 0x4200;
constexpr KeyCode kKeyF9 = 0x4300;
constexpr KeyCode kKeyF10 = 0x4400;
constexpr KeyCode kKeyHome = 0x4700;
constexpr KeyCode kKeyUp = 0x4800;
constexpr KeyCode kKeyPageUp = 0x4900;
constexpr KeyCode kKeyLeft = 0x4B00;
constexpr KeyCode kKeyCentre = 0x4C00;
constexpr KeyCode kKeyRight = 0x4D00;
constexpr KeyCode kKeyEnd = 0x4F00;
constexpr KeyCode kKeyDown = 0x5000;
constexpr KeyCode kKeyPageDown = 0x5100;
constexpr KeyCode kKeyInsert = 0x5200;
constexpr KeyCode kKeyDelete = 0x5300;
constexpr KeyCode kKeyF11 = 0x8700;
constexpr KeyCode kKeyF12 = 0x8800;
