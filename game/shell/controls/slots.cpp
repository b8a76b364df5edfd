/*
 * Turns controller input into pitch directions, button presses and player commands. In each step
 * CTRL_updateslots walks the shared control slots and passes those with a player to
 * CTRL_updateslot, which reads the word through the hooks, notes what changed, scans for a gesture
 * and delivers the command. CTRL_initslots must run before the first update, since it numbers the
 * slots and binds their gestures. The last functions move control between players, keeping each
 * slot and its player pointing at one another.
 */
#include "game/shell/controls/slots.h"

#include <cstdlib>
#include <utility>

#include "game/match/ball/ball_state.h"
#include "game/match/control/commands.h"
#include "game/match/control/gestures.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// Leaves out bits 0 to 3 and bits 14 and 15, so neither a direction nor the camera's quadrant
// counts as a press.
constexpr uint32_t kSlotButtons = 0x3FE2FF0;
constexpr int32_t kLongestHold = 250;
constexpr int32_t kDeadZone = kFixedOne / 8;
constexpr int32_t kStickRange = 80;
constexpr int32_t kStickThreshold = 5;

// By the four direction bits; opposite directions together give none.
constexpr std::array<uint8_t, 16> kZones = {0, 1, 5, 0, 3, 2, 4, 0, 7, 8, 6, 0, 0, 0, 0, 0};
// Zones 1 to 8 go round in a circle and 0 is no direction. A word with direction bits 1 and 4 is
// 5, which gives zone 2: x 1 and z -1.
constexpr std::array<int8_t, 9> kZoneX = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr std::array<int8_t, 9> kZoneZ = {0, 0, -1, -1, -1, 0, 1, 1, 1};

// By the camera's quadrant: the direction bits on the pitch for those on the screen.
constexpr std::array<std::array<uint8_t, 16>, 4> kTurnedDirections = {{
    {0, 8, 4, 12, 1, 9, 5, 13, 2, 10, 6, 14, 3, 11, 7, 15},
    {0, 2, 1, 3, 8, 10, 9, 11, 4, 6, 5, 7, 12, 14, 13, 15},
    {0, 4, 8, 12, 2, 6, 10, 14, 1, 5, 9, 13, 3, 7, 11, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
}};

// A hook once set can be replaced, but the setters offer no way to take it out again.
struct SlotHooks {
    uint32_t (*word)(int32_t) = nullptr;
    AnalogueReading (*stick)(int32_t) = nullptr;
    void (*turn)(int32_t, uint8_t, int32_t) = nullptr;
} hooks;

uint32_t readDigital(const ControlSlot& slot) {
    // Quadrant 3 leaves the directions as they are, while quadrant 0 turns bit 1 into bit 8.
    // rawWord keeps the screen's directions, which rawStick needs later.
    const uint32_t orientation = slot.rawWord >> kControlOrientationShift & 3;
    return (slot.rawWord & kSlotButtons) | kTurnedDirections[orientation][slot.rawWord & kControlDirections];
}

// Each direction covers a third of the circle, so the diagonals are narrower than the straight directions.
uint32_t directionsOfAngle(int32_t angle) {
    // An angle of 100 gives left and up, 200 only up, -200 only down and 450 only right.
    const int32_t folded = wrapangle(angle);
    const int32_t offLeft = std::abs(folded);
    uint32_t directions = offLeft <= 170 ? kControlLeft : offLeft > 341 ? kControlRight : 0;
    if (offLeft >= 86 && offLeft <= 426) directions |= folded > 0 ? kControlUp : kControlDown;
    return directions;
}

uint32_t axisDirection(int32_t value, uint32_t positive, uint32_t negative) {
    return value > kStickThreshold ? positive : value < -kStickThreshold ? negative : 0;
}

uint32_t readAnalogue(ControlSlot& slot) {
    // Taken before rawWord gains the stick's screen directions, so that the returned word carries
    // only directions turned by the camera.
    const uint32_t buttons = slot.rawWord &= kSlotButtons;
    const AnalogueReading stick = hooks.stick ? hooks.stick(slot.number) : AnalogueReading{};
    // At an eighth of full range or less the stick counts as centred. Both directions keep their
    // last values, so magnitude has to be looked at before them.
    if (stick.magnitude <= kDeadZone) {
        slot.analogueX = slot.analogueZ = slot.magnitude = 0;
        return buttons;
    }
    slot.magnitude = stick.magnitude;
    slot.rawDirection = stick.angle - kQuarterTurn;
    slot.direction = foldangle(stick.angle - stick.cameraAngle);
    // A magnitude of 32768 is half of full range and gives a length of 40. Each axis then counts
    // as a direction only when its share goes beyond 5 either way.
    const Vec3 offset = offsetatangle(stick.magnitude * kStickRange >> 16, slot.direction);
    slot.analogueX = offset.x;
    slot.analogueZ = offset.z;
    slot.rawWord |= directionsOfAngle(stick.angle);
    return buttons | axisDirection(offset.x, kControlUp, kControlDown) |
           axisDirection(offset.z, kControlLeft, kControlRight);
}

// A celebration is the scoring team's to cut short.
bool maySkip(const MatchPlayer& player) {
    // Outside a goal, or when the player's team has no mark, anyone may skip. After an own goal
    // the right belongs to the side opposite the player who made it, and with neither player known
    // the answer is no.
    if (enginestate.playstate != PlayState::Goal || !enginestate.goalMarks[player.team->index]) return true;
    if (enginestate.ownGoalPlayer) return enginestate.ownGoalPlayer->team != player.team;
    return enginestate.scorer && enginestate.scorer->team == player.team;
}

void noteButtons(ControlSlot& slot, uint32_t word, int32_t ticks) {
    // held keeps the directions as well, while pressed and released are cut down to buttons.
    const uint32_t before = std::exchange(slot.held, word);
    slot.pressed = word & ~before & kSlotButtons;
    slot.released = before & ~word & kSlotButtons;
    if ((word & kSlotButtons) != 0) {
        // The limit is tested before the addition, so 249 with 4 ticks becomes 253 and stays
        // there.
        if (slot.holdTime < kLongestHold) slot.holdTime += ticks;
    } else if (slot.released == 0) {
        // The step that releases the last button still shows how long it was held; the next step
        // without buttons clears the time.
        slot.holdTime = 0;
    }
}

}  // namespace

void CTRL_setwordhook(uint32_t (*word)(int32_t)) {
    if (word) hooks.word = word;
}

void CTRL_setanaloghook(AnalogueReading (*stick)(int32_t)) {
    if (stick) hooks.stick = stick;
}

void CTRL_setturnhook(void (*turn)(int32_t, uint8_t, int32_t)) {
    if (turn) hooks.turn = turn;
}

void CTRL_analogon(ControlSlot& slot) {
    slot.analogue = true;
}

void CTRL_analogoff(ControlSlot& slot) {
    slot.analogue = false;
}

void CTRL_initslots() {
    for (int32_t number = 0; number < kControlSlotCount; ++number) {
        // Overwrites the whole slot, gestures included, so the binding has to follow it.
        ControlSlot& slot = controlslots[number] = {.number = number};
        PCMD_bindslot(slot.gestures, ContextOnBall, slot.controlSet);
    }
}

StickDirection CTRL_directionindex(uint32_t word) {
    const int32_t zone = kZones[word & kControlDirections];
    return {zone, kZoneX[zone], kZoneZ[zone]};
}

// The slot must have a player, because he is used here without a check.
void CTRL_updateslot(ControlSlot& slot, int32_t ticks) {
    slot.rawWord = hooks.word ? hooks.word(slot.number) : 0;
    const uint32_t word = slot.analogue ? readAnalogue(slot) : readDigital(slot);
    // Looks at the button being down, not at the press, so the flag is set again in each step
    // while it is held.
    if ((word & kControlPause) != 0 && maySkip(*slot.player)) enginestate.flags.set(EngineFlag::SkipWanted);
    noteButtons(slot, word, ticks);
    slot.stick = CTRL_directionindex(word);
    slot.rawStick = CTRL_directionindex(slot.rawWord);

    PCMD_update(*slot.player);
    GestureArgument* argument = nullptr;
    const PlayerCommand command = PCMD_scanbuttons(slot.gestures, ticks, slot.held, argument);
    PCMD_deliver(slot, command, argument);
}

void CTRL_updateslots() {
    // Cleared once before the loop, so that afterwards the flag tells whether any slot asked in
    // this step.
    enginestate.flags.clear(EngineFlag::SkipWanted);
    for (ControlSlot& slot : controlslots) {
        if (slot.player) CTRL_updateslot(slot, matchclock.stepticks);
    }
}

StickVector CTRL_stickvector(const ControlSlot& slot, int32_t scale) {
    const Vec3 offset = offsetatangle(fixmul(slot.magnitude, scale), slot.rawDirection);
    return {offset.x, offset.z};
}

void CTRL_turnhook(ControlSlot& slot, uint8_t strength, int32_t angle) {
    // Adds back the quarter turn that readAnalogue takes off for rawDirection.
    if (hooks.turn) hooks.turn(slot.number, strength, foldangle(angle + kQuarterTurn));
}

void CTRL_clearinput(ControlSlot* slot) {
    if (!slot) return;
    // With nothing held, a button that is still down counts as a fresh press at the next update.
    slot->held = slot->pressed = 0;
    slot->stick = {};
}

// Does nothing unless both players have a slot. The stick offset moves along with the slot.
void CTRL_swapcontrol(MatchPlayer& first, MatchPlayer& second) {
    if (!first.controlSlot || !second.controlSlot) return;
    std::swap(first.controlSlot->player, second.controlSlot->player);
    std::swap(first.controlSlot, second.controlSlot);
    std::swap(first.stickOffset, second.stickOffset);
}

ControlSlot* CTRL_nthslot(int32_t n, const MatchTeam& team) {
    if (team.humancount == 0) return nullptr;
    int32_t toPass = n % team.humancount;
    for (ControlSlot& slot : controlslots) {
        // Only slots of this team use up the count: with two of them, n = 5 leaves 1 to pass and
        // returns the second.
        if (slot.player && slot.player->team == &team && toPass-- == 0) return &slot;
    }
    return nullptr;
}

void CTRL_assignnth(int32_t n, MatchPlayer& player) {
    const ControlSlot* const slot = CTRL_nthslot(n, *player.team);
    if (!slot || slot == player.controlSlot) return;
    // A player who already has a slot trades it with the other, so both stay under control;
    // otherwise he takes the slot over.
    if (player.controlSlot) {
        CTRL_swapcontrol(player, *slot->player);
    } else {
        switchcontrol(slot->player, &player);
    }
}

void CTRL_rebindslots() {
    for (const ControlSlot& slot : controlslots) {
        if (!slot.player) continue;
        // The search starts from the ball. If it finds nobody, or the player already in control,
        // the slot stays where it is.
        MatchPlayer* const nearest = SIDE_nearestplayer(ball.position, *slot.player->team, slot.player->position, true);
        if (nearest && nearest != slot.player) switchcontrol(slot.player, nearest);
    }
}
