/*
 * Picks the move with which a player challenges, starts the challenge, and answers questions about
 * the one in progress. CHAL_try checks that he is free, finds a target, has CHAL_choosemove pick a
 * row of the fixed table by kind and approach, and sets the action with that row's index. The
 * reach of both moves of a row is kept in a shared array under the same index. CHAL_setupmoves
 * fills that array, so it must run before rows are compared by distance or their reach is read.
 * The choice between standing and lunging can draw random numbers, so equal situations may give
 * different rows.
 */
#include "game/match/ballplay/challenge.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ballplay/approach.h"
#include "game/match/engine/module_state.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/rules/rules.h"

namespace {

using enum ChallengeApproach;
using enum ChallengeMode;
using enum MoveId;

constexpr Flags<ChallengeTrait> traits(std::same_as<ChallengeTrait> auto... each) {
    Flags<ChallengeTrait> flags;
    flags.set(each...);
    return flags;
}
// Without BodyHit a barge starts with no body-hit sound.
constexpr auto kBarge = traits(ChallengeTrait::KnocksBallLoose);
constexpr auto kCrash = traits(ChallengeTrait::KnocksBallLoose, ChallengeTrait::BodyHit);
constexpr auto kHook = traits(ChallengeTrait::KnocksBallLoose, ChallengeTrait::BodyHit, ChallengeTrait::BallFollowsLeg);

// clang-format off
constexpr std::array<ChallengeMove, 12> kChallengeMoves = {{
    {Standing,  Alongside, PokeTackleLeft,     PokeTackleRight,     FallToKnees,       Stumble,       15, 85, 0, 2, {100,  0,  0,  0,  0,  0}, {}},
    {Standing,  Front,     BlockTackleLeft,    BlockTackleRight,    FallHeadlong,      StumbleLeft,   15, 85, 0, 2, {100,  0,  0,  0,  0,  0}, {}},
    {Standing,  Behind,    PokeTackleLeft,     PokeTackleRight,     FallToKnees,       StumbleRight,  15, 85, 0, 2, { 90,  5,  0,  0,  5,  0}, {}},
    {Standing,  Side,      PokeTackleLeft,     PokeTackleRight,     FallToKnees,       Stumble,       15, 85, 0, 2, {100,  0,  0,  0,  0,  0}, {}},
    {Lunging,   Alongside, HookSlideLeft,      HookSlideRight,      FallToKnees,       StumbleLeft,   25, 75, 0, 5, { 95,  1,  0,  1,  0,  3}, kHook},
    {Lunging,   Front,     FrontSlide,         FrontSlide,          FallTwistingLeft,  StumbleLeft,   25, 75, 0, 5, { 95,  1,  0,  1,  0,  3}, kCrash},
    {Lunging,   Behind,    SlideFromBehind,    SlideFromBehind,     FallOnBack,        StumbleRight,  25, 75, 0, 8, { 20, 30, 10, 15,  5, 20}, kHook},
    {Lunging,   Side,      SideSlideLeft,      SideSlideRight,      FallFlying,        Trip,          25, 75, 0, 5, { 95,  1,  0,  1,  0,  3}, kHook},
    {BodyCheck, Alongside, ShoulderChargeLeft, ShoulderChargeRight, FallRolling,       Stagger,       95,  5, 0, 6, { 10, 10, 30, 30, 10, 10}, kBarge},
    {BodyCheck, Front,     BodyBlock,          BodyBlock,           KnockedBackwards,  StumbleLeft,   75, 25, 0, 6, { 10, 10, 30, 30, 10, 10}, kBarge},
    {BodyCheck, Behind,    LungeAtMan,         LungeAtMan,          FallTwistingRight, StumbleRight, 100,  0, 0, 9, {  0, 10, 50, 20, 10, 10}, kCrash},
    {BodyCheck, Side,      LungeAtMan,         LungeAtMan,          FallRolling,       Stagger,       95,  5, 0, 6, { 10, 10, 30, 30, 10, 10}, kCrash},
}};
// clang-format on

constexpr int32_t kComputerChallengeRange = 288;
// When a player chooses for himself, a standing move needs the ball within 160 and a lunge needs
// it at least 64 away. From 64 to 160 both can be open, and the nearer starting point decides.
constexpr int32_t kStandingRange = 160;
constexpr int32_t kTooCloseToLunge = 64;

// Left holds the reach of moveA and right that of moveB.
struct MeasuredMoves {
    KeeperReach left;
    KeeperReach right;
};
std::array<MeasuredMoves, kChallengeMoves.size()> measured;
const MatchStateGuard measuredGuard{measured};

// The action is tested first because actionvariant is read here as a row number, and CHAL_row does
// not check its index.
bool isChallenging(const MatchPlayer& player, ChallengeMode kind) {
    return player.action == ACT_CHALLENGE && CHAL_row(player.actionvariant).kind == kind;
}

// The table has one row for each pair of the three kinds and four approaches, so kNoChallenge
// comes back only for a mode that is not a kind, such as OwnChoice.
int32_t CHAL_findrow(ChallengeMode kind, ChallengeApproach approach) {
    const auto found = std::ranges::find_if(
        kChallengeMoves, [&](const ChallengeMove& row) { return row.kind == kind && row.approach == approach; });
    return found == kChallengeMoves.end() ? kNoChallenge : static_cast<int32_t>(found - kChallengeMoves.begin());
}

ChallengeApproach CHAL_approach(const MatchPlayer& player, const MatchPlayer* opponent) {
    if (!opponent) return Front;
    // Near 0 when the opponent faces straight away from the challenger. A difference of 100 gives
    // Behind, 400 gives Front, and 200 gives Side unless the two run together.
    const int32_t offHisBack = anglebetween(playerangle(player, *opponent), opponent->mover.facing);
    // Tested before Alongside, so a chaser directly behind a man running the same way counts as
    // Behind however close he is.
    if (offHisBack <= 128) return Behind;
    if (anglebetween(player.mover.heading, opponent->mover.heading) < 28 && playerdistance(player, *opponent) < 96) {
        return Alongside;
    }
    return offHisBack > 384 ? Front : Side;
}

// A tackle from behind is a last resort for a defender, and for anyone early in the opponent's run.
bool CHAL_canstand(const MatchPlayer& player, const MatchPlayer* opponent) {
    if (distanceToBall(player) > kStandingRange) return false;
    if (CHAL_approach(player, opponent) != Behind) return true;
    // Possession of exactly two seconds still counts as early.
    const bool cautious = playsInDefence(player) || enginestate.possessionticks <= 2 * kTicksPerSecond;
    return !cautious || player.team->goalSideCount <= 2;
}

struct LungeView {
    bool throughTheMan = false;  // the opponent is in line with the ball
    bool rash = false;
    bool goalSide = false;
};

bool lungesInArea(const MatchPlayer& player, const LungeView& view) {
    const bool beforeGoal = std::abs(ball.position.x) < pitch.goalareahalfwidth;
    // In the other half a rash player lunges even through the man. In his own half rashness counts
    // for nothing, and a man in line with the ball rules the lunge out.
    if (!standsInOwnHalf(player)) return (!view.throughTheMan && beforeGoal && view.goalSide) || view.rash;
    if (view.throughTheMan) return false;
    // With the ball wide of the goal area, being nearer the middle of the pitch is enough: he at x
    // -200 and the ball at x -300 gives 200 < 300.
    return view.goalSide || (!beforeGoal && std::abs(player.pos().x) < std::abs(ball.position.x));
}

bool lungesInField(const MatchPlayer& player, const LungeView& view) {
    const MatchTeam& team = *player.team;
    const bool ownThird = PITCH_inownthird(team.side, ball.position.z);
    if (ownThird && !view.throughTheMan && std::abs(ball.position.z) > pitch.halfwidth / 2) return true;
    // A last defender who has been passed lunges even through the man.
    if (team.lastDefender == &player && !view.goalSide && ballDrawsAway(player)) return true;
    if (view.throughTheMan) return false;
    // One draw from 0 to 31 serves both thirds: 20 chances in 32 in his own, 10 in 32 in the
    // attacking one. Between them only a rash player lunges.
    const int32_t draw = matchrandom() & 31;
    return view.rash || (ownThird && draw < 20) || (PITCH_inattackingthird(team.side, ball.position.z) && draw < 10);
}

bool CHAL_canlunge(const MatchPlayer& player, const MatchPlayer* opponent) {
    constexpr int32_t kGoalSideMargin = 64;
    if (distanceToBall(player) < kTooCloseToLunge) return false;
    // With no opponent the minimum distance is the sole condition, and no random number is drawn.
    if (!opponent) return true;
    const MatchTeam& team = *player.team;
    LungeView view;
    view.throughTheMan = anglebetween(player.mover.ballAngle, playerangle(player, *opponent)) < 71;
    // Each step of markingMode is worth four skill points: skill9 of 7 with mode 1 makes him rash
    // on draws 0 to 10, 11 of 20.
    view.rash = matchrandom() % kSkillLevels < player.attributes->skill9 + 4 * team.markingMode;
    // The margin asks for a clear lead. For side 0 and a ball at z 500, a player at 400 is goal
    // side, as 464 < 500, but one at 450 is not, as 514 is beyond it.
    view.goalSide = team.side == 0 ? player.pos().z + kGoalSideMargin < ball.position.z
                                   : player.pos().z - kGoalSideMargin >= ball.position.z;
    if (team.opponents->throughPlayer) return true;
    return PITCH_inpenaltyarea(ball.position) ? lungesInArea(player, view) : lungesInField(player, view);
}

// How far he is from where the move would have to start.
int32_t CHAL_movegap(const MatchPlayer& player, int32_t row) {
    // The side is not settled until the move is aimed, so the right-hand move stands for both.
    const KeeperReach& reach = measured[row].right;
    const Vec3 contact = CHAL_ballahead(reach.contacttime);
    return vectordistance(player.pos(), KEEPER_startpoint(player, reach, contact, {}, &player.pos()));
}

// A tie goes to the standing move. With no standing row, the lunge must start less than 288 away,
// for a human too: gaps of 120 standing and 90 lunging give the lunge.
int32_t CHAL_pickcloser(const MatchPlayer& player, int32_t standingRow, int32_t lungingRow) {
    if (lungingRow == kNoChallenge) return standingRow;
    const int32_t toBeat = standingRow == kNoChallenge ? kComputerChallengeRange : CHAL_movegap(player, standingRow);
    return CHAL_movegap(player, lungingRow) < toBeat ? lungingRow : standingRow;
}

}  // namespace

void CHAL_setupmoves() {
    for (size_t row = 0; row < kChallengeMoves.size(); ++row) {
        measured[row] = {measureKeeperReach(kChallengeMoves[row].moveA),
                         measureKeeperReach(kChallengeMoves[row].moveB)};
    }
}

const ChallengeMove& CHAL_row(int32_t row) {
    return kChallengeMoves[row];
}

const KeeperReach& CHAL_move(int32_t row, bool left) {
    return left ? measured[row].left : measured[row].right;
}

int32_t CHAL_contactheight(int32_t row) {
    // Read from the left move for both sides, 8 lower but not below the ground: 30 gives 22, and 5
    // gives 0.
    return std::max(measured[row].left.contactheight - 8, 0);
}

ChallengeMode CHAL_currentkind(const MatchPlayer& player) {
    return player.action == ACT_CHALLENGE ? CHAL_row(player.actionvariant).kind : Standing;
}

bool CHAL_isstanding(const MatchPlayer& player) {
    return isChallenging(player, Standing);
}

bool CHAL_islunging(const MatchPlayer& player) {
    return isChallenging(player, Lunging);
}

bool CHAL_isbodycheck(const MatchPlayer& player) {
    return isChallenging(player, BodyCheck);
}

MatchPlayer* CHAL_target(const MatchPlayer& player, ChallengeMode mode) {
    // A body check goes for a man whether or not he has the ball. The other kinds go for the
    // holder, so they have no target while the ball is loose or with his own side.
    if (mode == BodyCheck) return SIDE_nearest(player.pos(), *player.team->opponents, kNobody);
    return PLAYER_teamhasball(player) ? nullptr : ball.holder;
}

int32_t CHAL_choosemove(const MatchPlayer& player, const MatchPlayer* opponent, ChallengeMode mode) {
    if (!player.isHuman() && distanceToBall(player) > kComputerChallengeRange) return kNoChallenge;
    // With no target the approach is judged against whoever holds the ball, even a team-mate, and
    // is Front if nobody does.
    const ChallengeApproach approach = CHAL_approach(player, opponent ? opponent : ball.holder);
    // A kind that was asked for skips the tests for standing and lunging. OwnChoice never leads to
    // a body check.
    if (mode != OwnChoice) return CHAL_findrow(mode, approach);
    const int32_t standingRow = CHAL_canstand(player, opponent) ? CHAL_findrow(Standing, approach) : kNoChallenge;
    const int32_t lungingRow = CHAL_canlunge(player, opponent) ? CHAL_findrow(Lunging, approach) : kNoChallenge;
    return CHAL_pickcloser(player, standingRow, lungingRow);
}

bool CHAL_try(MatchPlayer& player, ChallengeMode mode) {
    const bool free = player.playerflags.has(PlayerFlag::Interruptible) && player.action != ACT_CHALLENGE &&
                      !player.isInjured() && player.thinkdelay == 0;
    // A false result leaves his action as it was.
    if (ball.holder == &player || !inOpenPlay() || RULES_isrestartphase5() || !free) return false;
    const int32_t row = CHAL_choosemove(player, CHAL_target(player, mode), mode);
    if (row == kNoChallenge) return false;
    // The handler reads the row back from actionarg1 and may replace it with one that fits better
    // as he closes in.
    PLAYER_setaction(player, ACT_CHALLENGE, {.first = row});
    return true;
}

Vec3 CHAL_ballahead(int32_t ticks) {
    // The predicted path belongs to the real ball, so it serves only while the ball is loose,
    // unreserved and the held values agree with the real ones.
    const bool runsFree =
        !ball.holder && !ball.reservedby && ball.heldvelocity == ball.velocity && ball.heldposition == ball.position;
    if (Vec3 predicted; runsFree && BALL_positionaheadcapped(ticks, PathReach::Extend, predicted)) return predicted;
    // Also used when the prediction fails. It runs straight on at the held height: 131072, or 2
    // units a tick, over 10 ticks adds 20 units.
    return ball.heldposition + toWhole({ball.heldvelocity.x * ticks, 0, ball.heldvelocity.z * ticks});
}
