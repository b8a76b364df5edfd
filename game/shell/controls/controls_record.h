// The 18 bytes in which a machine tells all machines, itself included, what its controls did in one input frame.
// Everything that reacts to controls reads these records and never the devices, so all machines act alike. What the
// bytes mean depends on the mode in which they were filled.
#pragma once

#include <array>
#include <cstdint>

#include "game/net/sync_packet.h"

constexpr int32_t kLocalControllers = 4;  // human players on one machine

enum class ControlsMode : uint8_t { Menu = 0, Setup = 1, Match = 2 };

// The keys that are reported by number, once, when they are released.
// clang-format off
enum class FunctionKey : uint16_t {
    None = 0,
    Escape = 1,
    F1 = 2, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Digit1 = 14, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    T = 24, Y, KeypadPlus, Minus, Equals, KeypadMinus, ScrollLock, Tab,
};
// clang-format on

// It also selects a control slot's set of buttons.
enum class DeviceType : uint8_t {
    None = 0,
    Keyboard = 1,
    Mouse = 2,
    TwoButtonPad = 3,
    FourButtonPad = 4,
    EightButtonPad = 5,
    ProPad = 6,
    TenButtonPad = 7,
    SixButtonPad = 8,
    FirstConsolePad = 9,
    SecondConsolePad = 10,
};

// A controller word: four directions, then ten buttons.
constexpr uint16_t kControllerUp = 0x1;
constexpr uint16_t kControllerDown = 0x2;
constexpr uint16_t kControllerRight = 0x4;
constexpr uint16_t kControllerLeft = 0x8;
constexpr uint16_t kControllerDirections = 0xF;
constexpr int32_t kControllerButtonCount = 10;
constexpr uint16_t kControllerButtons = 0x3FF0;

constexpr uint16_t controllerButton(int32_t number) {
    return static_cast<uint16_t>(0x10 << number);
}

constexpr uint16_t kTacticButton = controllerButton(8);
constexpr uint16_t kPauseButton = controllerButton(9);

// The keyboard's keys beyond the ten buttons.
constexpr uint8_t kExtraKeyZ = 0x04;
constexpr uint8_t kExtraKeyX = 0x08;
constexpr uint8_t kExtraKeyC = 0x10;
constexpr uint8_t kExtraKeyV = 0x20;
constexpr uint8_t kExtraKeyF = 0x40;
constexpr uint8_t kExtraKeyR = 0x80;

struct PointerReading {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t buttons = 0;  // platform::kLeftButton and platform::kRightButton

    constexpr uint32_t word() const { return (x & 0x7FF) | (y & 0x3FF) << 11 | (buttons & 3) << 21; }

    static constexpr PointerReading fromWord(uint32_t word) {
        return {static_cast<int32_t>(word & 0x7FF), static_cast<int32_t>(word >> 11 & 0x3FF), word >> 21 & 3};
    }
};

// What the controller screens learn of the device that is bound to a local controller, or on offer to it.
struct DeviceDescriptor {
    DeviceType type = DeviceType::None;
    uint8_t id = 0;
    uint8_t directions = 0;
    bool pause = false;

    constexpr uint16_t word() const {
        return static_cast<uint16_t>(static_cast<int>(type) | id << 5 | directions << 10 | pause << 14);
    }

    static constexpr DeviceDescriptor fromWord(uint16_t word) {
        return {static_cast<DeviceType>(word & 0x1F), static_cast<uint8_t>(word >> 5 & 0x1F),
                static_cast<uint8_t>(word >> 10 & kControllerDirections), (word >> 14 & 1) != 0};
    }
};

struct ControlsRecord {
    std::array<uint8_t, kNetControlsBytes> bytes{};

    // In every mode.
    FunctionKey functionKey() const { return static_cast<FunctionKey>(word(kFunctionKey)); }
    void setFunctionKey(FunctionKey key) { setWord(kFunctionKey, static_cast<uint16_t>(key)); }

    // In the menus and on the controller screens.
    uint16_t keyCode() const { return word(kKeyCode); }
    void setKeyCode(uint16_t code) { setWord(kKeyCode, code); }
    uint16_t menuController() const { return word(kMenuController); }
    void setMenuController(uint16_t controller) { setWord(kMenuController, controller); }
    PointerReading pointer() const { return PointerReading::fromWord(word(kPointer) | word(kPointer + 2) << 16); }

    void setPointer(const PointerReading& reading) {
        setWord(kPointer, static_cast<uint16_t>(reading.word()));
        setWord(kPointer + 2, static_cast<uint16_t>(reading.word() >> 16));
    }

    // On the controller screens.
    DeviceDescriptor descriptor(int32_t local) const {
        return DeviceDescriptor::fromWord(word(kDescriptors + 2 * local));
    }
    void setDescriptor(int32_t local, const DeviceDescriptor& device) {
        setWord(kDescriptors + 2 * local, device.word());
    }

    // In a match. The orientation is the quadrant, 0 to 3, into which that machine's camera looks; it fills the low two
    // bits of its byte, and the rest of the byte travels with it into the slots' words.
    uint8_t orientation() const { return bytes[kOrientation] & 3; }
    uint8_t orientationByte() const { return bytes[kOrientation]; }
    void setOrientation(int32_t quadrant) {
        bytes[kOrientation] = static_cast<uint8_t>((bytes[kOrientation] & ~3) | (quadrant & 3));
    }
    uint8_t extraKeys() const { return bytes[kExtraKeys]; }
    void setExtraKeys(uint8_t keys) { bytes[kExtraKeys] = keys; }
    uint16_t controller(int32_t local) const { return word(kControllers + 2 * local); }
    void setController(int32_t local, uint16_t controller) { setWord(kControllers + 2 * local, controller); }

private:
    static constexpr int32_t kFunctionKey = 0;
    static constexpr int32_t kKeyCode = 2;
    static constexpr int32_t kPointer = 4;
    static constexpr int32_t kMenuController = 8;
    static constexpr int32_t kDescriptors = 10;
    static constexpr int32_t kOrientation = 2;
    static constexpr int32_t kExtraKeys = 3;
    static constexpr int32_t kControllers = 4;

    uint16_t word(int32_t at) const { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }

    void setWord(int32_t at, uint16_t value) {
        bytes[at] = static_cast<uint8_t>(value);
        bytes[at + 1] = static_cast<uint8_t>(value >> 8);
    }
};
