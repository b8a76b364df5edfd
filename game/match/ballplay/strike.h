// Preparing, arming and executing a player's pending strike. A command or a decision prepares it, an action arms it by
// starting its move, and the move's contact executes it. Distances are whole pitch units. Main thread only.
#pragma once

#include <algorithm>
#include <optional>

#include "game/match/ballplay/pending_strike.h"
#include "game/match/motion/move_table.h"

void STRIKE_reset(MatchPlayer& player);
void STRIKE_cancel(PendingStrike& strike);

// The family of moves from which the one that plays a strike is chosen.
enum class StrikeMotion : int32_t {
    Pass = 0,
    HighBall = 1,
    Shot = 2,
    FlickUp = 3,
    Volley = 4,
    Overhead = 5,
    Header = 6,
    RunnersShot = 7,
    Punt = 8,
    OverarmThrow = 9,
    UnderarmThrow = 10,
    ThrowIn = 11,
    KnockAside = 12,
    PushAhead = 13,
    Hurdle = 14,
    FlickOverHead = 15,
    None = 16,
};

struct StrikeStyle {
    StrikeKind kind = StrikeKind::Deflection;
    StrikeMotion motion = StrikeMotion::Pass;
    bool jumps = false;  // matters only to a header
};

struct StrikeAiming {
    KickRoutine routine = KickRoutine::Vector;
    StrikeAim aimMode = StrikeAim::Offset;
    std::optional<Vec3> point;  // without one the target is the vector itself
    int32_t kickParam = 0;
    int32_t kickParam2 = 0;
    int32_t spin = 0;
};

// As a target height: wherever the flight takes the ball.
constexpr int32_t kAnyTargetHeight = -1;

void STRIKE_prepare(MatchPlayer& player, const PlanarVector& vector, const StrikeAiming& aiming,
                    const StrikeStyle& style);
void STRIKE_queuevector(MatchPlayer& player, const PlanarVector& vector, std::optional<Vec3> point, int32_t kickParam,
                        int32_t height, int32_t spin, const StrikeStyle& style);

// Aims again while the move already plays.
void STRIKE_setaim(MatchPlayer& player, const StrikeAiming& aiming);

// For a move that an action has chosen itself. False, and nothing is stored, while a strike is armed.
bool STRIKE_setmove(PendingStrike& strike, MoveId move, const MoveDisplacement& contact);
// Starts the move, unless the strike is armed already.
void STRIKE_arm(PendingStrike& strike);
// Bends the playing move onto his run target when that is near, and no rival is nearer to the same spot.
bool STRIKE_closegap(MatchPlayer& player, int32_t ticks);

// Whether two directions are more than three eighths of a turn apart.
constexpr bool STRIKE_isturned(int32_t first, int32_t second) {
    return anglebetween(first, second) > 384;
}
// The style in which a shot, a lofted ball, a flick or a ground pass can be played with the ball at that height.
StrikeStyle STRIKE_choosestyle(int32_t facing, bool airborne, int32_t ballHeight, bool goalkeeper, StrikeKind wanted,
                               const PlanarVector& vector);

struct AngleWindow {
    int32_t low = -kHalfTurn;
    int32_t high = kHalfTurn;
};

// The directions in which the strike's move can send the ball: from low turning the positive way to high. A window
// whose low end lies above its high end runs round through half a turn, as a move that sends the ball behind him does.
// A strike with no window of its own gives the fallback unchanged.
AngleWindow STRIKE_anglewindow(const PendingStrike& strike, AngleWindow fallback = {});

// Outside a window that does not cross the half turn, a direction below it takes the low end and one above it the
// high end, as a clamp does; outside one that does, the nearer end.
constexpr int32_t clampIntoWindow(int32_t direction, const AngleWindow& window) {
    if (window.low <= window.high) return std::clamp(direction, window.low, window.high);
    if (direction >= window.low || direction <= window.high) return direction;
    return direction - window.high < window.low - direction ? window.high : window.low;
}

// At the moment of contact. False when the ball was not there to be struck.
bool STRIKE_execute(MatchPlayer& player);
