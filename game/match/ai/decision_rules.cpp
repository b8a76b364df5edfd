/*
 * Supplies the thresholds and small judgements that the ball decisions share: how good a pass or
 * shot must be, when to hold the ball up, who is calling for it, and which way to run or clear. A
 * call lives in the team's caller: askForReturnIfRunning sets it after a short ground pass, two
 * tests read it, and endOwnCall withdraws it. chaserOf packs the pursuer with his distance and
 * direction, from which clearanceDirection aims round him. runningDirection follows the team's
 * wing flag.
 */
#include "game/match/ai/decision_rules.h"

#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/random.h"

namespace {

constexpr std::array kShotThresholds = {120, 130, 145, 155, 160};  // by mentality
constexpr int32_t kFarAway = 2400;
constexpr int32_t kLongestWallPass = 240;
constexpr int32_t kChaserBlocksWithin = 240;
constexpr int32_t kWingLaneInset = 192;

}  // namespace

PassThresholds passThresholds(const MatchTeam& team) {
    // Below level 2 a pass must be rated 30 higher to count, so 85 becomes 115.
    const int32_t caution = team.markingMode < 2 ? 30 : 0;
    return {85 + caution, 70 + caution, 60 + caution};
}

int32_t plainShotThreshold(const MatchTeam& team) {
    return kShotThresholds[team.mentality];
}

PassRatings ratePassesFromHere(const MatchPlayer& player) {
    return PASS_options(player, standsInOwnThird(player) ? std::optional(PassBack) : std::nullopt);
}

std::optional<int32_t> passReaching(const PassRatings& ratings, const BestPasses& best, int32_t threshold) {
    for (const int32_t receiver : {best.safe, best.any}) {
        if (ratings.options[receiver].score >= threshold) return receiver;
    }
    return std::nullopt;
}

bool ballInOwnArea(const MatchPlayer& player) {
    return PITCH_inownhalf(player.team->side, ball.position.z) && PITCH_inpenaltyarea(ball.position);
}

bool shouldHoldUp(const MatchPlayer& player) {
    if (ballInOwnArea(player)) return false;
    const MatchTeam& team = *player.team;
    const int32_t draw = matchrandom();
    const int32_t outnumberedBy = team.opponents->goalSideCount - team.levelCount;
    // Used as masks on the draw: outnumbered by two he holds up 3 times in 4, by three 15 in 16,
    // by more 127 in 128. The later tests reuse the same draw.
    const int32_t odds = outnumberedBy == 2 ? 3 : outnumberedBy == 3 ? 15 : 127;
    if (team.levelCount <= 1 && outnumberedBy >= 2 && (draw & odds) != 0) return true;
    if (team.levelCount == 2 && outnumberedBy > 4 && (draw & 1) != 0) return true;
    // Half of an odd count is not rounded down: 5 of 11 level with the ball are fewer than half the team.
    return standsInOwnHalf(player) && 2 * team.levelCount < team.playerCount && (draw & 15) != 0;
}

// On a team with a human, a computer player's call meets neither this test nor humanCallerWaits.
bool computerCallerWaits(const MatchTeam& team) {
    return team.humancount == 0 && team.caller;
}

bool humanCallerWaits(const MatchTeam& team) {
    return team.caller && team.caller->isHuman();
}

void endOwnCall(MatchPlayer& player) {
    if (player.team->humancount == 0 && player.team->caller == &player) player.team->caller = nullptr;
}

void askForReturnIfRunning(MatchPlayer& player, StrikeKind kind, int32_t length) {
    if (player.team->humancount == 0 && !standsInOwnHalf(player) && kind == StrikeKind::GroundPass &&
        length < kLongestWallPass && player.teamRole == RoleAttackingRun) {
        player.team->caller = &player;
    }
}

Chaser chaserOf(const MatchPlayer& player) {
    const MatchTeam& opponents = *player.team->opponents;
    // Without a chaser the distance is large enough for clearanceDirection to go straight upfield;
    // player is null and must be tested before use.
    if (!opponents.chaser) return {nullptr, kFarAway, attackDirection(opponents)};
    const int32_t distance = playerdistance(player, *opponents.chaser);
    return {opponents.chaser, distance, playerangle(player, *opponents.chaser)};
}

int32_t clearanceDirection(const MatchTeam& team, const Chaser& chaser) {
    if (chaser.distance >= kChaserBlocksWithin) return attackDirection(team);
    const int32_t offset = foldangle(attackDirection(team) - chaser.direction);
    const bool narrowly = (matchrandom() & 1) != 0;
    const int32_t clearance =
        narrowly ? std::min(arcsinratio(64, chaser.distance / 2), 171) : arcsinratio(128, chaser.distance / 2);
    // A course already clear of the chaser stays straight. Otherwise the ball goes round him on
    // the side where the goal lies, at an angle that widens as he nears: the narrow way uses 64 to
    // 100 at a distance of 200.
    if (std::abs(offset) > clearance) return attackDirection(team);
    return chaser.direction + (offset < 0 ? -clearance : clearance);
}

Vec3 wingLanePoint(const MatchPlayer& player, int32_t z) {
    const int32_t lane = pitch.halfwidth - kWingLaneInset;
    return {player.pos().x < 0 ? -lane : lane, 0, z};
}

int32_t runningDirection(const MatchPlayer& player) {
    const int32_t goalLine = opposingGoalLine(*player.team);
    const bool downTheWing = player.team->teamflags.has(TeamFlag::WingAttack);
    return vectordirection(player.pos(), downTheWing ? wingLanePoint(player, goalLine) : Vec3{0, 0, goalLine});
}

int32_t dodgeAngle(int32_t chaserDistance) {
    // Closer than 160 the angle is fixed at 228; farther off it shrinks with distance but not
    // below 85.
    return chaserDistance < 160 ? 228 : std::max(arcsinratio(128, chaserDistance / 2), 85);
}
