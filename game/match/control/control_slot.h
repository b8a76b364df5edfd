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

// Bits of a controller word. In the processed word they are turned to the pitch: up is +x and left is +z.
constexpr uint32_t kControlUp = 0x1;
constexpr uint32_t kControlDown = 0x2;
constexpr uint32_t kControlRight = 0x4;
constexpr uint32_t kControlLeft = 0x8;
constexpr uint32_t kControlDirections = 0xF;
constexpr uint32_t kControlActionButtons = 0xFF0;
constexpr uint32_t kControlSkillButton6 = 0x400;
constexpr uint32_t kControlSkillButton7 = 0x800;
// The three kicking buttons, as the keyboard and most pads give them: A, S and D on the keyboard.
constexpr uint32_t kControlLobButton = 0x10;
constexpr uint32_t kControlPassButton = 0x20;
constexpr uint32_t kControlShootButton = 0x40;
constexpr uint32_t kControlKickButtons = kControlLobButton | kControlPassButton | kControlShootButton;
constexpr uint32_t kControlPause = 0x2000;
constexpr int32_t kControlOrientationShift = 14;  // two bits, in the raw word only
constexpr uint32_t kControlNextTactics = 0x20000;

// Only a keyboard has keys for these.
constexpr int32_t kKeyboardControlSet = 1;
constexpr int32_t kControlExtraKeysShift = 16;
constexpr uint32_t kControlWingRun = 0x40000;
constexpr uint32_t kControlFarSideRun = 0x80000;
constexpr uint32_t kControlOffsideTrap = 0x100000;
constexpr uint32_t kControlDoubleTeam = 0x200000;
constexpr uint32_t kControlOneTwo = 0x400000;
constexpr uint32_t kControlMoveToCaller = 0x800000;

enum class SlotOption : uint8_t {
    AimShots = 0x01,
    SkillContexts = 0x02,
    AutoHeaders = 0x04,
    ShotCommands = 0x08,
    OneTwos = 0x10,
    NotHuman = 0x20,
};

// What a button has just done. A press is long once it has lasted a fifth of a second, and presses that follow each
// other within that time are counted.
enum class Gesture : uint8_t {
    Press,
    Hold,
    ReleaseAfterHold,
    Tap,  // the first or the second
    SingleTapComplete,
    DoubleTapComplete,
    LaterTap,
    SecondPress,
    ThirdPress,
    LaterPress,
    SecondHold,
    ThirdHold,
    LaterHold,
    ReleaseAfterSecondHold,
    ReleaseAfterThirdHold,
    ReleaseAfterLaterHold,
    None = 255,
};

enum class ButtonState : uint8_t {
    Idle,
    FirstPress,
    Holding,
    AfterTap,
    SecondPress,
    AfterTwoTaps,
    ThirdPress,
    AfterMoreTaps,
    LaterPress,
    HoldingSecond,
    HoldingThird,
    HoldingLater,
    AwaitingRelease,
};

// The player's situation, which decides what the buttons mean. Unscoped, because it indexes tables.
enum ControlContext : int32_t {
    kNoControlContext = -1,
    ContextOnBall,
    ContextFirstSkills,
    ContextSecondSkills,
    ContextTeamOrders,
    ContextHighBall,
    ContextDefending,
    ContextReceiver,
    ContextOffBall,
    ContextSetPieceReceiver,
    ContextOneTwo,
    ContextStoppage,
    ContextAiming,
    ContextKeeperHolding,
    ContextPenalty,
};

struct GestureArgument {
    Gesture gesture = Gesture::None;
    int32_t duration = 0;  // ticks
    int32_t count = 0;
};

struct GestureButton {
    ButtonState state = ButtonState::Idle;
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
