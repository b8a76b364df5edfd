/*
 * Filters a constant table of tricks by bearing, distance, approach and place on the pitch, then
 * draws evenly among the rows that fit. Whether a trick beats a challenge is judged separately,
 * from the carrier's current animation move and the challenger's kind of challenge. Feints write a
 * held velocity into the shared ball. The chosen move is returned, not started, so the caller has
 * to play it.
 */
#include "game/match/ballplay/evasion.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/team_frame.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"

namespace {

using enum MoveId;

// Unscoped, because the conditions of a row are or-ed together. They are tested in this order.
enum EvasionCondition : uint32_t {
    OutOfMidfield = 1u << 0,  // in the opponents' half, or deep in his own
    OnRightSide = 1u << 1,
    OnLeftSide = 1u << 2,
    FacingUpfield = 1u << 3,
    AgainstLunge = 1u << 4,
    OffTouchLine = 1u << 5,
    OnWing = 1u << 6,
    Rarely = 1u << 7,
};

// One whose low end is the greater runs round the back.
struct Range {
    int32_t low;
    int32_t high;

    // An ordinary range includes both its ends, but one that wraps excludes them: with {469,
    // -469}, 470 and -470 fit while 469 and 0 do not.
    bool contains(int32_t value) const {
        return low < high ? value >= low && value <= high : value > low || value < high;
    }
};

struct EvasionMove {
    MoveId move;
    Range bearing;
    Range distance;
    Range approach;
    uint32_t conditions;
};

constexpr Range kHeadOn = {469, -469};
constexpr Range kFromAnywhere = {-512, 512};
constexpr uint32_t kRoomToRun = OutOfMidfield | FacingUpfield | OffTouchLine;
// OffTouchLine and OnWing together leave a band from half to three quarters of the half width: |x|
// from 500 to 750 if that is 1000.
constexpr uint32_t kDownTheWing = FacingUpfield | OffTouchLine | OnWing;

// Left and right rows mirror each other in the signs of bearing and approach, so change them in
// pairs. Several rows may fit at once: bearing 0, distance 150 and approach 500, facing upfield
// and off the touch line with no lunge, fits six.
constexpr EvasionMove kEvasionMoves[] = {
    {SwerveRight, {-128, -57}, {64, 240}, {128, 384}, kRoomToRun | OnLeftSide},
    {SwerveLeft, {57, 128}, {64, 240}, {-384, -128}, kRoomToRun | OnRightSide},
    {FeintAndCutRight, {-128, -57}, {64, 240}, {128, 384}, kRoomToRun | OnRightSide},
    {FeintAndCutLeft, {57, 128}, {64, 240}, {-384, -128}, kRoomToRun | OnLeftSide},
    {StepOverLeftFoot, {-43, 43}, {64, 176}, kHeadOn, 0},
    {StepOverRightFoot, {-43, 43}, {64, 176}, kHeadOn, 0},
    {FullSpinRight, {-100, 100}, {80, 288}, {-512, -398}, FacingUpfield},
    {FullSpinLeft, {-100, 100}, {80, 288}, {398, 512}, FacingUpfield},
    {StepOverGoRight, {-57, 57}, {128, 240}, kHeadOn, FacingUpfield},
    {StepOverGoLeft, {-57, 57}, {128, 240}, kHeadOn, FacingUpfield},
    {SpinRight, {0, 85}, {96, 240}, {-512, -370}, OffTouchLine},
    {SpinLeft, {-85, 0}, {96, 240}, {370, 512}, OffTouchLine},
    {CutPastTackleRight, {-128, -14}, {48, 192}, {341, 512}, kDownTheWing},
    {CutPastTackleLeft, {14, 128}, {48, 192}, {-512, -341}, kDownTheWing},
    {SkipRight, {-256, -128}, {32, 160}, kFromAnywhere, AgainstLunge},
    {SkipLeft, {128, 256}, {32, 160}, kFromAnywhere, AgainstLunge},
    {KnockAndHurdle, {-384, 384}, {32, 288}, kFromAnywhere, AgainstLunge | OffTouchLine},
};

struct DribbleLead {
    MoveId move;
    // Added to the direction passed in. Swerves and spins to the right have a positive offset, but
    // cuts and step-overs to the right a negative one, so those show the ball going the other way.
    int32_t offset;
    int32_t speed;  // whole units a tick
};
constexpr DribbleLead kDribbleLeads[] = {
    {SwerveRight, 28, 10},    {SwerveLeft, -28, 10},      {FeintAndCutLeft, 28, 8},   {FeintAndCutRight, -28, 8},
    {SpinLeft, -28, 10},      {SpinRight, 28, 10},        {StepOverDragLeft, 128, 8}, {StepOverDragRight, -128, 8},
    {StepOverGoLeft, 128, 8}, {StepOverGoRight, -128, 8},
};

bool holds(EvasionCondition condition, const MatchPlayer& player, const MatchPlayer& opponent) {
    const Vec3& at = player.pos();
    const bool attacksUp = player.team->side == 0;
    switch (condition) {
        case OutOfMidfield: return !standsInOwnHalf(player) || 3 * std::abs(at.z) >= 2 * pitch.halflength;
        case OnRightSide: return (at.x >= 0) == attacksUp;
        case OnLeftSide: return (at.x <= 0) == attacksUp;
        case FacingUpfield: return (anglebetween(player.mover.facing, 0) <= kQuarterTurn) == attacksUp;
        case AgainstLunge: return CHAL_islunging(opponent);
        case OffTouchLine: return 4 * std::abs(at.x) <= 3 * pitch.halfwidth;
        case OnWing: return 2 * std::abs(at.x) >= pitch.halfwidth;
        case Rarely: return matchrandom() % 100 < 5;
    }
    return false;
}

bool allHold(uint32_t conditions, const MatchPlayer& player, const MatchPlayer& opponent) {
    // Walks the bits up to Rarely, so a condition added above it must move this end. A row with no
    // bits set passes.
    for (uint32_t bit = OutOfMidfield; bit <= Rarely; bit <<= 1) {
        if ((conditions & bit) != 0 && !holds(static_cast<EvasionCondition>(bit), player, opponent)) return false;
    }
    return true;
}

}  // namespace

std::optional<MoveId> EVADE_choosemove(const MatchPlayer& player, const MatchPlayer& opponent, int32_t distance,
                                       int32_t bearing, int32_t approach) {
    if (player.team->markingMode == 0) return std::nullopt;
    std::optional<MoveId> chosen;
    int32_t candidates = 0;
    for (const EvasionMove& row : kEvasionMoves) {
        if (!row.distance.contains(distance) || !row.bearing.contains(bearing) || !row.approach.contains(approach) ||
            !allHold(row.conditions, player, opponent)) {
            continue;
        }
        ++candidates;
        // The nth row that fits replaces the choice with a chance of 1 in n, which gives equal
        // odds without a list: of three, the first survives with 1/2 times 2/3, or 1/3. The first
        // fit is certain to be taken, so the result is empty just when no row fits.
        if (matchrandom() % candidates == 0) chosen = row.move;
    }
    return chosen;
}

// The success flag is not enough, since the move must also suit the challenge: a full spin beats a
// lunge but not a standing challenge, and a cut past the tackle the reverse.
bool EVADE_beats(const MatchPlayer& carrier, const MatchPlayer& challenger) {
    if (!enginestate.flags.has(EngineFlag::TrickSucceeded)) return false;
    const ChallengeMode kind = CHAL_currentkind(challenger);
    switch (carrier.anim.move()) {
        case KnockAndHurdle: return kind != ChallengeMode::BodyCheck;
        case DragBack:
        case CutPastTackleLeft:
        case CutPastTackleRight: return kind == ChallengeMode::Standing;
        case FullSpinLeft:
        case FullSpinRight: return kind == ChallengeMode::Lunging;
        default: return false;
    }
}

void DRIB_leadball(MoveId move, int32_t direction, const MatchPlayer& player) {
    const DribbleLead* const lead = std::ranges::find(kDribbleLeads, move, &DribbleLead::move);
    if (lead == std::end(kDribbleLeads)) return;
    // A table speed in whole units times a fixed-point factor gives a fixed-point speed. With
    // skill3 at 0, a speed of 10 stays 10 units a tick.
    const int32_t speed = lead->speed * (kFixedOne + player.attributes->skill3 * 1275);
    ball.heldvelocity = offsetatangle(speed, foldangle(direction + lead->offset));
    ball.velocityhold = fixmul(45, kFixedOne + player.attributes->skill11 * 1200);
}

MoveId DRIB_turnmove(const MatchPlayer& player, bool variant) {
    const Vec3& goal = pitch.goalcentre[player.team->opponents->side];
    const int32_t offGoal = foldangle(player.mover.facing - vectordirection(player.pos(), goal));
    // Facing away from the goal he spins, and the variant alone picks the side. Otherwise the sign
    // of the offset picks the side and the variant the style, with 0 counted as a left turn.
    if (std::abs(offGoal) > kQuarterTurn) return variant ? SpinRight : SpinLeft;
    if (offGoal < 0) return variant ? SwerveRight : FeintAndCutRight;
    return variant ? FeintAndCutLeft : SwerveLeft;
}
