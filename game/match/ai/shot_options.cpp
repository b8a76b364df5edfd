/*
 * Rates shots at five points across the goal mouth and remembers the best. SHOT_options draws the
 * aim height and the sideways error once for all five, then rateShot scores each point.
 * SHOT_success comes first and can rule a shot out for its length, for want of room to turn, or
 * for an opponent in the way. What remains is weighted by how the shooter faces and raised by the
 * value of his position. The goalkeeper test also writes the height and the lob's apex into the
 * option, so the option is part of the result at each step.
 */
#include "game/match/ai/shot_options.h"

#include <algorithm>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/kick_request.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// One hundredth in fixed point, so that two percentages multiply into a third: 80 and 60 give
// about 48.
constexpr int32_t kPercent = kFixedOne / 100;
constexpr int32_t kLongestShot = 1728;
constexpr int32_t kLongShot = 864;
constexpr int32_t kNeedsRoomToTurn = 384;
constexpr int32_t kBodyReach = 48;
constexpr int32_t kDiveReach = 80;
constexpr int32_t kWidestBlock = 85;
constexpr int32_t kKeeperClose = 336;
constexpr int32_t kRushingBonus = 96;
constexpr int32_t kLobFrom = 768;
constexpr int32_t kLeastLobApex = 205;

// By kick power.
constexpr std::array<int32_t, kSkillLevels> kShotRange = {672,  816,  816,  1008, 1056, 1248, 1344, 1344, 1392, 1536,
                                                          1728, 1920, 2208, 2352, 2640, 3120, 3168, 3408, 3648, 3888};

// `below` is exclusive and the bands must stay in ascending order, because bandOf takes the first
// that fits. The INT32_MAX band catches the rest.
struct Band {
    int32_t below;
    std::array<int32_t, 5> byMentality;
};

using Bands = std::array<Band, 5>;
constexpr Bands kDistanceBands = {{{288, {200, 200, 200, 200, 200}},
                                   {576, {150, 150, 150, 150, 150}},
                                   {960, {80, 60, 50, 0, 0}},
                                   {1344, {20, 10, 5, 0, 0}},
                                   {INT32_MAX, {10, 5, 0, 0, 0}}}};
// SHOT_distancevalue recognises this band by its address, so bandOf has to return a reference into
// the table and not a copy.
constexpr const Band& kLobbingBand = kDistanceBands[3];
constexpr Bands kGoalMouthBands = {{{14, {40, 20, 5, 0, 0}},
                                    {43, {50, 35, 20, 20, 20}},
                                    {114, {100, 90, 60, 60, 60}},
                                    {171, {100, 100, 95, 95, 95}},
                                    {INT32_MAX, {100, 100, 100, 100, 100}}}};

const Band& bandOf(const Bands& bands, int32_t value) {
    return *std::ranges::find_if(bands, [value](const Band& band) { return value < band.below; });
}

// The chance of passing a goalkeeper who covers `body` standing and `dive` at full stretch.
int32_t SHOT_coverage(int32_t offset, int32_t body, int32_t dive) {
    // The stretch between body and dive is cut into quarters. With body 40 and dive 80, an offset
    // of 40 gives 20, 50 gives 40, 65 gives 60, 75 gives 80, and 80 gives 100.
    const int32_t quarter = (dive - body) / 4;
    if (offset >= dive) return 100;
    if (offset <= body) return 20;
    if (offset >= body + 3 * quarter) return 80;
    return offset < body + 2 * quarter ? 40 : 60;
}

int32_t beatKeeper(const MatchPlayer& keeper, int32_t distance, int32_t offset, int32_t length, int32_t placedHeight,
                   ShotOption& option) {
    const int32_t chance =
        SHOT_coverage(offset, arcsinratio(kBodyReach, distance / 2), arcsinratio(kDiveReach, distance / 2));
    const int32_t close = kKeeperClose + (keeper.team->teamflags.has(TeamFlag::KeeperRushing) ? kRushingBonus : 0);
    // Against a close goalkeeper, three times in four the shot goes either along the ground under
    // him or at the placed height. This changes where the ball goes, not the chance.
    if (distance < close && matchrandom() % 4 != 0) {
        const bool low = (matchrandom() & 1) != 0;
        if (low) option.keeperbeat = 0;
        option.point.y = low ? 0 : placedHeight;
    } else if (chance <= 30) {
        option.point.y = placedHeight;
        // A lob needs a long shot and a goalkeeper who has come out more than halfway. At length
        // 1024 with him 400 away, the apex is 64 + 205 = 269 and the chance rises from 20 to 40.
        if (length > kLobFrom && distance < length / 2) {
            option.keeperbeat = (length >> 4) + kLeastLobApex;
            return 2 * chance;
        }
    }
    return chance;
}

int32_t SHOT_success(const MatchPlayer& shooter, int32_t length, int32_t direction, ShotOption& option) {
    const MatchTeam& opponents = *shooter.team->opponents;
    if (length > kLongestShot) return 0;
    if (anglebetween(direction, shooter.mover.facing) > kNeedsRoomToTurn &&
        !SHOT_turnallowed(shooter, SIDE_nearest(shooter.pos(), opponents, kGoalkeeperPlace), direction)) {
        return 0;
    }
    // Usually 88 to 103, but held to half the length for a near shot: from 120 away it is at most
    // 60.
    const int32_t placedHeight = std::min(length / 2, 88 + matchrandom() % 16);
    int32_t chance = 100;
    // The goalkeeper sets the chance and an outfield player in the way ends the rating, so the
    // order of the players does not matter. Without a goalkeeper the chance stays at 100.
    for (const MatchPlayer* opponent : opponents.onPitch()) {
        const int32_t distance = playerdistance(shooter, *opponent);
        const int32_t offset = anglebetween(playerangle(shooter, *opponent), direction);
        if (opponent->isGoalkeeper()) {
            chance = beatKeeper(*opponent, distance, offset, length, placedHeight, option);
        } else if (offset < std::min(arcsinratio(kBodyReach, distance / 2), kWidestBlock)) {
            return 0;
        }
    }
    // A long shot loses a quarter of its chance, so 60 becomes 45.
    return length > kLongShot ? chance - chance / 4 : chance;
}

// A forward shoots on the turn as well as any other way.
int32_t SHOT_facing(const MatchPlayer& shooter, int32_t direction) {
    return shooter.line == LineAttack ? 100 : PASS_facing(shooter, direction);
}

int32_t SHOT_distancevalue(const MatchPlayer& shooter, int32_t length, int32_t keeperbeat) {
    // Skill moves the length into a nearer band, with 8 as the neutral value. From 700 away a
    // skill of 16 counts as 572 and earns 150, while a skill of 8 stays at 700 and earns 80 at
    // most.
    const Band& band = bandOf(kDistanceBands, length + 128 - 16 * shooter.attributes->skill16);
    int32_t value = band.byMentality[shooter.team->mentality];
    if (&band == &kLobbingBand && keeperbeat >= kLeastLobApex) value += 50;
    return inOpposingPenaltyArea(*shooter.team, shooter.pos()) ? value + 100 : value;
}

int32_t SHOT_anglevalue(const MatchPlayer& shooter) {
    const Vec3 post = {pitch.goalhalfwidth * shooter.team->forward(), 0, opposingGoalLine(*shooter.team)};
    // The width of the goal as an angle from the shooter. The first post depends on the direction
    // of attack, so the difference has the same sense at both ends. The mask undoes the wrap:
    // directions 20 and kFullTurn - 30 give 50.
    const int32_t mouth = vectordirection(shooter.pos(), post) - vectordirection(shooter.pos(), {-post.x, 0, post.z});
    return bandOf(kGoalMouthBands, mouth & (kFullTurn - 1)).byMentality[shooter.team->mentality];
}

ShotOption rateShot(const MatchPlayer& shooter, const Vec3& point, int32_t jitter) {
    const PlanarVector shot = vectorbearing(shooter.pos(), point);
    const int32_t length = std::min(shot.length, kShotRange[shooter.attributes->skill16]);
    // The shot is rated for the intended point, while the option carries the point with the error
    // added.
    ShotOption option = {.point = {point.x + jitter, point.y, point.z}};
    option.success = SHOT_success(shooter, length, shot.angle, option);
    if (option.success == 0) return option;
    option.facing = SHOT_facing(shooter, shot.angle);
    option.distancevalue = SHOT_distancevalue(shooter, length, option.keeperbeat);
    option.anglevalue = SHOT_anglevalue(shooter);
    // Rounded up to a multiple of 4, so a small product still counts and zero stays zero. The mean
    // of the two position values is then added: a score of 80 with values 150 and 100 becomes 205.
    option.score = (fixmul(option.success * option.facing, kPercent) + 3) & ~3;
    if (option.score != 0) option.score += (option.distancevalue + option.anglevalue) >> 1;
    return option;
}

int32_t aimHeight(const MatchPlayer& shooter) {
    const int32_t distance = octagonallength(shooter.pos().x, pitch.halflength - std::abs(shooter.pos().z));
    // Looser marking allows higher aims, up to 64 above `goalheight` at mode 0. The floor of 1
    // below keeps the remainder from dividing by zero.
    const int32_t highest = std::min(distance / 2, pitch.goalheight + 32 * (2 - shooter.team->markingMode));
    return matchrandom() % std::max(highest, 1);
}

}  // namespace

ShotRatings SHOT_options(const MatchPlayer& shooter) {
    // The shift halves the spread for each level of marking, and the 16 keeps some error in every
    // shot. A table value of 100 at mode 1 gives 116, so the jitter runs from -58 to 57.
    const int32_t spread = (2 * kShotSpread[shooter.attributes->skill15] >> shooter.team->markingMode) + 16;
    const int32_t jitter = matchrandom() % spread - spread / 2;
    const int32_t height = aimHeight(shooter);
    const int32_t post = pitch.goalhalfwidth;
    // The sign is drawn at random because the later of two equal options wins, which would
    // otherwise favour one side.
    const int32_t inner = (matchrandom() & 1) != 0 ? post / 2 : -post / 2;

    // A later option wins a tie, so the order matters.
    const std::array across = {post - 24, inner, 16 - post, -inner, 0};
    ShotRatings ratings;
    for (int32_t i = 0; i < std::ssize(across); ++i) {
        ratings.options[i] = rateShot(shooter, {across[i], height, opposingGoalLine(*shooter.team)}, jitter);
        // When no shot is on, the scores are all 0 and `best` ends on the last option, so its
        // score must be checked before it is used.
        if (ratings.options[i].score >= ratings.options[ratings.best].score) ratings.best = i;
    }
    return ratings;
}

bool SHOT_turnallowed(const MatchPlayer& shooter, const MatchPlayer* opponent, int32_t direction) {
    // No opponent gives the answer false, not true, so a caller that finds nobody is refused the
    // turn.
    if (!opponent) return false;
    const int32_t towardsHim = playerangle(shooter, *opponent);
    const int32_t speed = opponent->mover.targetSpeed;
    const int32_t closingSpeed = speed - 1024 * (anglebetween(towardsHim, opponent->mover.heading) << (speed >> 17));
    int32_t room = 128 + (fixmul(closingSpeed, anglebetween(direction, shooter.mover.facing)) >> 5);
    if (standsInOwnPenaltyArea(shooter)) room += 48;
    // A room below zero wraps round, and then no distance is enough.
    return static_cast<uint32_t>(playerdistance(shooter, *opponent)) >= static_cast<uint32_t>(room) ||
           anglebetween(towardsHim, direction) >= 171;
}
