/*
 * Decides, step by step, what a team and its players are after. TEAM_update runs the timers, picks
 * the key players and the shape on the team's turns, and then lets each man choose an action;
 * TEAM_playersstep carries the actions out afterwards. TEAM_openspace, called before both in a
 * step, sets where the men of the side in possession should run. The results are kept in the team
 * and its players, so later stages and later steps build on earlier ones.
 */
#include "game/match/engine/team_update.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ai/free_space.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ai/tactics.h"
#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"

namespace {

// A nearer team-mate takes over the chase only from farther away than this, or the two would keep swapping.
constexpr int32_t kChaserHandOver = 128;
constexpr int32_t kWidestSpaceSearch = 960;
// Of his distance from the man on the ball, in eighths: how far round him a player looks for space.
constexpr int32_t kSpaceSearchEighths = 3;
constexpr int32_t kLongKeeperHold = kTicksPerSecond;

void countDown(int32_t& timer) {
    timer = std::max(timer - matchclock.stepticks, 0);
}

void countDownCalls(MatchTeam& team) {
    if (team.runner != nullptr) {
        countDown(team.calltimer);
        // The runner lasts only as long as the call; at 0 he is forgotten.
        if (team.calltimer == 0) team.runner = nullptr;
    }
    countDown(team.tacticbanner);
}

// Early in a high flight the players make for where the ball can be headed, and otherwise for where it is going.
const Vec3& pointOfPlay() {
    // The heading point holds for the first half of the way to the drop: with a drop at step 40 it
    // serves up to step 19, and from step 20 the ball's target takes over.
    const bool dropsLater = ball.highdropstep > 0 && ball.highdropstep / 2 > ball.nowstep;
    return ball.peakHeight() > kHighDropHeight && dropsLater ? ball.highdropposition : ball.target;
}

MatchPlayer* orElse(MatchPlayer* player, MatchPlayer* otherwise) {
    return player != nullptr ? player : otherwise;
}

void chooseChaser(MatchTeam& team, const Vec3& point) {
    // The fallback may be the goalkeeper, who is left out of the search itself. It reads
    // nearestNotBusy, so that must be refreshed first.
    MatchPlayer* const best = orElse(SIDE_nearestnotbusy(point, team, kGoalkeeperPlace), team.nearestNotBusy);
    if (best == nullptr || best == team.chaser) return;
    // With a chaser in place, a better man 128 units from him or nearer changes nothing; at 129 he
    // takes over.
    if (team.chaser == nullptr || playerdistance(*best, *team.chaser) > kChaserHandOver) team.chaser = best;
}

void refreshKeyPlayers(MatchTeam& team) {
    const Vec3& point = pointOfPlay();
    team.lastDefender = SIDE_nearestz(pitch.goalline[team.side], team, kGoalkeeperPlace);
    team.mostAdvanced = SIDE_nearestz(pitch.goalline[1 - team.side], team, kGoalkeeperPlace);
    team.nearestToPlay = SIDE_nearest(point, team, kGoalkeeperPlace);
    team.nearestNotBusy = SIDE_nearestnotbusy(point, team, kNobody);
    // This wider search also admits men the first one rules out, such as the last restart's
    // kicker.
    if (team.nearestNotBusy == nullptr) team.nearestNotBusy = SIDE_nearest(point, team, kNobody);
    chooseChaser(team, point);
    // Falls back first on the man nearest to play, then on whoever held the role before, so it is
    // not emptied by a search that finds nobody.
    team.goalSidePlayer =
        orElse(orElse(SIDE_goalside(team, kGoalkeeperPlace), team.nearestToPlay), team.goalSidePlayer);
    // Comes last because TEAM_keyplayer reads the chaser and the goal-side player chosen above.
    team.keyPlayer = TEAM_keyplayer(team);
}

void takeUpShape(MatchTeam& team) {
    const bool attacking = TEAMAI_possession(team);
    // inPossession still gives the old answer here, so a difference means the ball has changed
    // sides. Outside open play the marks are cleared on every turn.
    if (attacking != team.inPossession() || !inOpenPlay()) {
        TEAMAI_clearmarks(team);
        team.teamflags.assign(TeamFlag::InPossession, attacking);
    }
    if (attacking) {
        TEAMAI_attackshape(team);
    } else if (inOpenPlay()) {
        TEAMAI_manmarking(team);
    }
    TEAMAI_cover(team);
    TEAMAI_countgoalside(team);
    TEAMAI_lines(team);
}

void letPlayerThink(MatchPlayer& player) {
    player.steptimer += matchclock.stepticks;
    player.moveseqcount += matchclock.stepticks;
    countDown(player.thinkdelay);
    // The timers above run even for a man who cannot be interrupted, so his delay may be over by
    // the time he can.
    if (!player.playerflags.has(PlayerFlag::Interruptible) || player.thinkdelay != 0) return;
    if (!player.isGoalkeeper()) {
        PLAYER_chooseaction(player);
    } else if (ball.holder == &player) {
        // Replaces the choice made in refreshKeyPlayers, which is not repeated on steps without a
        // turn.
        player.team->keyPlayer = &player;
    }
}

Vec3 findSpace(const MatchPlayer& player, const MatchPlayer& onBall, bool looksAround) {
    // At 800 units from the man on the ball the range is 300; from 2560 upwards it stays at 960.
    const int32_t range = std::min(kSpaceSearchEighths * playerdistance(player, onBall) / 8, kWidestSpaceSearch);
    // Sides as the team sees the pitch when it attacks: for the team attacking -z, its own -x lies towards +x.
    const MatchPlayer* onOwnMinusX = nullptr;
    const MatchPlayer* onOwnPlusX = nullptr;
    if (looksAround) {
        const Vec3& at = player.pos();
        // The boxes reach from him back to his own goal line. Their edges are excluded, so an
        // opponent level with him in x falls in neither.
        const auto [zmin, zmax] = std::minmax(at.z, pitch.goalline[player.team->side]);
        const PitchBox towardsMinusX = {-pitch.halfwidth, at.x, zmin, zmax};
        const PitchBox towardsPlusX = {at.x, pitch.halfwidth, zmin, zmax};
        const bool attacksPlusZ = player.team->forward() > 0;
        onOwnMinusX = SIDE_opponentinbox(player, attacksPlusZ ? towardsMinusX : towardsPlusX, range, kGoalkeeperPlace);
        onOwnPlusX = SIDE_opponentinbox(player, attacksPlusZ ? towardsPlusX : towardsMinusX, range, kGoalkeeperPlace);
    }
    // Without looking around both opponents are null, and the free point is sought with the range
    // alone.
    return SPACE_freepoint(player, onOwnMinusX, onOwnPlusX, range / 2);
}

}  // namespace

void TEAM_update(MatchTeam& team) {
    if (team.playerCount == 0) return;
    countDownCalls(team);
    // Choosing roles and shape waits for the team's turn, but the timers and the players' thinking
    // run on every call.
    if (team.hasTurn()) {
        refreshKeyPlayers(team);
        takeUpShape(team);
    }
    if (team.tacticMode != TacticMode::None) TACTIC_step(team);
    for (MatchPlayer* player : team.onPitch()) letPlayerThink(*player);
}

void TEAM_playersstep(MatchTeam& team) {
    // By number, because a player's action can change the line-up.
    for (int32_t number = 0; number < team.playerCount; ++number) {
        MatchPlayer& player = *team.players[number];
        player.isGoalkeeper() ? KEEPER_tick(player) : PLAYER_tick(player);
    }
}

void TEAM_scriptedstep(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) {
        enginestate.currentPlayer = player;
        ANIM_updatescripted(player->anim, player->mover);
    }
}

MatchPlayer* TEAM_keyplayer(const MatchTeam& team) {
    // A loose ball goes to the chaser, and a ball held by the opponents to the goal-side man.
    if (ball.holder == nullptr) return team.chaser;
    return ball.holder->team == &team ? ball.holder : team.goalSidePlayer;
}

void TEAM_openspace(MatchTeam& team) {
    if (!team.hasTurn() || !team.inPossession()) return;
    const MatchPlayer* const onBall =
        ball.holder != nullptr && ball.holder->team == &team ? ball.holder : team.passTarget;
    // With neither a holder nor a pass target, the men keep their previous targets.
    if (onBall == nullptr) return;

    // Flipped only on the team's own turns: flipped on every call, it would keep one phase against the alternating
    // turns, and one team would always look round for space while the other never did.
    team.openSpaceToggle = !team.openSpaceToggle;
    const bool playingOutOfDefence = inOpenPlay() && PITCH_inownthird(team.side, ball.position.z);
    for (MatchPlayer* player : team.onPitch()) {
        const bool staysPut = playingOutOfDefence && PITCH_inownthird(team.side, player->pos().z);
        // Only men with odd numbers look round, and only on every second pass, which spreads the
        // opponent searches over time.
        const bool looksAround = team.openSpaceToggle && player->number % 2 == 1;
        player->movetarget = staysPut ? player->pos() : findSpace(*player, *onBall, looksAround);
    }
}

void TEAM_buildrunslots(MatchTeam& team) {
    constexpr int kRowLength = 5;
    constexpr std::array<int32_t, kRowLength> kLanes = {-2, 2, 0, -1, 1};
    constexpr int32_t kAreaMargin = 144;
    // The outer lanes lie two widths out, midway between the edges of the two areas. Half-widths
    // of 200 and 440 give 160, hence lanes at 320, 160 and 0.
    const int32_t laneWidth = (pitch.goalareahalfwidth + pitch.penaltyhalfwidth) / 4;
    // Must come out above zero, since it divides the random draw below.
    const int32_t rowDepth = (pitch.penaltyareadepth - pitch.goalareadepth - kAreaMargin) / 2;
    const int32_t rowStep = team.forward() * rowDepth;
    const int32_t goalArea = team.forward() * pitch.goalarealine;
    // Each call takes one draw from the match generator, ten in all and in slot order. Adding or
    // reordering calls shifts every later draw of the simulation.
    const auto scatteredAround = [&](int32_t z) { return z - rowStep / 2 + matchrandom() % rowDepth; };

    auto& slots = team.runSlots;
    for (int lane = 0; lane < kRowLength; ++lane) {
        slots[lane] = {kLanes[lane] * laneWidth, 0, scatteredAround(goalArea - rowStep)};
    }
    for (int lane = 0; lane < kRowLength; ++lane) {
        // The second row repeats the first row's lanes, but its depth is measured from slot 0
        // after scattering, so the whole row moves with that one draw.
        slots[kRowLength + lane] = {slots[lane].x, 0, scatteredAround(slots[0].z + rowStep)};
    }
    slots.back() = {0, 0, goalArea - 2 * rowStep};
}

void TEAM_keepermark(MatchPlayer& player, bool taking) {
    MatchTeam& team = *player.team;
    if (taking) {
        team.opponents->keepermark = false;
        if (!player.isGoalkeeper()) {
            // An outfield player taking the ball sets his team's mark. A goalkeeper clears it only
            // if the ball has had no holder before, and otherwise leaves it alone.
            team.keepermark = true;
        } else if (ball.lastholder == nullptr) {
            team.keepermark = false;
        }
    } else if (ball.kickkind == StrikeKind::Header) {
        team.keepermark = team.opponents->keepermark = false;
    } else if (player.isGoalkeeper() && player.steptimer > kLongKeeperHold) {
        team.keepermark = true;
    }
}
