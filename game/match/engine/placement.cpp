/*
 * Sends a team's players to their places for a play state and gives each his action.
 * TEAM_setupplaystate drives it: old marks and walls go first, then every player gets a formation
 * target, and last the state's own set-up hands out a general action and the special roles. That
 * order matters, because the takers are searched for by the targets just given, and a role given
 * before the general action would be overwritten by it. enginestate.playstateteam decides which
 * team takes the restart and which one defends it.
 */
#include "game/match/engine/placement.h"

#include <cstdlib>

#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/strike.h"
#include "game/match/control/formations.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/vector_math.h"
#include "game/match/host.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "game/match/rules/shootout.h"

namespace {

// Half-way between the team's attacking and defending shapes.
constexpr int32_t kPlacementBlend = 64;

// A ball farther than this from the point to be covered gets no wall.
constexpr int32_t kFarthestWall = 1920;
constexpr int32_t kWallDistance = 560;
constexpr int32_t kWallSpacing = 38;
constexpr int32_t kFullWall = 4;
constexpr int32_t kFullWallRange = 192;  // outside the penalty area

// Also stores the formation cell in the player, so asking for a target changes him.
Vec3 formationTarget(MatchPlayer& player, PlayState layout) {
    Vec3 target = player.mover.target;  // which a player in a wall keeps
    player.formcell = FORM_target(layout, player, target, kBallsCell, kPlacementBlend, true);
    return target;
}

// An armed strike belongs to the action being replaced, so it is cancelled before the new one
// begins.
void giveAction(MatchPlayer& player, ActionId action, const ActionOptions& options = {}) {
    if (player.pendingstrike.flags.has(StrikeFlag::Armed)) STRIKE_cancel(player.pendingstrike);
    PLAYER_setaction(player, action, options);
}

// The searches may find nobody, so a null player is accepted and ignored.
void giveRole(MatchPlayer* player, ActionId action) {
    if (player != nullptr) giveAction(*player, action, {.runNow = true});
}

void giveRoleWithRemark(MatchPlayer* taker, ActionId action) {
    giveRole(taker, action);
    if (taker != nullptr) COMMENT_onrestartsetup(*taker);
}

bool takesRestart(const MatchTeam& team) {
    return enginestate.playstateteam == team.index;
}

bool keeperHoldsBall() {
    return ball.holder != nullptr && ball.holder->isGoalkeeper() && ball.isHeld();
}

// Must run before new targets are worked out, since a player still flagged as in the wall would
// keep his old one.
void breakUpWall(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) {
        if (!player->playerflags.has(PlayerFlag::InWall)) continue;
        player->playerflags.clear(PlayerFlag::InWall);
        ANIM_playmove(player->anim, MoveId::Stand, {}, player->mover.facing);
    }
}

// A goalkeeper with the ball in his hands spreads his team as for a goal kick, though play goes
// on. A shoot-out keeps its own layout through all its play states.
PlayState currentLayout() {
    if (inOpenPlay() && keeperHoldsBall()) return PlayState::GoalKick;
    return inShootOut() ? PlayState::ShootOutKick : enginestate.playstate;
}

// Either may be null, and both may be the same man when the goalkeeper is the only one left.
struct RestartPair {
    MatchPlayer* taker = nullptr;
    MatchPlayer* partner = nullptr;
};

// The two whom the formation sends nearest to the restart spot.
RestartPair nearestToRestart(const MatchTeam& team) {
    const Vec3& spot = ball.restartspot;
    MatchPlayer* const taker = SIDE_nearesttarget(spot, team, kGoalkeeperPlace);
    if (taker == nullptr) return {SIDE_nearesttargetall(spot, team, kNobody), SIDE_goalkeeper(team)};

    // Reserved for the length of the second search alone, so that it passes over the taker and
    // finds someone else.
    taker->playerflags.set(PlayerFlag::Reserved);
    MatchPlayer* const partner = SIDE_nearesttarget(spot, team, kGoalkeeperPlace);
    taker->playerflags.clear(PlayerFlag::Reserved);
    // With no other outfield player, this search leaves out only the taker's position, so the
    // goalkeeper can be the partner.
    return {taker, partner != nullptr ? partner : SIDE_nearesttarget(spot, team, taker->position)};
}

void setUpKickOff(MatchTeam& team) {
    // Both teams come through here, but only the one that kicks off uses the pair.
    const RestartPair pair = nearestToRestart(team);
    CTRL_rebindslots();
    TEAM_setactions(team, ACT_POSITION);
    if (!takesRestart(team)) return;
    giveRole(pair.taker, ACT_KICKOFF);
    // A team of one gets the same man twice, and the second role would replace his kick-off.
    if (team.playerCount > 1 && pair.partner != pair.taker) giveRole(pair.partner, ACT_KICKOFF_PARTNER);
}

void setUpThrowIn(MatchTeam& team) {
    MatchPlayer* const taker = nearestToRestart(team).taker;
    team.passTarget = nullptr;
    TEAM_setactions(team, ACT_PAUSE);
    if (takesRestart(team)) giveRoleWithRemark(taker, ACT_THROW_IN);
}

void setUpCorner(MatchTeam& team) {
    TEAM_setactions(team, ACT_PAUSE);
    if (!takesRestart(team)) return;
    // The product is positive at the corners where x and z share a sign: 1808, 2516 counts as same
    // signs and -1808, 2516 as opposite. Each pair of diagonal corners has its own taker.
    const bool sameSigns = ball.restartspot.x * ball.restartspot.z > 0;
    const TakerRole role = sameSigns ? TakerRole::CornerSameSigns : TakerRole::CornerOppositeSigns;
    giveRoleWithRemark(SIDE_takerforrole(team, role), ACT_SET_PIECE);
}

void setUpGoalKick(MatchTeam& team) {
    TEAM_setactions(team, ACT_PAUSE);
    if (takesRestart(team)) giveRole(SIDE_goalkeeper(team), ACT_GOAL_KICK);
}

// The defending goalkeeper gets a role as well as the kicker. In a shoot-out the kicker comes from
// the shoot-out's own order, not from the team's penalty taker.
void setUpPenalty(MatchTeam& team) {
    TEAM_setactions(team, ACT_STAND);
    if (!takesRestart(team)) {
        giveRole(SIDE_goalkeeper(team), ACT_KEEPER_PENALTY);
    } else if (enginestate.playstate == PlayState::ShootOutKick) {
        giveRole(team.players[shootout.taker[team.index]], ACT_PENALTY_KICK_2);
    } else {
        giveRole(SIDE_takerforrole(team, TakerRole::Penalty), ACT_PENALTY_KICK);
    }
}

void setUpFreeKick(MatchTeam& team) {
    // The goalkeeper is left out and keeps the action he had, unless he turns out to be the taker.
    TEAM_setactions(team, ACT_STAND, std::nullopt, kGoalkeeperPlace);
    if (!takesRestart(team)) return TEAM_buildwall(team);
    MatchPlayer* const keeper = SIDE_goalkeeper(team);
    // PITCH_inpenaltyarea is true at both ends, so the half must be tested too. A free kick in the
    // team's own area goes to the goalkeeper if there is one.
    const bool inOwnArea = PITCH_inpenaltyarea(ball.restartspot) && PITCH_inownhalf(team.side, ball.restartspot.z);
    giveRoleWithRemark(keeper != nullptr && inOwnArea ? keeper : SIDE_takerforrole(team, TakerRole::FreeKick),
                       ACT_SET_PIECE_2);
}

// Called once for each team. A state with no case here leaves every action as it was.
void giveActionsForState(MatchTeam& team) {
    switch (enginestate.playstate) {
        case PlayState::KickOff: return setUpKickOff(team);
        case PlayState::ThrowIn: return setUpThrowIn(team);
        case PlayState::Corner: return setUpCorner(team);
        case PlayState::GoalKick: return setUpGoalKick(team);
        case PlayState::Penalty:
        case PlayState::ShootOutKick: return setUpPenalty(team);
        case PlayState::FreeKick: return setUpFreeKick(team);
        case PlayState::Whistle: return TEAM_setactions(team, ACT_STAND);
        case PlayState::InPlay:
            // In open play only a goalkeeper holding the ball is given anything, and only when his
            // own team is being set up.
            if (keeperHoldsBall() && ball.holder->team == &team) giveRole(ball.holder, ACT_KEEPER_HOLD);
            return;
        case PlayState::Foul:
        case PlayState::Offence: return TEAM_setactionsunlessbusy(team, ACT_PAUSE);
        case PlayState::KickOffCeremony: return TEAM_setactions(team, ACT_SCRIPTED);
        case PlayState::Goal:
        case PlayState::BetweenKicks: return TEAM_setactions(team, ACT_SCRIPTED_WALK);
        case PlayState::PeriodOver:
        case PlayState::Drawn:
        case PlayState::Won:
        case PlayState::WonByRule:
        case PlayState::Presentation: return TEAM_setactions(team, ACT_SCRIPTED_2);
        case PlayState::NearMiss: return TEAM_setactions(team, ACT_PAUSE);
        case PlayState::OtherSetPiece:
        case PlayState::Assembly: return;
    }
}

// Man n of the wall stands at start plus n steps, counting from 0.
struct WallLine {
    Vec3 start;
    Vec3 step;
    int32_t size = 0;
};

// From a wide position the wall covers the near post and extends inwards.
std::optional<WallLine> planWall(const MatchTeam& team) {
    const Vec3 spot = onGround(ball.restartspot);
    // A sixth of the half width, 304 on an ordinary pitch. Within it the middle of the goal is
    // covered, beyond it the post on the ball's side.
    const int32_t central = pitch.halfwidth / 6;
    Vec3 covered = pitch.goalcentre[team.side];
    if (std::abs(spot.x) > central) covered.x = spot.x > 0 ? pitch.goalhalfwidth : -pitch.goalhalfwidth;
    const PlanarVector shot = vectorbearing(spot, covered);
    if (shot.length > kFarthestWall) return std::nullopt;

    // On an ordinary pitch a ball at x 600, z -1700 is within 1056 of the middle and beyond 1488,
    // so four men stand. At x 0, z -1300 there are three.
    const bool dangerous =
        std::abs(spot.x) <= pitch.penaltyhalfwidth && std::abs(spot.z) >= pitch.penaltyline - kFullWallRange;
    // The wall begins 560 from the ball on the line to the covered point, and the step is at a
    // right angle to that line, so the men stand side by side across it.
    WallLine wall{.start = pointatangle(spot, kWallDistance, shot.angle),
                  .step = offsetatangle(kWallSpacing, shot.angle - kQuarterTurn),
                  .size = dangerous ? kFullWall : kFullWall - 1};
    if (team.side == 0 ? spot.x > central : spot.x < central) {
        wall.step = -wall.step;
    } else if (std::abs(spot.x) < central) {
        wall.start = wall.start - wall.step;  // so that the second man is on the line of the shot
    }
    return wall;
}

}  // namespace

// Puts the player on the spot at once and wipes what he was doing: timers, marking, calls, tricks
// and any strike. TEAM_placeforstate, by contrast, only gives him somewhere to go.
void PLAYER_place(MatchPlayer& player, Vec3 point) {
    LOCO_placefacing(player.mover, &point, &ball.position);
    player.steptimer = 0;
    player.thinkdelay = 0;
    player.moveseqcount = 0;
    player.markTarget = player.markedBy = player.zoneTarget = nullptr;
    player.markTimer = 0;
    player.pendingcall = false;
    player.pendingcallvalue = {};
    player.trickword = kNoTrick;
    player.playerflags.set(PlayerFlag::LookEnabled, PlayerFlag::SpeedEnabled, PlayerFlag::FreeRetarget);
    player.playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved, PlayerFlag::InWall, PlayerFlag::Spare,
                             PlayerFlag::Positioning, PlayerFlag::Covering, PlayerFlag::CoverSwap, PlayerFlag::Jogging,
                             PlayerFlag::InTactic, PlayerFlag::KeptTarget);
    // Forced, since a new record is in this action already but has no handler yet.
    PLAYER_setaction(player, ACT_STAND, {.force = true});
    ANIM_reset(player.anim, AnimReset::KeepChannel);
    STRIKE_reset(player);
}

// The target is worked out before the flags are cleared, so a player still in a wall is placed at
// the target he already had.
void PLAYER_place(MatchPlayer& player, PlayState layout) {
    PLAYER_place(player, formationTarget(player, layout));
}

void TEAM_setupplaystate(MatchTeam& team) {
    TEAMAI_clearmarks(team);
    breakUpWall(team);
    enginestate.kickDecision = KickDecision::None;
    // In open play the caller is kept, as play has not stopped for him.
    if (!inOpenPlay()) team.caller = nullptr;

    TEAM_placeforstate(team, currentLayout());
    // While players are being placed everyone first stands. The state's own actions then go on
    // top.
    if (enginestate.flags.has(EngineFlag::PlacingPlayers)) TEAM_setactions(team, ACT_STAND);
    giveActionsForState(team);
}

void TEAM_placeforstate(MatchTeam& team, PlayState layout) {
    for (MatchPlayer* player : team.onPitch()) {
        PLAYER_moveto(*player, formationTarget(*player, layout));
        // Comes after the move, since it works on the target just given.
        PLAYER_keepdistance(*player);
    }
}

// Old wall flags are dropped even if no new wall is called for. Each place in turn goes to the
// outfield player whose target is nearest to it, and if the players run out the wall is simply
// shorter.
void TEAM_buildwall(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) player->playerflags.clear(PlayerFlag::InWall);
    const auto wall = planWall(team);
    if (!wall) return;

    Vec3 place = wall->start;
    for (int32_t placed = 0; placed < wall->size; ++placed, place = place + wall->step) {
        MatchPlayer* const player = SIDE_nearesttarget(place, team, kGoalkeeperPlace);
        if (player == nullptr) break;
        COMMENT_markwall(player);
        giveAction(*player, ACT_WALL);
        // Without the reservation the same man could be chosen again, as his new target is only 38
        // from the next place.
        player->playerflags.set(PlayerFlag::Reserved, PlayerFlag::InWall);
        PLAYER_moveto(*player, place);
    }
    // The reservations were needed only for the search. InWall stays, so that breakUpWall can find
    // these men later. Reservations of players outside the wall are left alone.
    for (MatchPlayer* player : team.onPitch()) {
        if (player->playerflags.has(PlayerFlag::InWall)) player->playerflags.clear(PlayerFlag::Reserved);
    }
}

// skipAction spares players already in that action. An empty one equals no action, so it spares
// nobody. skip is a place in the team, not an index into those on the pitch.
void TEAM_setactions(MatchTeam& team, ActionId action, std::optional<ActionId> skipAction, int32_t skip) {
    for (MatchPlayer* player : team.onPitch()) {
        if (player->action != skipAction && player->position != skip) giveAction(*player, action);
    }
}

// For a stoppage in the middle of a challenge: a player who is on the ground or committed to a
// tackle finishes what he is doing instead of freezing.
void TEAM_setactionsunlessbusy(MatchTeam& team, ActionId action, int32_t skip) {
    for (MatchPlayer* player : team.onPitch()) {
        const bool committed = CHAL_islunging(*player) || CHAL_isbodycheck(*player) || CHAL_isstanding(*player);
        if (player->position != skip && !isGroundedAction(player->action) && !committed) giveAction(*player, action);
    }
}

void TEAM_playmoves(MatchTeam& team, MoveId outfieldMove, MoveId keeperMove) {
    for (MatchPlayer* player : team.onPitch()) {
        MoveId move = player->isGoalkeeper() ? keeperMove : outfieldMove;
        // A player who is down has to get up before he can join in, so his move is replaced unless
        // it is itself one made lying hurt. The flag is read here and cleared just after, for
        // everyone.
        if (player->playerflags.has(PlayerFlag::Down) && move != MoveId::HurtOnSide) move = MoveId::GetUpSlowly;
        player->playerflags.clear(PlayerFlag::Down);
        ANIM_playmove(player->anim, move, {}, player->mover.facing);
    }
}
