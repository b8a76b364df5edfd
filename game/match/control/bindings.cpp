/*
 * Constant tables, and three lookups over them, turn a button of a device into a bit of its
 * controller word, and a gesture on that button in a given context into a PlayerCommand. The
 * button number from 0 to 7 is the common key: it indexes the masks of a control set and the
 * command columns of a binding, and is the bit position in the sets of kept buttons. When the
 * context changes, a third table decides for each button whether the gesture under way carries
 * over. Nothing here holds state, so a result depends on the arguments alone.
 */
#include "game/match/control/bindings.h"

#include <algorithm>
#include <span>

namespace {

using enum PlayerCommand;

// Packs gestures into a set with one bit for each enumerator value, so values 0 and 2 give 1 | 4 =
// 5. The values must stay below 32 to fit, and a call without any gesture does not compile.
constexpr uint32_t on(std::same_as<Gesture> auto... gestures) {
    return ((1u << static_cast<int>(gestures)) | ...);
}

constexpr uint32_t kAnyPress = on(Gesture::Press, Gesture::SecondPress, Gesture::ThirdPress, Gesture::LaterPress);

// One row covers one context and a set of gestures. A row may list fewer than eight commands: the
// columns left out are zero-initialised, so a short row relies on the command with value 0 doing
// nothing.
struct Binding {
    ControlContext context;
    uint32_t gestures;
    std::array<PlayerCommand, kControlButtonCount> commands;  // on a keyboard: A, S, D, Q, W, E, Ctrl, Alt
};

// clang-format off
constexpr Binding kBindings[] = {
    {ContextOnBall, on(Gesture::Press, Gesture::ThirdPress, Gesture::LaterPress),
     {None, Pass, ShootOrClear, HurdleOrPickUp, Sprint, ThroughPass}},
    {ContextOnBall, on(Gesture::SecondPress),
     {None, Pass, ShootOrClear, HurdleOrPickUp, Sprint, ThroughPass, CutRight, CutLeft}},
    {ContextOnBall, on(Gesture::ReleaseAfterHold, Gesture::Tap),
     {LobOrCross}},
    {ContextOnBall, on(Gesture::SingleTapComplete),
     {None, None, None, None, None, None, SpinLeft, SpinRight}},
    {ContextFirstSkills, on(Gesture::Press, Gesture::ThirdPress, Gesture::LaterPress),
     {FlickAhead, SpinLeft, CutRight, Dive, Sprint, PushOn}},
    {ContextFirstSkills, on(Gesture::SecondPress),
     {FlickAhead, SpinLeft, CutRight, Dive, Sprint, PushOn, CutRight}},
    {ContextFirstSkills, on(Gesture::SingleTapComplete),
     {None, None, None, None, None, None, SpinLeft}},
    {ContextSecondSkills, on(Gesture::Press, Gesture::ThirdPress, Gesture::LaterPress),
     {LongFlick, SpinRight, CutLeft, Dive, Sprint, DragBack}},
    {ContextSecondSkills, on(Gesture::SecondPress),
     {LongFlick, SpinRight, CutLeft, Dive, Sprint, DragBack, None, CutLeft}},
    {ContextSecondSkills, on(Gesture::SingleTapComplete),
     {None, None, None, None, None, None, None, SpinRight}},
    {ContextTeamOrders, kAnyPress,
     {OffsideTrap, FarSideRun, DoubleTeam, MoveToCaller, WingRun, OneTwoPass}},
    {ContextHighBall, on(Gesture::Press),
     {None, None, None, BodyCheck, Sprint}},
    {ContextHighBall, on(Gesture::Hold),
     {HeadedLob, HeadedPass, HeadedShot}},
    {ContextHighBall, on(Gesture::SingleTapComplete),
     {HeadedLob, SwitchPlayer, HeadedShot}},
    {ContextHighBall, on(Gesture::SecondPress, Gesture::ThirdPress, Gesture::LaterPress),
     {VolleyLob, VolleyPass, VolleyShot, BodyCheck, Sprint}},
    {ContextDefending, kAnyPress,
     {SlidingTackle, SwitchPlayer, StandingTackle, BodyCheck, Sprint}},
    {ContextReceiver, kAnyPress,
     {None, CallPass, CallShot, None, Sprint, CallThroughPass}},
    {ContextReceiver, on(Gesture::ReleaseAfterHold, Gesture::Tap),
     {CallLobOrCross}},
    {ContextOffBall, kAnyPress,
     {None, CallPass, CallShot, BodyCheck, Sprint, CallThroughPass}},
    {ContextOffBall, on(Gesture::ReleaseAfterHold, Gesture::Tap),
     {CallLobOrCross}},
    {ContextSetPieceReceiver, kAnyPress,
     {None, None, None, None, Sprint}},
    {ContextSetPieceReceiver, on(Gesture::Hold),
     {SetPieceHigh, SetPiecePlain2, SetPieceDriven, None, None, CycleAim}},
    {ContextSetPieceReceiver, on(Gesture::Tap),
     {None, None, None, None, None, CycleAim}},
    {ContextSetPieceReceiver, on(Gesture::SingleTapComplete),
     {SetPieceHigh, SetPiecePlain2, SetPieceDriven}},
    {ContextSetPieceReceiver, on(Gesture::DoubleTapComplete, Gesture::SecondHold, Gesture::ThirdHold, Gesture::LaterHold),
     {SetPieceHighThrough, SetPiecePlain, SetPieceDrivenThrough}},
    {ContextSetPieceReceiver, on(Gesture::LaterTap),
     {SetPieceHighThrough, SetPiecePlain, SetPieceDrivenThrough, None, None, CycleAim}},
    {ContextOneTwo, on(Gesture::Press),
     {None, ReturnPass, ReturnShot, BackToHolder, Sprint, ReturnThroughPass}},
    {ContextOneTwo, on(Gesture::SecondPress, Gesture::ThirdPress, Gesture::LaterPress),
     {None, ReturnPass, ReturnShot, None, Sprint, ReturnThroughPass}},
    {ContextOneTwo, on(Gesture::ReleaseAfterHold, Gesture::Tap),
     {ReturnLob}},
    {ContextStoppage, on(Gesture::Hold, Gesture::Tap, Gesture::LaterTap),
     {Idle1, Idle2, Idle3, None, Idle4}},
    {ContextAiming, on(Gesture::Press),
     {ChargePower, ChargePower, ChargePower, None, Sprint}},
    {ContextAiming, on(Gesture::Hold),
     {None, SwitchPlayer, None, None, None, CycleAim}},
    {ContextAiming, on(Gesture::ReleaseAfterHold, Gesture::LaterTap),
     {AimedKick, AimedKick, AimedKick}},
    {ContextAiming, on(Gesture::Tap),
     {AimedKick, AimedKick, AimedKick, None, None, CycleAim}},
    {ContextAiming, on(Gesture::SecondPress, Gesture::ThirdPress, Gesture::LaterPress),
     {None, None, None, None, Sprint}},
    {ContextKeeperHolding, kAnyPress,
     {KeeperThrowLong, KeeperThrowShort, KeeperKick, None, KeeperDropBall}},
    {ContextPenalty, kAnyPress,
     {SwapRunUp, NextPenaltyTaker, TakePenalty}},
};

// The eight-button pad has no button for the next tactic set, so it has its own bindings in these contexts.
constexpr int32_t kEightButtonControlSet = 5;
// These rows replace the usual ones for a whole context and are not merged with them. A gesture
// that has no row here, such as Tap under ContextTeamOrders, therefore does nothing on this pad.
constexpr Binding kEightButtonBindings[] = {
    {ContextTeamOrders, kAnyPress,
     {NextTacticSet, None, OffsideTrap, DoubleTeam, WingRun, FarSideRun}},
    {ContextTeamOrders, on(Gesture::Hold, Gesture::SingleTapComplete),
     {None, OneTwoPass}},
    {ContextTeamOrders, on(Gesture::DoubleTapComplete, Gesture::LaterTap, Gesture::SecondHold, Gesture::ThirdHold, Gesture::LaterHold),
     {None, MoveToCaller}},
    {ContextStoppage, on(Gesture::Hold, Gesture::Tap, Gesture::LaterTap),
     {Idle1, Idle2, None, None, Idle3, Idle4}},
};
// clang-format on

using ButtonMasks = std::array<uint32_t, kControlButtonCount>;
// The position in the list is the button number and the value is its bit in the controller word.
// The other layouts hold the same eight bits in another order: in kTwoButtonMasks button 0 is
// 0x40, and in kProPadMasks buttons 3 and 4 change places.
constexpr ButtonMasks kUsualMasks = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800};
constexpr ButtonMasks kTwoButtonMasks = {0x40, 0x10, 0x20, 0x80, 0x100, 0x200, 0x400, 0x800};
constexpr ButtonMasks kFourButtonMasks = {0x10, 0x40, 0x80, 0x100, 0x20, 0x200, 0x400, 0x800};
constexpr ButtonMasks kProPadMasks = {0x10, 0x20, 0x40, 0x100, 0x80, 0x200, 0x400, 0x800};
// Indexed by control set, 0 to 8. Set 5, the eight-button pad, has the usual masks and differs in
// its bindings alone.
constexpr std::array kMasksByControlSet = {kUsualMasks,     kUsualMasks,      kTwoButtonMasks,
                                           kTwoButtonMasks, kFourButtonMasks, kUsualMasks,
                                           kProPadMasks,    kUsualMasks,      kUsualMasks};

// Bit n stands for button n.
constexpr uint8_t kAllButtons = 0xFF;
// Buttons 6 and 7. The masks below stand for button 1, buttons 0 to 2 and buttons 0 to 3.
constexpr uint8_t kSkillButtons = 0xC0;
constexpr uint8_t kPassButton = 0x02;
constexpr uint8_t kKickButtons = 0x07;
constexpr uint8_t kChallengeButtons = 0x0F;

// A row holds for one direction of change; the way back needs a row of its own.
struct KeptButtons {
    ControlContext from;
    ControlContext to;
    uint8_t buttons;
};

// A change without a row keeps nothing, except that a change to ContextTeamOrders keeps the skill
// buttons. The rows with 0 are therefore needed: they take that exception away when the change
// comes from a skill context.
constexpr KeptButtons kKeptButtons[] = {
    {ContextOnBall, ContextFirstSkills, kSkillButtons},
    {ContextOnBall, ContextSecondSkills, kSkillButtons},
    {ContextFirstSkills, ContextOnBall, kSkillButtons},
    {ContextFirstSkills, ContextSecondSkills, kAllButtons},
    {ContextFirstSkills, ContextTeamOrders, 0},
    {ContextSecondSkills, ContextOnBall, kSkillButtons},
    {ContextSecondSkills, ContextFirstSkills, kAllButtons},
    {ContextSecondSkills, ContextTeamOrders, 0},
    {ContextTeamOrders, ContextOnBall, kSkillButtons},
    {ContextHighBall, ContextOffBall, kAllButtons},
    {ContextDefending, ContextOffBall, kPassButton},
    {ContextReceiver, ContextOnBall, kAllButtons},
    {ContextReceiver, ContextOffBall, kAllButtons},
    {ContextOffBall, ContextOnBall, kKickButtons},
    {ContextOffBall, ContextDefending, kChallengeButtons},
};

}  // namespace

// An unknown control set falls back to the masks of set 0, so set 9 or -1 is read as the usual
// layout. The button is not checked and must be 0 to 7.
uint32_t buttonMask(int32_t controlSet, int32_t button) {
    const bool known = controlSet >= 0 && controlSet < std::ssize(kMasksByControlSet);
    return kMasksByControlSet[known ? controlSet : 0][button];
}

PlayerCommand boundCommand(int32_t controlSet, int32_t context, Gesture gesture, int32_t button) {
    const auto inContext = [context](const Binding& binding) { return binding.context == context; };
    std::span<const Binding> bindings = kBindings;
    // The context alone picks the table, before the gesture is looked at. In any other context
    // this pad uses the same rows as the other devices.
    if (controlSet == kEightButtonControlSet && std::ranges::any_of(kEightButtonBindings, inContext)) {
        bindings = kEightButtonBindings;
    }
    for (const Binding& binding : bindings) {
        // The first match wins. At present no two rows of one context share a gesture, so their
        // order does not matter; a row added with a gesture that is already taken would never be
        // reached.
        if (inContext(binding) && (binding.gestures & on(gesture)) != 0) return binding.commands[button];
    }
    return None;
}

bool gestureSurvives(int32_t fromContext, int32_t toContext, int32_t button) {
    // The default for a change that has no row; a matching row below overwrites it, even with 0.
    uint8_t kept = toContext == ContextTeamOrders ? kSkillButtons : 0;
    for (const KeptButtons& row : kKeptButtons) {
        if (row.from == fromContext && row.to == toContext) kept = row.buttons;
    }
    // The shift is done before the mask. From ContextOffBall to ContextDefending kept is 0x0F, so
    // button 3 gives 1 and its gesture goes on, while button 4 gives 0 and its gesture ends.
    return (kept >> button & 1) != 0;
}
