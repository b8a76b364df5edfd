// Kicks that are chosen without the ball at the player's feet: distributions, headers and first-time balls.
#include <algorithm>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ai/shot_options.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kShortestDistribution = 48;
constexpr int32_t kThrowLift = 171;
constexpr int32_t kPuntFrom = 1920;
constexpr int32_t kOverarmFrom = 720;
constexpr int32_t kHeadedClearance = 2880;
constexpr int32_t kTicksToJump = 25;
constexpr int32_t kHeadedPassSpeed = 15 * kFixedOne;
constexpr int32_t kIntoTheGround = -192;
constexpr int32_t kCrossLead = 192;
constexpr int32_t kShortestCross = 720;  // a shorter one goes to the man nearest the penalty spot, if he is near it
constexpr int32_t kNearPenaltySpot = 960;
constexpr int32_t kPressedWithin = 288;
constexpr StrikeStyle kJumpingHeader = {StrikeKind::Header, StrikeMotion::Header, true};

// A zero apex means that no height has been chosen; AI_distribute and AI_firsttimekick then derive
// one from the length. A null receiver leaves the team without a pass target. `point` is set for
// shots alone.
struct Kick {
    PlanarVector vector;
    int32_t apex = 0;
    MatchPlayer* receiver = nullptr;
    StrikeKind kind = StrikeKind::GroundPass;
    std::optional<Vec3> point;
};

int32_t throwApex(int32_t length) {
    return (length >> 5) + (length >> 6);
}

// blockmark serves twice: as the apex and, when not 0, as the reason to loft the ball. `receiver`
// must be a valid index for both the options and the team's players.
Kick passTo(const MatchPlayer& player, const PassRatings& ratings, int32_t receiver) {
    const PassOption& option = ratings.options[receiver];
    return {vectorbearing(player.pos(), option.point), option.blockmark, player.team->players[receiver],
            option.blockmark != 0 ? StrikeKind::Lofted : StrikeKind::GroundPass};
}

Kick shotFrom(const Vec3& from, const ShotOption& shot) {
    return {vectorbearing(from, shot.point), shot.keeperbeat, nullptr, StrikeKind::Shot, shot.point};
}

// To the team-mate nearest to where it would land. The lead is towards +z for both teams.
Kick clearanceTo(const MatchPlayer& player, const Vec3& from, const Vec3& landing) {
    MatchPlayer* const mate = SIDE_nearest(landing, *player.team, player.position);
    if (!mate) return {vectorbearing(from, landing)};
    // The lead is a sixteenth of the distance, so 50 for a mate 800 away. The apex stays 0 for the
    // callers to set.
    return {vectorbearing(from, mate->pos() + Vec3{0, 0, vectordistance(from, mate->pos()) / 16}), 0, mate};
}

void queue(MatchPlayer& player, const Kick& kick, const StrikeStyle& style) {
    // Written for each queued kick, so a shot clears the earlier receiver and AI_reaimheader then
    // leaves that shot alone.
    player.team->passTarget = kick.receiver;
    STRIKE_queuevector(player, kick.vector, kick.point, kick.apex, kick.point ? kick.point->y : kAnyTargetHeight, 0,
                       style);
}

// Distribution.

Kick throwToNearest(MatchPlayer& thrower) {
    // The thrower is at the ball himself, and is marked Reserved just for the length of this
    // search.
    thrower.playerflags.set(PlayerFlag::Reserved);
    MatchPlayer* const mate = SIDE_nearesttoball(*thrower.team, kGoalkeeperPlace);
    thrower.playerflags.clear(PlayerFlag::Reserved);
    Kick kick = {.receiver = mate};
    if (mate) {
        // A mate beyond the limit is still aimed at, but the length is cut to the limit.
        const int32_t length = std::min(playerdistance(thrower, *mate), kLongestComputerThrow);
        kick.vector = planarvector(length, playerangle(thrower, *mate));
    } else {
        kick.vector =
            vectorbearing({}, {thrower.pos().x > 0 ? 600 : -600, 0, kLongestComputerThrow * thrower.team->forward()});
        kick.vector.length = kLongestComputerThrow;
    }
    return kick;
}

Kick chooseDistribution(MatchPlayer& player, bool keeper, bool throwIn) {
    const PassThresholds thresholds = passThresholds(*player.team);
    // Outside the keeper's hands, the own third asks for a good pass and midfield only for the
    // least.
    const int32_t threshold = keeper || standsInFinalThird(player) ? thresholds.fair
                              : standsInOwnThird(player)           ? thresholds.good
                                                                   : thresholds.least;
    const PassRatings ratings = ratePassesFromHere(player);
    if (const auto receiver = passReaching(ratings, ratings.byKind[PassForward], threshold)) {
        const Kick pass = passTo(player, ratings, *receiver);
        if (pass.vector.length >= kShortestDistribution) return pass;
    }
    if (throwIn) return throwToNearest(player);
    // The direction lies between 63 below and 64 above the attack. It picks the landing point and
    // through it the mate, and the kick then goes to him, not to the point. The apex is 3/16 of
    // the length: 1600 gives 200 + 100.
    const int32_t direction = attackDirection(*player.team) + 64 - (matchrandom() & 127);
    Kick clearance = clearanceTo(player, ball.position, pointatangle(ball.position, pitch.halflength, direction));
    clearance.apex = std::max((clearance.vector.length >> 3) + (clearance.vector.length >> 4), kPlayerHeight);
    return clearance;
}

StrikeMotion keepersMotion(int32_t length) {
    // The limits themselves belong to the shorter kind: 1920 is thrown overarm, 720 underarm.
    if (length > kPuntFrom) return StrikeMotion::Punt;
    return length > kOverarmFrom ? StrikeMotion::OverarmThrow : StrikeMotion::UnderarmThrow;
}

// Headers.

Kick headedPassOrClearance(const MatchPlayer& player, const PassRatings& ratings) {
    const PassThresholds thresholds = passThresholds(*player.team);
    const auto reaches = [&](int32_t receiver) { return ratings.options[receiver].score >= thresholds.fair; };
    // This fallback may score below fair, and is still headed to as long as it reaches least. A
    // safe forward pass that is at least fair overrides either choice.
    int32_t receiver = reaches(ratings.overall.safe) ? ratings.overall.safe : ratings.overall.any;
    if (reaches(ratings.byKind[PassForward].safe)) receiver = ratings.byKind[PassForward].safe;

    const bool clears = ratings.options[receiver].score < thresholds.least;
    const Vec3& from = ball.highdropposition;
    const int32_t upfield = vectordirection(player.pos(), {0, 0, opposingGoalLine(*player.team)});
    Kick header = clears ? clearanceTo(player, from, pointatangle(from, kHeadedClearance, upfield))
                         : passTo(player, ratings, receiver);
    // The header starts from the height of the ball, which is added to an eighth of the length. An
    // unblocked pass keeps its apex of 0.
    if (clears || header.apex != 0) header.apex = std::min((header.vector.length >> 3) + kHighDropHeight, kHighestApex);
    return header;
}

// First-time balls.

bool wantsToCross(const MatchPlayer& player, const PassOption& forward) {
    // The depth to cross from is drawn afresh on each call: 240 short of the goal line at the
    // latest, or further out in steps of 16, up to almost penaltyareadepth more. That depth must
    // be at least 16, or the remainder is taken by zero.
    const int32_t crossFrom = pitch.halflength - 240 - 16 * (matchrandom() % (pitch.penaltyareadepth >> 4));
    const int32_t depth = std::abs(player.pos().z);
    // Beyond penaltyline + penaltyhalfdepth the drawn depth no longer matters. A forward target
    // outside the area gets a cross only half the time.
    return standsInFinalThird(player) && !inOpposingPenaltyArea(*player.team, player.pos()) && forward.score > 0 &&
           (depth > crossFrom || depth > pitch.penaltyline + pitch.penaltyhalfdepth) &&
           (PITCH_inpenaltyarea(forward.point) || (matchrandom() & 1) != 0);
}

// One that would be too short goes to whoever is nearest to the penalty spot.
std::optional<Kick> firstTimeCross(const MatchPlayer& player, const PassOption& forward) {
    const MatchTeam& team = *player.team;
    const Vec3 lead = {0, 0, kCrossLead * team.forward()};
    Kick cross = {vectorbearing(player.pos(), forward.point + lead), forward.blockmark};
    if (cross.vector.length < kShortestCross) {
        int32_t fromSpot = 0;
        cross.receiver = SIDE_nearest(pitch.penaltyspot[1 - team.side], team, kNobody, &fromSpot);
        // No result here means no first-time kick at all, as chooseFirstTime does not go on to a
        // shot or a pass.
        if (!cross.receiver || fromSpot > kNearPenaltySpot) return std::nullopt;
        cross.vector = vectorbearing(player.pos(), cross.receiver->pos() + lead);
        cross.apex = (cross.vector.length >> 3) + kPlayerHeight;
    }
    cross.apex = std::max(cross.apex, kLeastCrossApex);
    return cross;
}

std::optional<Kick> firstTimePass(const MatchPlayer& player, const PassRatings& ratings, bool pressedAndAlone) {
    const PassThresholds thresholds = passThresholds(*player.team);
    // The order is the preference: a good forward pass, then a merely fair one if he is pressed
    // and alone, then a fair square pass.
    std::optional<int32_t> receiver = passReaching(ratings, ratings.byKind[PassForward], thresholds.good);
    if (!receiver && pressedAndAlone) receiver = passReaching(ratings, ratings.byKind[PassForward], thresholds.fair);
    if (!receiver) receiver = passReaching(ratings, ratings.byKind[PassSquare], thresholds.fair);
    if (!receiver) return std::nullopt;
    return passTo(player, ratings, *receiver);
}

std::optional<Kick> chooseFirstTime(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    // Read before endOwnCall, while computerCallerWaits is asked after it; moving either across
    // that call could change the answer.
    const bool humanCalls = humanCallerWaits(team);
    const Chaser chaser = chaserOf(player);
    const PassRatings ratings = ratePassesFromHere(player);
    const ShotRatings shots = SHOT_options(player);
    const ShotOption& shot = shots.options[shots.best];
    endOwnCall(player);
    if (&player == team.runner) return shotFrom(player.pos(), shot);

    const bool holdUp = shouldHoldUp(player);
    const PassOption& forward = ratings.options[ratings.byKind[PassForward].any];
    if (wantsToCross(player, forward)) return firstTimeCross(player, forward);
    if (humanCalls || computerCallerWaits(team)) return std::nullopt;
    // With a plain threshold of 100 this is 80, less 8 for each step of markingMode below 2, so 64
    // at mode 0. Inside the area the score does not matter.
    const int32_t shotThreshold = ((plainShotThreshold(team) + 60) >> 1) - 8 * (2 - team.markingMode);
    if (inOpposingPenaltyArea(team, player.pos()) || shot.score >= shotThreshold) return shotFrom(player.pos(), shot);
    return firstTimePass(player, ratings, holdUp && chaser.distance < kPressedWithin);
}

}  // namespace

void AI_distribute(MatchPlayer& player, StrikeMotion motion) {
    const bool keeper = player.action == ACT_KEEPER_HOLD;
    const bool throwIn = enginestate.playstate == PlayState::ThrowIn;
    endOwnCall(player);
    Kick kick = chooseDistribution(player, keeper, throwIn);
    const int32_t length = kick.vector.length;
    if (keeper) {
        motion = keepersMotion(length);
        // Raising the apex before `kind` is chosen makes the keeper's ball a lofted one, even for
        // an unblocked pass.
        kick.apex = std::max(kick.apex, motion == StrikeMotion::OverarmThrow ? kHighDropHeight : kPlayerHeight);
    }
    StrikeKind kind = kick.apex != 0 ? StrikeKind::Lofted : StrikeKind::GroundPass;
    // Comes after `kind` is settled: a ground pass gets an eighth of its length as apex and yet
    // stays a ground pass.
    if (kick.apex == 0) kick.apex = length >> 3;
    if (throwIn) {
        LOCO_setfacingvector(player.mover, kick.vector.dx, kick.vector.dz);
        kind = StrikeKind::ThrowIn;
        // Replaces any apex worked out above: a length of 640 gives 20 + 10 + 171 = 201.
        kick.apex = throwApex(length) + kThrowLift;
    }
    queue(player, kick, {kind, motion, player.pos().y > 0});
    PLAYER_setaction(player, ACT_KICK);
}

bool AI_headerdecision(MatchPlayer& player) {
    const PassRatings ratings = PASS_options(player, PassBack);
    const ShotRatings shots = SHOT_options(player);
    const bool atGoal = &player == player.team->runner || inOpposingPenaltyArea(*player.team, player.pos());
    const Kick header =
        atGoal ? shotFrom(ball.highdropposition, shots.options[shots.best]) : headedPassOrClearance(player, ratings);
    // At step 100 a high drop due at 126 makes him jump, one due at 125 does not.
    const bool jumps = ball.nowstep + kTicksToJump < ball.highdropstep;
    queue(player, header, {StrikeKind::Header, StrikeMotion::Header, jumps});
    return jumps;
}

// Points a queued header at where its receiver stands now, within the window that
// STRIKE_anglewindow gives. A strike without a receiver is left alone, and so is one whose routine
// is FlightSpeed, which is what a flat header is given below.
void AI_reaimheader(MatchPlayer& player) {
    const MatchPlayer* const receiver = player.team->passTarget;
    const PendingStrike& strike = player.pendingstrike;
    if (!receiver || (strike.routine != KickRoutine::FlightApex && strike.routine != KickRoutine::Vector)) return;
    const AngleWindow window = STRIKE_anglewindow(strike);
    Vec3 target = receiver->pos() + Vec3{0, 0, playerdistance(player, *receiver) / 16};
    PlanarVector vector = vectorbearing(player.pos(), target);
    const int32_t direction = clampIntoWindow(foldangle(vector.angle), window);
    const bool turned = direction != foldangle(vector.angle);
    // A non-zero kickParam keeps the header in the air, with a quarter of the length as its apex.
    if (strike.kickParam != 0) {
        if (turned) vector = planarvector(vector.length, direction);
        return STRIKE_queuevector(player, vector, std::nullopt, vector.length >> 2, kAnyTargetHeight, 0,
                                  kJumpingHeader);
    }
    // A length of 1000 is cut to 800, and the target is moved along with it so that vector and
    // point agree.
    if (const int32_t length = std::clamp(vector.length, 80, 800); turned || length != vector.length) {
        target = pointatangle(player.pos(), length, direction);
        vector = vectorbearing(player.pos(), target);
    }
    // The target lies below the ground, so that the ball is headed downwards.
    target.y = kIntoTheGround;
    STRIKE_prepare(player, vector, {KickRoutine::FlightSpeed, StrikeAim::Point, target, kHeadedPassSpeed},
                   kJumpingHeader);
}

bool AI_firsttimekick(MatchPlayer& player, int32_t ballHeight) {
    // Cleared first, so that a refused kick leaves no earlier receiver behind.
    player.team->passTarget = nullptr;
    std::optional<Kick> kick = chooseFirstTime(player);
    if (!kick) return false;
    const int32_t length = kick->vector.length;
    // A flat ball: a length of 1280 gives 40 + 10 = 50.
    if (kick->apex == 0) kick->apex = (length >> 5) + (length >> 7);
    kick->apex = std::min(kick->apex, kHighestApex);

    StrikeStyle style = STRIKE_choosestyle(player.mover.facing, player.pos().y > 0, ballHeight, player.isGoalkeeper(),
                                           kick->kind, kick->vector);
    // Overrides the style's own choice: he jumps only if he is already off the ground.
    style.jumps = player.pos().y > 0;
    queue(player, *kick, style);
    askForReturnIfRunning(player, style.kind, length);
    return true;
}
