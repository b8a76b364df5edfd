/*
 * Rates a pass to each eligible team-mate and picks one. PASS_options aims at a point for each
 * man, and PASS_evaluate sorts the pass into a kind, estimates its chance from the opponents in
 * the lane and a race to the point, scales that by how the passer faces, and adds a smaller share
 * for style and mentality. PASS_choose then takes the best valued or simply the best scored
 * option. Rating has side effects: it flips the aim, may renew the pair cache and may draw a
 * random number, so an additional call changes later results.
 */
#include "game/match/ai/pass_options.h"

#include <algorithm>
#include <tuple>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kPercent = kFixedOne / 100;
constexpr int32_t kSafeValue = 140;

constexpr int32_t kAhead = 171;  // deviations from the direction of attack
constexpr int32_t kSquare = 284;
constexpr int32_t kBehind = 341;

constexpr int32_t kShortestPass = 192;
constexpr int32_t kMediumPass = 960;  // the lengths from which a pass counts as medium, long and too long to value
constexpr int32_t kLongPass = 1680;
constexpr int32_t kTooLongToValue = 2640;
constexpr int32_t kBackFromFinalThird = 384;  // short of the passer
constexpr int32_t kLongSideways = 624;
constexpr int32_t kLongestFromTheAir = 2880;
constexpr int32_t kLaneMattersFrom = 1200;
constexpr int32_t kLoftedFrom = 1920;
constexpr int32_t kLeastApex = 228;
constexpr int32_t kRoomToLoft = 240;

// Percentages by skill level for a pass that needs a turn; the highest levels exceed 100 and so
// raise the score.
constexpr std::array<int32_t, kSkillLevels> kTurnedFactor = {20, 25, 30, 35, 40,  45,  50,  55,  60,  70,
                                                             80, 90, 95, 98, 100, 100, 105, 110, 115, 120};
constexpr std::array<int32_t, kSkillLevels> kBehindFactor = {3,  5,  8,  10, 12, 15,  20,  25,  30,  35,
                                                             50, 60, 70, 85, 90, 100, 105, 110, 115, 120};

// What a team's style of passing likes. The zones are quarters of the pitch, from the own goal on.
struct StyleValues {
    int32_t near;
    int32_t shortPass;
    int32_t mediumPass;
    int32_t longPass;
    std::array<int32_t, 4> wideZones;
    std::array<int32_t, 4> centralZones;
};

constexpr std::array<StyleValues, 3> kStyleValues = {{
    {0, 20, 40, 20, {40, 20, 30, 30}, {0, 20, 20, 50}},
    {20, 60, 50, 5, {40, 0, 20, 20}, {20, 40, 40, 50}},
    {0, 30, 30, 70, {40, 20, 40, 35}, {0, 0, 10, 50}},
}};

// By the kind of pass and the mentality.
constexpr std::array<std::array<int32_t, 5>, kPassWayCount> kAdvanceValues = {
    {{100, 100, 80, 50, 40}, {0, 10, 30, 30, 40}, {0, 5, 10, 10, 10}}};

// Ratings take turns to aim at where the team-mates are heading and at just ahead of them.
bool aimAtFreeSpace = false;
const MatchStateGuard aimGuard{aimAtFreeSpace};

// Judges by where the passer stands: in the final third, then for targets in the own last quarter,
// then for the rest. The order matters, as each part returns before the next is tried.
PassWay PASS_kind(const MatchPlayer& passer, const Vec3& point, const PlanarVector& pass) {
    const MatchTeam& team = *passer.team;
    const int32_t deviation = anglebetween(pass.angle, attackDirection(team));
    const int32_t from = depthFor(team, passer.pos());
    const int32_t to = depthFor(team, point);
    const bool central = std::abs(point.x) < pitch.penaltyhalfwidth;
    if (from > pitch.length / 6) {
        if (to < from - kBackFromFinalThird && to < pitch.penaltyline) return PassBack;
        return central && (to > pitch.penaltyline || deviation < kAhead) ? PassForward : PassSquare;
    }
    if (to <= -pitch.quarterlength) {
        return to > from && isWiderThanArea(point) && deviation <= kSquare ? PassForward : PassBack;
    }
    if (deviation < kAhead) return PassForward;
    // At a deviation of 300, a pass of 700 is a back pass, while one of 500 goes on to the tests
    // below.
    if (deviation >= kBehind || (deviation >= kSquare && pass.length >= kLongSideways)) return PassBack;
    if (to > pitch.quarterlength && central) return PassForward;
    return pass.length > kLoftedFrom ? PassBack : PassSquare;
}

enum class Lane { Free, NeedsLoft, Closed };

Lane checkLane(const MatchPlayer& passer, const Vec3& point, const PlanarVector& pass) {
    if (pass.length < kLaneMattersFrom) return Lane::Free;
    for (const MatchPlayer* opponent : passer.team->opponents->onPitch()) {
        const int32_t distance = playerdistance(passer, *opponent);
        // Skips the angle query for distant opponents. As that query can renew the cached pair,
        // moving or merging these tests would alter later answers.
        if (distance > pass.length + kRoomToLoft) continue;
        // The angle an opponent covers: at distance 800 his reach is 100 against 400, at 200 it is
        // held at 48 against 100. The result is kept between 43 and 128.
        const int32_t cover = std::clamp(arcsinratio(std::clamp(distance >> 3, 48, 112), distance / 2), 43, 128);
        if (anglebetween(playerangle(passer, *opponent), pass.angle) >= cover || distance > pass.length) continue;
        const bool dropsOnHim = pass.length - distance <= kRoomToLoft && !inOpposingPenaltyArea(*passer.team, point);
        // The first opponent found in the lane decides, in on-pitch order and not by nearness. For
        // a pass of 1500, a man at 200 or at 1300 closes it, the latter unless the point is in the
        // opposing penalty area; one at 700 only forces a loft.
        return distance < kRoomToLoft || dropsOnHim ? Lane::Closed : Lane::NeedsLoft;
    }
    return Lane::Free;
}

int32_t ticksToReach(const MatchPlayer& player, const Vec3& point) {
    // Full running speed plus half the current speed: 100 and 40 give 120. The lower bound of 1
    // below prevents a division by zero.
    const int32_t speed = (player.mover.speed() + 2 * ATTR_runspeed(*player.attributes)) / 2;
    return vectordistance(player.pos(), point) * kFixedOne / std::max(speed, 1);
}

// When each gets to the point.
struct Race {
    int32_t receiver;
    int32_t opponent;
    int32_t ball;
};

int32_t loftedChance(const Race& race) {
    constexpr int32_t kEvenWithin = 60;
    constexpr int32_t kCertainBeyond = 300;
    const int32_t lead = race.opponent - race.receiver;
    if (std::abs(lead) < kEvenWithin) return 50;
    // Whoever is first gains only the time until the other arrives, counted from when the ball is there.
    const int32_t margin = std::max(race.opponent, race.ball) - std::max(race.receiver, race.ball);
    // With the receiver at 100, the opponent at 250 and the ball at 160, the margin is 90 and the
    // chance 60 + 12 = 72. The first man's side of 50 is never crossed: 60 to 100 for the
    // receiver, 0 to 40 for the opponent.
    return (lead >= 0 ? 60 : 40) + 40 * std::clamp(margin, -kCertainBeyond, kCertainBeyond) / kCertainBeyond;
}

int32_t groundChance(const Race& race, const MatchPlayer& receiver) {
    constexpr int32_t kHopelessBeyond = 150;
    const int32_t margin = std::max(race.opponent, race.ball) - std::max(race.receiver, race.ball);
    const int32_t safeMargin = standsInOwnThird(receiver) ? 90 : 40;
    // A margin of 30 gives 66 in the own third but 87 elsewhere. A lost race still leaves at least
    // 5, so only the checks in PASS_success yield 0.
    if (margin > 0) return 50 + 50 * std::min(margin, safeMargin) / safeMargin;
    return 50 + 45 * std::max(margin, -kHopelessBeyond) / kHopelessBeyond;
}

int32_t PASS_success(const MatchPlayer& passer, const MatchPlayer& receiver, const PlanarVector& pass,
                     PassOption& option) {
    const int32_t apex = std::max((pass.length >> 3) + (pass.length >> 6), kLeastApex);
    // Zero stands for a pass along the ground; later code tests this field to tell the two apart.
    // A length of 1920 gives 240 + 30 = 270.
    option.blockmark = pass.length >= kLoftedFrom ? apex : 0;
    if (!isFit(receiver) || pass.length < kShortestPass ||
        (ball.position.y > kPlayerHeight && pass.length > kLongestFromTheAir) ||
        (enginestate.playstate == PlayState::ThrowIn && pass.length > kLongestComputerThrow)) {
        return 0;
    }
    const Lane lane = checkLane(passer, option.point, pass);
    if (lane == Lane::Closed) return 0;
    if (lane == Lane::NeedsLoft) option.blockmark = apex;

    const bool lofted = option.blockmark != 0;
    const MatchPlayer* const rival = SIDE_nearest(option.point, *passer.team->opponents, kNobody);
    const int32_t receiverTicks = ticksToReach(receiver, option.point);
    // Without a rival, the opponent is taken to need four times as long as the receiver. A lofted
    // ball is reckoned at half the pace: 1920 takes 120 in the air and 60 on the ground.
    const Race race = {receiverTicks, rival ? ticksToReach(*rival, option.point) : 4 * receiverTicks,
                       pass.length / (lofted ? 16 : 32)};
    return lofted ? loftedChance(race) : groundChance(race, receiver);
}

int32_t lengthValue(const MatchPlayer& passer, const MatchPlayer& receiver, int32_t length, bool lofted) {
    const StyleValues& style = kStyleValues[passer.team->teamstyle];
    const bool deep = standsInOwnThird(receiver);
    const bool cautious = standsInOwnHalf(receiver) || standsInFinalThird(passer);
    if (length < kShortestPass) return style.near;
    if (length < kMediumPass) return deep ? 2 * style.shortPass : style.shortPass;
    if (length < kLongPass) return (deep ? 10 : cautious ? 15 : style.mediumPass) / (lofted ? 2 : 1);
    if (length >= kTooLongToValue || deep) return 0;
    if (cautious) return length == kLongPass ? 5 : 0;
    return style.longPass;
}

int32_t PASS_receivervalue(const MatchPlayer& passer, const MatchPlayer& receiver, int32_t length, bool lofted) {
    const StyleValues& style = kStyleValues[passer.team->teamstyle];
    const bool nearGoal = std::abs(receiver.pos().z) > pitch.quarterlength;
    // Counts quarters from the own goal: 0 and 1 in the own half, 2 and 3 beyond it, with the
    // outer quarters being those near a goal.
    const int32_t zone = standsInOwnHalf(receiver) ? (nearGoal ? 0 : 1) : (nearGoal ? 3 : 2);
    const bool wide = std::abs(receiver.pos().x) >= pitch.quarterwidth;
    return lengthValue(passer, receiver, length, lofted) + (wide ? style.wideZones : style.centralZones)[zone];
}

bool readyToCross(const MatchPlayer& passer) {
    // The random draw comes last and happens only if the other conditions hold, so reordering them
    // would shift the match's random sequence. It adds at most 416 to the depth required.
    return !standsInOwnHalf(passer) && std::abs(passer.pos().x) > pitch.halfwidth - pitch.penaltyhalfwidth &&
           std::abs(passer.pos().z) > pitch.penaltyline + 16 * (matchrandom() % 27);
}

int32_t PASS_advancevalue(const MatchPlayer& passer, const MatchPlayer& receiver, PassWay kind) {
    if (kind == PassBack && standsInOwnHalf(receiver) && standsInFinalThird(passer)) return 0;
    int32_t value = kAdvanceValues[kind][passer.team->mentality];
    if (kind != PassForward) return value;
    if (inOpposingPenaltyArea(*passer.team, receiver.pos())) {
        value += std::abs(receiver.pos().x) <= 3 * pitch.goalhalfwidth ? 50 : 20;
    }
    // Only forward passes get this far. With a base of 80, a receiver in front of goal and a
    // passer ready to cross, the value is 80 + 50 + 80 = 210.
    return readyToCross(passer) ? value + 80 : value;
}

PassOption PASS_evaluate(const MatchPlayer& passer, const MatchPlayer& receiver, const Vec3& point) {
    const PlanarVector pass = vectorbearing(passer.pos(), point);
    PassOption option = {PASS_kind(passer, point, pass), point};
    // Returned with a score of 0, which keeps it out of the choice.
    if (option.kind == PassBack && pass.length > pitch.quarterlength) return option;
    option.success = PASS_success(passer, receiver, pass, option);
    // Raises poor chances to 50 for a receiver in the area, but leaves an impossible pass at 0.
    if (option.success > 0 && inOpposingPenaltyArea(*passer.team, receiver.pos()))
        option.success = std::max(option.success, 50);
    option.facing = PASS_facing(passer, pass.angle);
    // Rounds to a multiple of 4: 38 becomes 40, 37 becomes 36, and 1 becomes 0 and so drops out.
    option.score = (fixmul(option.success * option.facing, kPercent) + 2) & ~3;
    if (option.score == 0) return option;
    option.receivervalue = PASS_receivervalue(passer, receiver, pass.length, option.blockmark != 0);
    option.advancevalue = PASS_advancevalue(passer, receiver, option.kind);
    // Only an eighth counts: values of 100 and 60 add 20, so they mostly decide between passes of
    // similar chance.
    option.score += (option.receivervalue + option.advancevalue) >> 3;
    return option;
}

struct BestScores {
    int32_t any = 0;
    int32_t safe = 0;

    void consider(const PassOption& option, int32_t number, BestPasses& best) {
        // On equal scores the later man in on-pitch order wins.
        if (option.score >= any) std::tie(any, best.any) = std::pair(option.score, number);
        if (option.score >= safe && option.receivervalue + option.advancevalue > kSafeValue) {
            std::tie(safe, best.safe) = std::pair(option.score, number);
        }
    }
};

}  // namespace

int32_t PASS_facing(const MatchPlayer& passer, int32_t direction) {
    const int32_t turn = anglebetween(direction, passer.mover.facing);
    // Below a quarter turn skill plays no part. At the lowest level a sideways pass keeps 20
    // percent and one behind him 3.
    if (turn < kQuarterTurn) return 100;
    return (turn <= kBehind ? kTurnedFactor : kBehindFactor)[passer.attributes->skill10];
}

PassRatings PASS_options(const MatchPlayer& passer, std::optional<PassWay> excluded) {
    const MatchTeam& team = *passer.team;
    // Flipped once per call, so all team-mates in one rating are aimed at in the same way.
    aimAtFreeSpace = !aimAtFreeSpace;
    PassRatings ratings;
    BestScores overall;
    std::array<BestScores, kPassWayCount> byKind;
    for (const MatchPlayer* mate : team.onPitch()) {
        const Vec3& at = mate->pos();
        if (mate == &passer || mate->isGoalkeeper() || std::abs(at.x) > pitch.halfwidth ||
            std::abs(at.z) > pitch.halflength) {
            continue;
        }
        const Vec3 justAhead = at + Vec3{0, 0, mate->mover.toBall.length / 4 * team.forward()};
        const PassOption& option = ratings.options[mate->number] =
            PASS_evaluate(passer, *mate, aimAtFreeSpace ? mate->movetarget : justAhead);
        // An empty excluded equals no kind, so nothing is left out then. An excluded option is
        // still stored under the man's number.
        if (option.score == 0 || option.kind == excluded) continue;
        byKind[option.kind].consider(option, mate->number, ratings.byKind[option.kind]);
        overall.consider(option, mate->number, ratings.overall);
    }
    return ratings;
}

int32_t PASS_choose(const MatchPlayer& passer, std::optional<PassRatings>& ratings, int32_t threshold) {
    // Rates only if the caller holds no ratings yet; reusing them keeps the aim from flipping
    // between two choices. In the own third, back passes are ruled out.
    if (!ratings) ratings = PASS_options(passer, standsInOwnThird(passer) ? std::optional(PassBack) : std::nullopt);
    const BestPasses& best = ratings->overall;
    // The fallback is not checked against the threshold, so the man returned may score below it.
    return ratings->options[best.safe].score < threshold ? best.any : best.safe;
}
