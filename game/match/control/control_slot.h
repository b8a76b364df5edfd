// The twenty control slots through which humans drive players. The controls fill in what the devices say once in each
// step; the simulation reads it and keeps its gesture state and command queue here.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/control/player_command.h"
#include "game/match/engine/flags.h"

struct MatchPlayer;

constexpr int kControlSlotCount = 20;
constexpr int kControlButtonCount = 8;
constexpr int kCommandQueueLength = 4;
constexpr int32_t kNoControlContext = -1;

// Bits of a controller word. In the processed word they are turned to the pitch: up is +x and left is +z.
constexpr uint32_t kControlUp = 0x1;
constexpr uint32_t kControlDown = 0x2;
constexpr uint32_t kControlRight = 0x4;
constexpr uint32_t kControlLeft = 0x8;
constexpr uint32_t kControlDirections = 0xF;
constexpr uint32_t kControlActionButtons = 0xFF0;
constexpr uint32_t kControlSkillButton6 = 0x400;
constexpr uint32_t kControlSkillButton7 = 0x800;

enum class SlotOption : uint8_t {
    AimShots = 0x01,
    SkillContexts = 0x02,
    AutoHeaders = 0x04,
    ShotCommands = 0x08,
    OneTwos = 0x10,
    NotHuman = 0x20,
};

struct GestureArgument {
    uint8_t gesture = 0;
    int32_t duration = 0;  // ticks
    int32_t count = 0;
};

struct GestureButton {
    uint8_t state = 0;
    int32_t ticks = 0;
    int32_t count = 0;
    GestureArgument argument;
};

struct GestureBlock {
    PlayerCommand lastCode = PlayerCommand::None;
    std::array<GestureButton, kControlButtonCount> buttons{};
    int32_t controlSet = 0;
    int32_t context = kNoControlContext;
};

struct CommandQueue {
    std::array<PlayerCommand, kCommandQueueLength> codes{};
    std::array<GestureArgument, kCommandQueueLength> arguments{};
    int32_t count = 0;
    bool once = false;
};

struct StickDirection {
    int32_t zone = 0;  // 0 centred, then 1..8 clockwise from up
    int32_t x = 0;     // -1, 0 or 1
    int32_t z = 0;
};

struct ControlSlot {
    int32_t number = 0;
    int32_t controlSet = 0;  // the kind of device; the keyboard is 1
    StickDirection stick;    // on the pitch
    StickDirection rawStick;

    bool analogue = false;
    int32_t analogueX = 0;
    int32_t analogueZ = 0;
    int32_t magnitude = 0;  // 16.16
    int32_t direction = 0;  // on the pitch
    int32_t rawDirection = 0;

    int32_t holdTime = 0;
    uint32_t held = 0;  // the processed word
    uint32_t rawWord = 0;
    uint32_t pressed = 0;  // in this step
    uint32_t released = 0;

    GestureBlock gestures;
    CommandQueue queue;
    MatchPlayer* player = nullptr;
    Flags<SlotOption> options;
};

inline std::array<ControlSlot, kControlSlotCount> controlslots;
