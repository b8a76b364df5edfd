// Aiming at the goal: choosing one of nine points, and missing it.
#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// As seen along +z, where left is -x.
enum GoalSpot { TopLeft, Top, TopRight, Left, Middle, Right, BottomLeft, Bottom, BottomRight, kGoalSpotCount };

// Indexed by the stick's zone. Between the two tables left and right stay the same, and only top
// and bottom change places.
constexpr std::array kSpotByStickAttackingUp = {Middle, Right,   BottomRight, Bottom,  BottomLeft,
                                                Left,   TopLeft, Top,         TopRight};
constexpr std::array kSpotByStickAttackingDown = {Middle, Right,      TopRight, Top,        TopLeft,
                                                  Left,   BottomLeft, Bottom,   BottomRight};
constexpr std::array kOuterSpots = {TopLeft, Left, BottomLeft, TopRight, Right, BottomRight};
constexpr std::array kMiddleSpots = {Top, Middle, Bottom};

constexpr int32_t kInsidePost = 36;
constexpr int32_t kUnderBar = 32;
constexpr int32_t kAimFromBallWithin = 320;
constexpr int32_t kClearanceHeight = 160;
constexpr int32_t kPointBlank = 160;
constexpr int32_t kBesideGoal = 80;
constexpr int32_t kKeeperCentred = 32;
constexpr int32_t kStickOvershoot = 68813;  // 1.05
constexpr int32_t kFullAngleErrorFrom = 1200;
constexpr int32_t kLengthErrorPer = 1440;  // a unit of error stretches a kick by this share of its length
constexpr int32_t kHeightErrorPer = 1600;
constexpr int32_t kHeightErrorDraws = 3;
constexpr int32_t kHeightJitterMask = 15;
constexpr int32_t kLowDropLeast = 80;  // how far below the spot a header aimed low is played
constexpr int32_t kLowDropRange = 240;
constexpr int32_t kClearanceApexBase = 192;
constexpr int32_t kClearanceApexStep = 16;
constexpr int32_t kClearanceApexSteps = 7;  // a mask
constexpr int32_t kClearanceLength = 1440;
constexpr int32_t kClearanceLengthStep = 96;
constexpr int32_t kClearanceLengthSteps = 15;  // a mask
constexpr int32_t kChipLeastApex = 128;
constexpr int32_t kChipApexRange[] = {160, 400};
constexpr int32_t kSevenBits = 127;
constexpr int32_t kBesidePostUpTo = 100;  // of a draw's low seven bits: 101 shots in 128 go beside a post

// Filled by KREQ_goaltargets with z = 0; KREQ_aim sets the depth for each shot.
std::array<Vec3, kGoalSpotCount> goalSpots;
const MatchStateGuard goalSpotsGuard{goalSpots};

struct Shot {
    MatchPlayer& player;
    AimType type;
    bool penalty;
    Vec3 target;
    bool alongTheBottom = false;

    bool analoguePenalty() const { return penalty && player.isHuman() && player.controlSlot->analogue; }

    void aimAt(GoalSpot spot) {
        target = goalSpots[spot];
        // Relies on the bottom row coming last in GoalSpot.
        alongTheBottom = spot >= BottomLeft;
    }

    void aimAtAny(std::span<const GoalSpot> spots) { aimAt(spots[matchrandom() % spots.size()]); }
};

void aimByStick(Shot& shot) {
    const ControlSlot& slot = *shot.player.controlSlot;
    // Shoot-out kicks use the downward table whichever side the team has.
    const bool down = shot.player.team->side == 1 || enginestate.playstate == PlayState::ShootOutKick;
    shot.aimAt((down ? kSpotByStickAttackingDown : kSpotByStickAttackingUp)[slot.stick.zone]);
    if (!shot.analoguePenalty()) return;
    // On an analogue penalty the stick scales the spot from the foot of the goal's middle, and
    // full magnitude overshoots by 5%, so it can miss by itself.
    const int32_t reach = fixmul(slot.magnitude, kStickOvershoot);
    shot.target = {fixmul(shot.target.x, reach), fixmul(shot.target.y, reach), 0};
}

// The further the goalkeeper stands from the middle, the likelier the kick goes to the open side.
void aimComputerPenalty(Shot& shot) {
    const int32_t choice = matchrandom();
    // One draw decides two things. Its low seven bits send 8 kicks in 128 along the ground, and
    // its low three bits send one in eight to the middle.
    shot.type = (choice & 127) < 8 ? AimType::AlongTheGround : AimType::Shot;
    if ((choice & 7) == 0) return shot.aimAtAny(kMiddleSpots);
    const MatchPlayer* const keeper = shot.player.team->opponents->goalkeeper;
    const int32_t keeperX = keeper ? keeper->pos().x : 0;
    // A goalkeeper at x = 64 leaves 33 chances in 64 of a random outer spot, and at 128 only 33 in
    // 128. The first test also keeps the remainder from dividing by 0.
    if (std::abs(keeperX) < kKeeperCentred || matchrandom() % std::abs(keeperX) <= kKeeperCentred) {
        return shot.aimAtAny(kOuterSpots);
    }
    const bool left = keeperX > 0;
    // On the open side half the kicks go at middle height, three in eight low and one in eight
    // high.
    if ((matchrandom() & 1) != 0) return shot.aimAt(left ? Left : Right);
    if ((matchrandom() & 3) != 0) return shot.aimAt(left ? BottomLeft : BottomRight);
    shot.aimAt(left ? TopLeft : TopRight);
}

// The order of the tests matters: a player with a control slot aims a penalty by stick even when
// the type is ComputerPenalty, and without the AimShots option his ordinary shots are drawn at
// random.
void chooseSpot(Shot& shot) {
    const ControlSlot* const slot = shot.player.controlSlot;
    if (shot.type == AimType::Clearance) {
        shot.target = {shot.player.pos().x, kClearanceHeight, 0};
    } else if (shot.type == AimType::Corners) {
        shot.aimAtAny(kOuterSpots);
    } else if (slot && (shot.penalty || slot->options.has(SlotOption::AimShots))) {
        aimByStick(shot);
    } else if (shot.type == AimType::ComputerPenalty) {
        aimComputerPenalty(shot);
    } else if ((matchrandom() & kSevenBits) <= kBesidePostUpTo) {
        shot.aimAtAny(kOuterSpots);
    } else {
        shot.aimAtAny(kMiddleSpots);
    }
}

// From right in front of the goal, a point on the line would send the ball along it.
int32_t goalDepth(const MatchPlayer& player) {
    const int32_t goalLine = pitch.goalline[player.team->opponents->side];
    const int32_t towards = goalLine > 0 ? 1 : -1;
    const Vec3& at = player.pos();
    const bool pointBlank =
        at.z * towards > pitch.halflength - kPointBlank && std::abs(at.x) < pitch.goalhalfwidth + kBesideGoal;
    // With the line at 2690, a player at z = 2600 aims at 2760, so the target stays 160 ahead of
    // him however close he gets.
    return pointBlank ? at.z + towards * kPointBlank : goalLine;
}

int32_t spreadOf(const Shot& shot, int32_t errorFactor) {
    int32_t spread = fixmul(kShotSpread[shot.player.attributes->skill15], errorFactor);
    // The changes build on each other: 80 becomes 100, an analogue penalty halves it to 50, and
    // aiming across to the other side of the goal makes it 56.
    spread += spread / 4;
    if (shot.analoguePenalty()) spread = fixmul(spread, kFixedOne / 2);
    if (shot.penalty && shot.target.x * shot.player.pos().x < 0) spread += spread / 8;
    // The callers take remainders by this, so it must not be 0.
    return std::max(spread, 1);
}

// A short kick strays by its share of the full error, rounded to the nearest unit, a half up.
int32_t shortAngleError(int32_t error, int32_t length) {
    const int64_t scaled = int64_t{error} * length + kFullAngleErrorFrom / 2;
    const int64_t quotient = scaled / kFullAngleErrorFrom;
    // Division truncates towards zero, so a negative remainder needs one less: an error of -7 over
    // 300 is -1.75 and gives -2. An error of -5 over 600 is -2.5 and gives -2.
    return static_cast<int32_t>(scaled % kFullAngleErrorFrom < 0 ? quotient - 1 : quotient);
}

int32_t heightError(int32_t spread, int32_t length) {
    int32_t error = 0;
    // The sum of several draws favours middling errors over very small or very large ones.
    for (int draw = 0; draw < kHeightErrorDraws; ++draw) error += matchrandom() % spread;
    error += matchrandom() & kHeightJitterMask;
    if (matchrandom() % 3 != 0) error = -error;  // two kicks in three go low
    return error * length / kHeightErrorPer;
}

}  // namespace

void KREQ_goaltargets() {
    const std::array heights = {pitch.goalheight - kUnderBar, pitch.goalheight / 2, 0};
    for (int32_t spot = 0; spot < kGoalSpotCount; ++spot) {
        // The remainder picks the column and the quotient the row: spot 5 is column 1, right, at
        // half the goal's height. The pitch must have its measures before this runs.
        goalSpots[spot] = {(spot % 3 - 1) * (pitch.goalwidth / 2 - kInsidePost), heights[spot / 3], 0};
    }
}

const Vec3& KREQ_origin(const MatchPlayer& player) {
    return vectordistance(player.pos(), ball.position) <= kAimFromBallWithin ? ball.position : player.pos();
}

// Picks a spot, then bends the straight line to it by random errors in angle, length and height.
// The order of the random draws is part of the result, so moving one changes the kicks that
// follow.
GoalAim KREQ_aim(MatchPlayer& player, AimType type, int32_t errorFactor) {
    Shot shot = {player, type, player.action == ACT_PENALTY_KICK || player.action == ACT_PENALTY_KICK_2};
    if (type != AimType::Clearance) COMMENT_setloosepass();
    chooseSpot(shot);
    shot.target.z = goalDepth(player);
    // Tests shot.type, not `type`, because choosing a spot can change it. The target drops by 80
    // to 319, which puts it below the ground.
    if (shot.type == AimType::Downwards && shot.alongTheBottom)
        shot.target.y -= kLowDropLeast + matchrandom() % kLowDropRange;

    const int32_t spread = spreadOf(shot, errorFactor);
    int32_t error = matchrandom() % spread;
    // The difference of two draws lies between -(spread - 1) and spread - 1 and is mostly small.
    // Two statements fix which draw comes first.
    error -= matchrandom() % spread;
    const PlanarVector straight = vectorbearing(KREQ_origin(player), shot.target);
    // The same error bends and stretches the kick: 72 on a length of 2000 adds 100.
    int32_t length = straight.length + error * straight.length / kLengthErrorPer;
    const int32_t angleError = length >= kFullAngleErrorFrom ? error : shortAngleError(error, length);

    // The kickParam of -1 stays for all types but clearances and chips.
    GoalAim aim = {.kickParam = -1, .height = shot.target.y};
    if (shot.type != AimType::Chip) aim.height += heightError(spread, length);
    if (shot.penalty) aim.height = std::max(aim.height, 0);
    if (shot.type == AimType::Clearance) {
        // Uses the length to the target, so it must come before the next line replaces that with a
        // random 1440 to 2880.
        aim.kickParam = length / 32 + kClearanceApexBase + kClearanceApexStep * (matchrandom() & kClearanceApexSteps);
        length = kClearanceLength + kClearanceLengthStep * (matchrandom() & kClearanceLengthSteps);
    } else if (shot.type == AimType::Chip) {
        aim.kickParam =
            std::clamp(std::max(aim.height, kChipLeastApex) + length / 16, kChipApexRange[0], kChipApexRange[1]);
    } else if (shot.type == AimType::AlongTheGround) {
        length = length * 7 / 4;
    }
    aim.vector = planarvector(length, foldangle(straight.angle + angleError));
    return aim;
}
