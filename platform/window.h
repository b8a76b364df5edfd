// The program's one window: its message queue, the pointer and the picture in it. One thread, the window thread,
// opens it, takes its messages and closes it; any thread may call the rest.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/keys.h"

namespace platform {

// The window itself sends only the messages with a comment; the library posts the others.
enum class MessageId : uint32_t {
    Destroy = 2,
    Move = 3,
    Size = 5,
    Activate = 6,  // wparam 1 on gaining the keyboard focus, 0 on losing it
    Paint = 15,
    Close = 16,  // the user asks to close the window
    Quit = 18,
    EraseBackground = 20,
    SettingChange = 26,
    ActivateApp = 28,
    KeyDown = 256,  // see keyMessage
    KeyUp = 257,    // see keyMessage
    Char = 258,     // wparam is a Latin-1 character, also for Enter, Backspace, Tab and Esc; lparam as for keys
    SystemKeyDown = 260,
    SystemKeyUp = 261,
    SystemCommand = 274,
    PointerMove = 512,  // see pointerMessage
    LeftDown = 513,     // see pointerMessage
    LeftUp = 514,       // see pointerMessage
    LeftDoubleClick = 515,
    RightDown = 516,  // see pointerMessage
    RightUp = 517,    // see pointerMessage
    RightDoubleClick = 518,
    MiddleDown = 519,  // see pointerMessage
    MiddleUp = 520,    // see pointerMessage
    MiddleDoubleClick = 521,
    Power = 536,
    CreateDisplay = 1124,
    SetDisplayMode = 1125,
    StopWindowThread = 1126,
    ReleaseDisplay = 1128,
    SoundRequest = 0x8200,
};

struct WindowMessage {
    MessageId id;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
};

// lparam holds the repeat count in bits 0-15, the scan code in bits 16-22 and the extended flag in bit 24.
constexpr WindowMessage keyMessage(MessageId id, ScanCode key, bool extended = false) {
    return {id, static_cast<uintptr_t>(key), 1 | static_cast<int>(key) << 16 | int{extended} << 24};
}

constexpr WindowMessage charMessage(uint8_t character, ScanCode key = ScanCode::None) {
    return {MessageId::Char, character, keyMessage(MessageId::Char, key).lparam};
}

constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;
constexpr uint32_t kMiddleButton = 4;

// wparam holds the buttons that are down; lparam holds x and y, in the picture's pixels, as signed 16-bit halves.
constexpr WindowMessage pointerMessage(MessageId id, int x, int y, uint32_t buttons) {
    return {id, buttons, static_cast<intptr_t>(static_cast<uint16_t>(x) | uint32_t{static_cast<uint16_t>(y)} << 16)};
}

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// False, with the reason on standard error, when there is no display. The window shows a picture of the given size,
// scaled; it covers the desktop when the setting "Fullscreen" is on. The system's cursor is hidden over it.
bool openWindow(std::string_view title, Size picture);
void closeWindow();

// Waits for the next message. The window thread only.
WindowMessage nextMessage();

// False when no window is open.
bool postMessage(const WindowMessage& message);

void raiseWindow();
void warpPointer(int x, int y);
Size desktopSize();

enum class PictureFormat { Indexed8, Rgb565 };

struct Picture {
    Size size;
    PictureFormat format = PictureFormat::Rgb565;
    const void* pixels = nullptr;       // rows without padding
    std::span<const uint32_t> palette;  // Indexed8 only: 256 words 0x..RRGGBB
};

struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Copies the picture and returns at once; the window shows the latest one as soon as it can.
void showPicture(const Picture& picture);

// The same where only one area, or only the palette, differs from the picture shown before.
void showPicture(const Picture& picture, PictureArea changed);

}  // namespace platform
