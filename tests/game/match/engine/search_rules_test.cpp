// The searches over a team (octagonal distances, who is passed over), the key player, the timers of the team update,
// placing a player, giving a team an action, and the attacking run slots, against cases worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/random.h"
#include "game/match/engine/searches.h"
#include "game/match/engine/team_update.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Fixture for open play with team 0's goalkeeper and three outfield players near the centre spot
// and everybody else far off. By octagonal distance from the centre the order is keeper 10,
// straight 101, diagonal 105, wide 200. Tests that need another order move the men themselves.
class Searches : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        // Everybody far from the centre spot, then three players and the goalkeeper near it. From the centre spot the
        // octagonal distance of (70, 70) is 140 − 35 = 105, though it is the nearer in a straight line (99), and
        // that of (0, 101) is 101.
        for (MatchTeam& team : matchteams) {
            // Some of the searches pass over a caller, a man who is down or reserved, or one under
            // human control, so whatever could exclude a player by accident is cleared here.
            team.caller = nullptr;
            for (MatchPlayer* each : team.onPitch()) {
                each->mover.pos = Vec3{1500, 0, -2500 + 100 * each->number};
                each->playerflags.clear(PlayerFlag::Down);
                each->playerflags.clear(PlayerFlag::Reserved);
                each->controlSlot = nullptr;
            }
        }
        keeper().mover.pos = Vec3{0, 0, 10};
        diagonal().mover.pos = Vec3{70, 0, 70};
        straight().mover.pos = Vec3{0, 500, 101};  // in the air: height does not count
        wide().mover.pos = Vec3{200, 0, 0};
    }

    static MatchPlayer& keeper() { return player(0, 0); }
    static MatchPlayer& diagonal() { return player(0, 3); }
    static MatchPlayer& straight() { return player(0, 5); }
    static MatchPlayer& wide() { return player(0, 7); }

    ControlSlot slot_;
};

TEST_F(Searches, TheGoalkeeperAndThePlayersOfASquadEntryAreFound) {
    const MatchTeam& team = matchteams[0];
    EXPECT_EQ(SIDE_goalkeeper(team), &keeper());
    const int32_t entry = diagonal().attributes->squadindex;
    EXPECT_EQ(SIDE_findplayer(team, entry), &diagonal());
    EXPECT_EQ(SIDE_findplayer(team, 15), nullptr);  // a substitute of the plain squad
}

// The three candidates are different men, so the answer shows which rule chose him: a holder of
// the own side comes first, a rival holder calls for the goal-side player, and a loose ball for
// the chaser.
TEST_F(Searches, TheKeyPlayerIsTheHolderOrElseWhoeverTheBallCallsFor) {
    MatchTeam& team = matchteams[0];
    team.goalSidePlayer = &diagonal();
    team.chaser = &wide();
    ball.holder = &straight();
    EXPECT_EQ(TEAM_keyplayer(team), &straight());
    ball.holder = &player(1, 4);
    EXPECT_EQ(TEAM_keyplayer(team), &diagonal());
    ball.holder = nullptr;
    EXPECT_EQ(TEAM_keyplayer(team), &wide());
}

// Call, banner and think delay count down by stepticks and stop at 0, while steptimer and
// moveseqcount count up by it. The runner lasts as long as his call: with 3 ticks a step, a call
// of 5 leaves 2 and keeps him, and a call of 3 or 2 reaches 0 and drops him.
TEST_F(Searches, TheTeamUpdateCountsDownItsTimers) {
    MatchTeam& team = matchteams[0];
    matchclock.stepticks = 3;
    for (MatchPlayer* each : team.onPitch()) each->playerflags.clear(PlayerFlag::Interruptible);
    constexpr struct {
        const char* name;
        int32_t calltimer, banner, thinkdelay;
        int32_t calltimerAfter, bannerAfter, thinkdelayAfter;
        bool runnerKept;
    } kCases[] = {
        {"more than the step", 5, 5, 5, 2, 2, 2, true},
        {"exactly the step", 3, 3, 3, 0, 0, 0, false},
        {"less than the step", 2, 2, 2, 0, 0, 0, false},
        {"a short banner stops at nothing, the call runs on", 10, 2, 5, 7, 0, 2, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, since a call that ran out in the row before has cleared the
        // runner, and without a runner the call timer does not move.
        team.runner = &wide();
        team.calltimer = c.calltimer;
        team.tacticbanner = c.banner;
        MatchPlayer& p = diagonal();
        p.thinkdelay = c.thinkdelay;
        p.steptimer = 10;
        // The counter wraps at 16 bits: 0xFFFF + 3 is 0x10002, of which 2 is left.
        p.moveseqcount = 0xFFFF;
        TEAM_update(team);
        EXPECT_EQ(team.calltimer, c.calltimerAfter);
        EXPECT_EQ(team.tacticbanner, c.bannerAfter);
        EXPECT_EQ(team.runner != nullptr, c.runnerKept);
        EXPECT_EQ(p.thinkdelay, c.thinkdelayAfter);
        EXPECT_EQ(p.steptimer, 13);
        EXPECT_EQ(p.moveseqcount, 2);  // wraps
    }
}

// The best-facing player: the ball distance times the weight of his angle off the line from his own goal to the ball,
// by sixteenths. Each row weighs a man on that line against one turned off it, a few units nearer the balance.
TEST_F(Searches, TheBestFacingWeighsTheBallDistanceByTheAngleTable) {
    // The smaller product wins. At the half turn 10000 x 27500 = 275000000 lies just under 7500 x
    // 36667 = 275002500, so the turned man wins there too. Angles 240 and 255 both fall in
    // sixteenth 15 and 256 in sixteenth 16, which is why the step from 255 to 256 changes the
    // weight.
    constexpr struct {
        const char* name;
        int32_t angle;         // of the one turned off the line
        int32_t lengthOnLine;  // ball distance of the one on it, weight 7500
        bool offLineWins;
    } kCases[] = {
        // 10000 x 13415 = 134150000 against 7500 x 17887 = 134152500
        {"240 off: weight 13415, just the better", 240, 17887, true},
        // 7500 x 17886 = 134145000
        {"255 off: weight 13415, just the worse", 255, 17886, false},
        // 10000 x 14361 = 143610000 against 7500 x 19149 = 143617500
        {"256 off: weight 14361, just the better", 256, 19149, true},
        {"512 off: weight 27500", 512, 36667, true},
        // 10000 x 13415 against 7500 x 17887, as on the other side
        {"240 off the other way: the same weight", -240, 17887, true},
    };
    MatchTeam& team = matchteams[0];
    const int32_t line = vectordirection(pitch.goalcentre[team.side], ball.position);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Everybody else is put out of the running at a half turn, weight 27500, and 100000 away.
        // Their product is 2750000000, above the largest signed 32-bit value, 2147483647; wrapped
        // into such a type it would be negative and beat both men under test.
        for (MatchPlayer* each : team.onPitch()) {
            each->mover.toBall.length = 100000;
            each->mover.ballAngle = line + 512;
        }
        MatchPlayer& offLine = diagonal();
        MatchPlayer& onLine = straight();
        offLine.mover.toBall.length = 10000;
        offLine.mover.ballAngle = line + c.angle;
        onLine.mover.toBall.length = c.lengthOnLine;
        onLine.mover.ballAngle = line;
        EXPECT_EQ(SIDE_bestfacing(team, kNobody), c.offLineWins ? &offLine : &onLine);
    }
}

TEST_F(Searches, APlacedPlayerStandsStillWithAFreshMind) {
    struct Row {
        const char* name;
        uint32_t before, after;
        ActionId action;
    };
    // Set: look (4), speed (5) and free retarget (19). Cleared: 0..3, positioning (7), covering (13), cover swap
    // (14), jogging (18), tactic (21) and kept target (22): the mask 0x64608F. Standing is then given as an action,
    // which clears bits 8 and 10 and sets bit 9, for standing may be interrupted; a locked player (bit 6) takes no
    // new action, so he keeps his action and those three bits.
    const Row rows[] = {
        {"from no flags", 0, 0x00080230, ACT_STAND},
        {"the spare bit 3 is among those cleared", 0x00000008, 0x00080230, ACT_STAND},
        {"the restart waits end with the new action", 0x00000500, 0x00080230, ACT_STAND},
        {"a locked player keeps his action", 0x00000040, 0x00080070, ACT_POSITION},
        {"from every flag, locked too", 0xFFFFFFFF, 0xFF9B9F70, ACT_POSITION},
    };
    MatchPlayer& placed = *matchteams[1].players[7];
    for (const Row& row : rows) {
        // Each row spoils the man's state again, since the placement in the row before reset it.
        // ACT_POSITION is there to be told apart from ACT_STAND: it survives only where the locked
        // flag refuses the new action.
        placed.action = ACT_POSITION;
        placed.playerflags.bits = row.before;
        placed.steptimer = 40;
        placed.thinkdelay = 12;
        placed.markTimer = 9;
        placed.moveseqcount = 7;
        placed.markTarget = matchteams[0].players[5];
        placed.pendingcall = true;
        placed.pendingcallvalue = {CallKind::RivalOnBall, 5, 3};
        PLAYER_place(placed, Vec3{300, 0, -400});
        SCOPED_TRACE(row.name);
        // For the last row, 0xFFFFFFFF without the mask 0x64608F is 0xFF9B9F70. The bits to be set
        // are in it already, and as the lock keeps the new action out, bits 8 to 10 stay set too.
        EXPECT_EQ(placed.playerflags.bits, row.after) << std::hex << placed.playerflags.bits;
        EXPECT_EQ(placed.pos(), (Vec3{300, 0, -400}));
        EXPECT_EQ(placed.action, row.action);
        EXPECT_EQ(placed.steptimer, 0);
        EXPECT_EQ(placed.thinkdelay, 0);
        EXPECT_EQ(placed.markTimer, 0);
        EXPECT_EQ(placed.moveseqcount, 0);
        EXPECT_EQ(placed.markTarget, nullptr);
        EXPECT_FALSE(placed.pendingcall);
        EXPECT_EQ(placed.pendingcallvalue.kind, CallKind::None);
        EXPECT_EQ(placed.mover.speed(), 0);
    }
}

TEST_F(Searches, ATeamActionSparesThoseWithTheSkippedActionOrPlace) {
    MatchTeam& team = matchteams[0];
    // Everybody starts from ACT_STAND, so a man who still stands after the second call was spared
    // by it. The two outfield men are spared for different reasons, one for the action he has and
    // one for his place.
    TEAM_setactions(team, ACT_STAND);
    diagonal().action = ACT_WALL;
    TEAM_setactions(team, ACT_POSITION, ACT_WALL, straight().homePosition);
    for (MatchPlayer* each : team.onPitch()) {
        SCOPED_TRACE(each->number);
        if (each == &diagonal()) {
            EXPECT_EQ(each->action, ACT_WALL);
        } else if (each == &straight()) {
            EXPECT_EQ(each->action, ACT_STAND);
        } else if (each->isGoalkeeper()) {
            EXPECT_EQ(each->action, ACT_KEEPER_READY);  // the action layer's goalkeeper form of this action
        } else {
            EXPECT_EQ(each->action, ACT_POSITION);
        }
    }
}

// h = (480 + 1056) / 2 / 2 = 384, e = (864 − 288 − 144) / 2 = 216, d = half length − 288; each slot of the two rows
// takes one draw, modulo 216.
TEST_F(Searches, RunSlotsAreDrawnInTwoRowsBeforeTheGoal) {
    // Both ends are tried because the geometry changes sign and the draws do not: they are added
    // toward +z for either side. With a half length of 2832, d is 2544 for side 0, and slot 0 lies
    // at 2544 - 216 - 108 = 2220 plus its draw; for side 1 it lies at -2220 plus its draw.
    for (int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        MatchTeam& team = matchteams[0];
        team.side = side;
        const int32_t sign = side == 0 ? 1 : -1;
        const int32_t e = 216 * sign;
        const int32_t d = (pitch.halflength - 288) * sign;
        const int32_t halfE = side == 0 ? 108 : -108;  // an arithmetic shift of ±216
        seedmatchrandom(71);
        int32_t draws[10];
        for (int32_t& draw : draws) draw = matchrandom() % 216;
        // The ten draws are taken ahead and the generator is then seeded again, so the slots are
        // built from the same numbers. The eleventh is kept to show below that building takes
        // exactly ten: one more or one fewer would shift the match's sequence for everything drawn
        // later.
        const uint16_t next = matchrandom();
        seedmatchrandom(71);
        TEAM_buildrunslots(team);
        constexpr int32_t kX[5] = {-768, 768, 0, -384, 384};
        // The second row is laid off from slot 0 with its draw included, not from d, so draws[0]
        // moves slot 0 and all of the second row. For side 0 that row lies at firstZ + 216 - 108 =
        // firstZ + 108, plus each slot's own draw.
        const int32_t firstZ = d - e - halfE + draws[0];
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(team.runSlots[i], (Vec3{kX[i], 0, d - e - halfE + draws[i]}));
            EXPECT_EQ(team.runSlots[5 + i], (Vec3{kX[i], 0, firstZ + e - halfE + draws[5 + i]}));
        }
        EXPECT_EQ(team.runSlots[10], (Vec3{0, 0, d - 2 * e}));
        EXPECT_EQ(matchrandom(), next);
    }
}

int countActions(const MatchTeam& team, ActionId action) {
    int count = 0;
    for (const MatchPlayer* each : team.onPitch()) {
        if (each->action == action) {
            ++count;
        }
    }
    return count;
}

MatchPlayer* withAction(const MatchTeam& team, ActionId action) {
    for (MatchPlayer* each : team.onPitch()) {
        if (each->action == action) {
            return each;
        }
    }
    return nullptr;
}

// On the large pitch, team 1 defending +z (goal line 2832, penalty line 1968). The plain sheet names squad entry
// 10 − role as each taker: the corner of the same signs 9, the free kick 8, the penalty 7.
struct RestartCase {
    const char* name;
    PlayState state;
    int32_t team;
    Vec3 spot;
    ActionId takerAction;
    int32_t takerEntry;  // -1: any
    ActionId otherAction;
    int otherCount;  // players of the other team with otherAction
};
// Where 0 men are expected, otherAction is either the taker's own action, to show that only one
// side sends a taker, or ACT_WALL, to show that no wall is built. From the goal line at 2832, a
// ball at z 912 is 1920 away and still gets a wall, and one at 911 does not. At z 1800 it is 168
// short of the penalty line, and the wall grows to 4.
const RestartCase kRestartCases[] = {
    {"a throw-in", PlayState::ThrowIn, 1, {2040, 0, 100}, ACT_THROW_IN, -1, ACT_THROW_IN, 0},
    {"a corner with x and z of one sign", PlayState::Corner, 0, {2024, 0, 2804}, ACT_SET_PIECE, 9, ACT_SET_PIECE, 0},
    {"a corner with x and z of opposite signs",
     PlayState::Corner,
     0,
     {-2024, 0, 2804},
     ACT_SET_PIECE,
     10,
     ACT_SET_PIECE,
     0},
    {"a goal kick goes to the goalkeeper", PlayState::GoalKick, 1, {464, 0, 2576}, ACT_GOAL_KICK, 0, ACT_GOAL_KICK, 0},
    {"a penalty, and the other goalkeeper faces it",
     PlayState::Penalty,
     0,
     {0, 0, 2256},
     ACT_PENALTY_KICK,
     7,
     ACT_KEEPER_PENALTY,
     1},
    {"a free kick far out has no wall", PlayState::FreeKick, 0, {0, 0, 100}, ACT_SET_PIECE_2, 8, ACT_WALL, 0},
    {"a free kick 1921 from the goal has no wall",
     PlayState::FreeKick,
     0,
     {0, 0, 911},
     ACT_SET_PIECE_2,
     8,
     ACT_WALL,
     0},
    {"a free kick 1920 from the goal has a wall of 3",
     PlayState::FreeKick,
     0,
     {0, 0, 912},
     ACT_SET_PIECE_2,
     8,
     ACT_WALL,
     3},
    {"a free kick at the edge of the area has a wall of 4",
     PlayState::FreeKick,
     0,
     {0, 0, 1800},
     ACT_SET_PIECE_2,
     8,
     ACT_WALL,
     4},
    {"a wide free kick has a wall of 3", PlayState::FreeKick, 0, {1200, 0, 2000}, ACT_SET_PIECE_2, 8, ACT_WALL, 3},
};

TEST_F(Searches, ANewPlayStateSendsTheTakerToTheBall) {
    for (const RestartCase& c : kRestartCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        ASSERT_EQ(matchteams[1].side, 1);
        ball.restartspot = c.spot;
        // The restart machine names the restart kind before it lays out the play state; the takers, run at once, give
        // up a restart whose kind is not the play state.
        enginestate.restartstate = c.state;
        ENG_setplaystate(c.state, c.team);
        const MatchTeam& team = matchteams[c.team];
        const MatchTeam& other = matchteams[1 - c.team];
        EXPECT_EQ(countActions(team, c.takerAction), 1);
        // A failed count above does not stop the test, so the taker may be null here and each use
        // of him is guarded.
        const MatchPlayer* taker = withAction(team, c.takerAction);
        if (taker != nullptr && c.takerEntry == 0) {
            EXPECT_TRUE(taker->isGoalkeeper());
        } else if (taker != nullptr && c.takerEntry > 0) {
            EXPECT_EQ(taker->attributes->squadindex, c.takerEntry);
        }
        EXPECT_EQ(countActions(other, c.otherAction), c.otherCount);
    }
}

// Eleven men split into one taker, one partner, the goalkeeper and 8 in ACT_POSITION. A lone man
// is still made the taker, without a partner.
TEST_F(Searches, AKickOffHasATakerAndAPartnerUnlessTheTeamIsOnePlayer) {
    startOpenPlay();
    ball.restartspot = Vec3{};
    ENG_setplaystate(PlayState::KickOff, 1);
    EXPECT_EQ(countActions(matchteams[1], ACT_KICKOFF), 1);
    EXPECT_EQ(countActions(matchteams[1], ACT_KICKOFF_PARTNER), 1);
    EXPECT_EQ(countActions(matchteams[0], ACT_KICKOFF), 0);
    EXPECT_EQ(countActions(matchteams[0], ACT_KICKOFF_PARTNER), 0);
    EXPECT_EQ(countActions(matchteams[1], ACT_POSITION), 8);  // the rest, but the goalkeeper

    // Set before startOpenPlay, because the line-up is made up there; the assertion on playerCount
    // below makes sure that the new size took effect.
    matchsettings.sides[1].onpitch = 1;
    startOpenPlay();
    ball.restartspot = Vec3{};
    ENG_setplaystate(PlayState::KickOff, 1);
    ASSERT_EQ(matchteams[1].playerCount, 1);
    EXPECT_EQ(countActions(matchteams[1], ACT_KICKOFF), 1);
    EXPECT_EQ(countActions(matchteams[1], ACT_KICKOFF_PARTNER), 0);
}

TEST_F(Searches, TheNotBusySearchPassesOverTheLastRestartKicker) {
    const MatchTeam& team = matchteams[0];
    // This search may answer with the goalkeeper, who stands 10 from the centre, so he is moved
    // off first. That leaves straight at 101 ahead of diagonal at 105.
    keeper().mover.pos = Vec3{1500, 0, 2000};
    EXPECT_EQ(SIDE_nearestnotbusy(Vec3{}, team, kNobody), &straight());
    enginestate.lastRestartKicker = &straight();
    EXPECT_EQ(SIDE_nearestnotbusy(Vec3{}, team, kNobody), &diagonal());
    enginestate.lastRestartKicker = nullptr;
}

TEST_F(Searches, TheBackPassMarkFollowsWhoTakesAndReleasesTheBall) {
    MatchTeam& team = matchteams[0];
    MatchTeam& rivals = matchteams[1];
    // Both marks start at the opposite of what is expected, so each check proves a write: taking
    // the ball sets the mark of the taker's team and clears the rivals'.
    team.keepermark = false;
    rivals.keepermark = true;
    TEAM_keepermark(straight(), true);
    EXPECT_TRUE(team.keepermark);
    EXPECT_FALSE(rivals.keepermark);

    constexpr struct {
        const char* name;
        bool keeperReleases;
        int32_t held;
        StrikeKind kind;
        bool markAfter;
    } kCases[] = {
        {"a goalkeeper who held it 61 ticks", true, 61, StrikeKind::GroundPass, true},
        {"a goalkeeper who held it 60 ticks", true, 60, StrikeKind::GroundPass, false},
        {"an outfield player", false, 100, StrikeKind::GroundPass, false},
    };
    // On a release steptimer serves as the time the ball was held. For a ground pass the mark is
    // set by a goalkeeper with more than 60 ticks, so 61 sets it and 60 does not; an outfield
    // player's 100 ticks do not count.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        team.keepermark = false;
        ball.kickkind = c.kind;
        MatchPlayer& releaser = c.keeperReleases ? keeper() : straight();
        releaser.steptimer = c.held;
        TEAM_keepermark(releaser, false);
        EXPECT_EQ(team.keepermark, c.markAfter);
    }
    // A release by a kick of kind 4 clears both marks.
    team.keepermark = true;
    rivals.keepermark = true;
    ball.kickkind = static_cast<StrikeKind>(4);
    // With a ground pass 100 ticks would set the goalkeeper's mark, so it is the kind of kick that
    // clears it here, and the rivals' mark with it.
    keeper().steptimer = 100;
    TEAM_keepermark(keeper(), false);
    EXPECT_FALSE(team.keepermark);
    EXPECT_FALSE(rivals.keepermark);
}

// The team's AI turn finds its men by where the ball is going: the nearest to it with the goalkeeper passed over, the
// nearest not busy, and those nearest each goal line. (Who chases it has its own table.)
TEST_F(Searches, TheTeamUpdateFindsTheNearestToPlayAndTheMenNearestEachGoalLine) {
    MatchTeam& team = matchteams[0];
    matchclock.stepticks = 1;
    ball.target = Vec3{};
    ball.position = Vec3{};
    for (MatchPlayer* each : team.onPitch()) each->playerflags.clear(PlayerFlag::Interruptible);
    constexpr struct {
        const char* name;
        Vec3 at;
        bool straightMostAdvanced;
    } kCases[] = {
        {"player 3 near the ball", {70, 0, 70}, true},
        {"player 3 far up the pitch", {1000, 0, 1000}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        diagonal().mover.pos = c.at;
        team.chaser = &diagonal();
        matchclock.ticks += 11;  // past what the pair cache may still answer from
        enginestate.sideorder = team.index;
        TEAM_update(team);
        // The nearest to the ball's target passes over the goalkeeper's place; the not-busy pointer does not.
        EXPECT_EQ(team.nearestToPlay, &straight());
        EXPECT_EQ(team.nearestNotBusy, &keeper());
        // Nearest each goal line, the goalkeeper passed over: player 1 stands at z -2400, the deepest.
        EXPECT_EQ(team.lastDefender, &player(0, 1));
        // Team 0 attacks +z, so the most advanced is the man with the largest z: straight's 101
        // beats diagonal's 70 in the first row and loses to his 1000 in the second.
        EXPECT_EQ(team.mostAdvanced, c.straightMostAdvanced ? &straight() : &diagonal());
    }
}

// Every sixteenth of the angle has its own weight. A man on the line at twice the weight plus or minus one unit stands
// either side of the balance with a man turned off it at 2 x 7500 units, so a weight one unit off swaps the choice.
TEST_F(Searches, EverySixteenthOfTheAngleOffTheLineHasItsOwnWeight) {
    // Indexed by the angle off the line divided by 16. Entry 32 holds for 512 alone, so 33 entries
    // cover 0 to 512; the weights grow from 7500 on the line to 27500 at the half turn.
    constexpr std::array<int32_t, 33> kWeights = {7500,  7521,  7583,  7688,  7838,  8034,  8280,  8580,  8937,
                                                  9356,  9843,  10401, 11036, 11749, 12542, 13415, 14361, 15375,
                                                  16444, 17555, 18689, 19829, 20954, 22044, 23079, 24040, 24909,
                                                  25672, 26315, 26827, 27199, 27424, 27500};
    MatchTeam& team = matchteams[0];
    const int32_t line = vectordirection(pitch.goalcentre[team.side], ball.position);
    for (int32_t sixteenth = 0; sixteenth <= 32; ++sixteenth) {
        // The first and the last angle of each sixteenth (512, the half turn, is alone in the last).
        for (const int32_t within : {0, sixteenth == 32 ? 0 : 15})
            for (const int32_t apart : {-1, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "angle " << 16 * sixteenth + within << ", on the line at twice the weight "
                             << (apart < 0 ? "less one" : "and one"));
                for (MatchPlayer* each : team.onPitch()) {
                    each->mover.toBall.length = 100000;
                    each->mover.ballAngle = line + 512;
                }
                MatchPlayer& offLine = diagonal();
                MatchPlayer& onLine = straight();
                offLine.mover.toBall.length = 2 * 7500;
                offLine.mover.ballAngle = line + 16 * sixteenth + within;
                // Worked out for sixteenth 15: the turned man's product is 15000 x 13415 =
                // 201225000, and the man on the line has 7500 x 26829 = 201217500 or 7500 x 26831
                // = 201232500. The gap is 7500 either way, while one unit of weight moves the
                // first product by 15000, which is enough to swap the choice.
                onLine.mover.toBall.length = 2 * kWeights[sixteenth] + apart;
                onLine.mover.ballAngle = line;
                EXPECT_EQ(SIDE_bestfacing(team, kNobody), apart < 0 ? &onLine : &offLine);
            }
    }
}

TEST_F(Searches, TheBestFacingPassesOverTheKeeperTheSkippedPlaceAndTheDown) {
    MatchTeam& team = matchteams[0];
    const int32_t line = vectordirection(pitch.goalcentre[team.side], ball.position);
    // With every man on the line the weights are equal and the ball distance alone decides: keeper
    // 10, diagonal 200, straight 300, the rest 5000. The nearest man left after each exclusion is
    // therefore known.
    for (MatchPlayer* each : team.onPitch()) {
        each->mover.toBall.length = 5000;
        each->mover.ballAngle = line;
    }
    keeper().mover.toBall.length = 10;
    diagonal().mover.toBall.length = 200;
    straight().mover.toBall.length = 300;
    EXPECT_EQ(SIDE_bestfacing(team, kNobody), &diagonal());
    EXPECT_EQ(SIDE_bestfacing(team, diagonal().position), &straight());
    straight().playerflags.set(PlayerFlag::Down);
    // The eight men left tie at 5000, and the test does not fix which of them is chosen.
    EXPECT_NE(SIDE_bestfacing(team, diagonal().position), &straight());
}

TEST_F(Searches, TheNamedTakerTakesItWhenOnThePitchForEveryRole) {
    MatchTeam& team = matchteams[0];
    // A different man for each role, so that each role reads its own entry of the sheet.
    for (TakerRole role :
         {TakerRole::CornerOppositeSigns, TakerRole::CornerSameSigns, TakerRole::FreeKick, TakerRole::Penalty}) {
        const MatchPlayer& named = player(0, 2 + static_cast<int>(role));
        // The sheet holds squad entries, not line-up places, hence the way through the attributes.
        team.teamsheet.takers[static_cast<size_t>(role)] = static_cast<uint16_t>(named.attributes->squadindex);
    }
    for (TakerRole role :
         {TakerRole::CornerOppositeSigns, TakerRole::CornerSameSigns, TakerRole::FreeKick, TakerRole::Penalty}) {
        EXPECT_EQ(SIDE_takerforrole(team, role), &player(0, 2 + static_cast<int>(role))) << static_cast<int>(role);
    }
}

TEST_F(Searches, WithTheNamedTakerOffTheLastOfAShortTeamOrTheNearestOfAFullOneTakesIt) {
    struct Row {
        const char* name;
        int32_t players;
        int32_t expected;  // line-up place of the taker
        int32_t spotAt;    // the line-up place of the man standing on the spot
    };
    // With nobody named, nobody would take the kick and the restart would wait for ever: a full team sends the
    // outfield player nearest the spot instead.
    const Row rows[] = {
        {"seven on the pitch: the last of them", 7, 6, 5},
        {"ten on the pitch: the last of them", 10, 9, 5},
        {"eleven on the pitch: the outfield man nearest the spot", 11, 5, 5},
        {"eleven on the pitch: never the keeper, however near", 11, 1, 0},
    };
    MatchTeam& team = matchteams[1];
    for (int32_t place = 0; place < kPlayersPerTeam; ++place) {
        // With spotAt 0 the goalkeeper is on the spot and place 1, 100 away, must be chosen. In
        // the short teams man 5 is on the spot and the last place still wins: there the line-up
        // decides and not the distance.
        team.players[place]->mover.pos = Vec3{100 * place, 0, 500};  // the keeper at 0, then 100 apart
    }
    for (const Row& row : rows) {
        for (uint16_t& taker : team.teamsheet.takers) taker = 21;  // on the bench
        ball.restartspot = team.players[row.spotAt]->pos();
        const int32_t kept = team.playerCount;
        // Cutting playerCount drops men from the end of the line-up, so 7 leaves places 0 to 6. It
        // is put back before the next row, as the team is global.
        team.playerCount = row.players;
        EXPECT_EQ(SIDE_takerforrole(team, TakerRole::Penalty), team.players[row.expected]) << row.name;
        team.playerCount = kept;
    }
}

TEST_F(Searches, WithoutARunnerTheCallStaysAndATeamWithNobodyOnThePitchIsLeftAlone) {
    MatchTeam& team = matchteams[1];
    enginestate.sideorder = 0;  // not this team's turn to think
    matchclock.stepticks = 4;
    team.runner = nullptr;
    team.calltimer = 10;
    team.tacticbanner = 9;
    // The banner falls from 9 by 4 to 5 although it is not the team's turn and there is no runner,
    // so of the two timers only the call depends on him.
    TEAM_update(team);
    EXPECT_EQ(team.calltimer, 10);
    EXPECT_EQ(team.tacticbanner, 5);

    team.runner = team.players[5];
    const int32_t kept = team.playerCount;
    // With a runner set, the call would now fall to 6 and the banner to 1. Both keep their values
    // because a team with nobody on the pitch is left before its timers are touched.
    team.playerCount = 0;
    TEAM_update(team);
    team.playerCount = kept;
    EXPECT_EQ(team.calltimer, 10);
    EXPECT_EQ(team.tacticbanner, 5);
}

TEST_F(Searches, AKeeperHoldingTheBallBecomesTheKeyPlayerAndAOneManTeamStillCounts) {
    MatchTeam& team = matchteams[0];
    enginestate.sideorder = 1 - team.index;
    matchclock.stepticks = 2;
    BALL_takepossession(keeper(), true);
    // The delay takes two steps to run out: 3 - 2 = 1 leaves him thinking, and the second update
    // brings it to 0 and names him at once, so the countdown comes before the check within one
    // update. This happens although the thinking turn belongs to the other team.
    keeper().thinkdelay = 3;
    team.keyPlayer = nullptr;
    TEAM_update(team);
    EXPECT_EQ(team.keyPlayer, nullptr) << "still thinking";
    TEAM_update(team);
    EXPECT_EQ(team.keyPlayer, &keeper());

    // One man, here the goalkeeper, is enough for the timers to run: 3 - 2 = 1. A count of 0 would
    // leave the banner at 3.
    team.playerCount = 1;
    team.tacticbanner = 3;
    TEAM_update(team);
    EXPECT_EQ(team.tacticbanner, 1);
}

TEST_F(Searches, AWallOfFourCloseInOfThreeWideOrFarAndNoneBeyondReach) {
    MatchTeam& defenders = matchteams[1];
    ASSERT_EQ(defenders.side, 1) << "defends the goal at +z";
    const int32_t goal = pitch.halflength;
    const int32_t line = pitch.penaltyline;
    struct Row {
        const char* name;
        Vec3 spot;
        int wall;
    };
    // By these rows, four men need the ball no more than 192 short of the penalty line and no
    // further across than 1056, both limits included; the other spots within 1920 of the goal get
    // three, and beyond that there is no wall. With the line at 1968, z 1776 still gives 4 and z
    // 1775 gives 3.
    const Row rows[] = {
        {"central, on the edge of the box", {0, 0, line - 100}, 4},
        {"central, 192 short of the box", {0, 0, line - 192}, 4},
        {"central, a unit further out", {0, 0, line - 193}, 3},
        {"wide of the box", {1100, 0, line + 32}, 3},
        {"on the box's side line", {1056, 0, line + 32}, 4},
        {"1920 from the goal", {0, 0, goal - 1920}, 3},
        {"1921 from the goal", {0, 0, goal - 1921}, 0},
        {"a little off centre, near the box", {200, 0, 1800}, 4},
        {"wide, near the goal line", {1200, 0, 1900}, 3},
        {"far out", {0, 0, 900}, 0},
    };
    for (const Row& row : rows) {
        for (MatchPlayer* each : defenders.onPitch()) {
            // Without this the men of the last wall would be counted again: the row that expects 0
            // right after a wall of 3 would find 3.
            each->action = ACT_STAND;
            each->playerflags.clear(PlayerFlag::InWall, PlayerFlag::Reserved);
        }
        ball.restartspot = row.spot;
        TEAM_buildwall(defenders);
        int wall = 0;
        for (const MatchPlayer* each : defenders.onPitch()) {
            EXPECT_TRUE(each->isAvailable()) << row.name << ": in the wall or not, nobody is held back";
            if (each->action != ACT_WALL) continue;
            ++wall;
            EXPECT_TRUE(each->playerflags.has(PlayerFlag::InWall)) << row.name;
            EXPECT_FALSE(each->playerflags.has(PlayerFlag::Reserved)) << row.name;
            // The wall is judged by where its men are sent, not by where they are when it is
            // built. Any distance from 553 to 577 passes.
            EXPECT_NEAR(vectorlength3(row.spot, each->mover.target), 565, 12) << row.name;
            EXPECT_GT(each->mover.target.z, row.spot.z) << row.name << ": between the kick and the goal";
        }
        EXPECT_EQ(wall, row.wall) << row.name;
    }
}

// Fixture for the nearest-player searches. Team 0 is parked in a far corner, 3550 or more from the
// centre by octagonal distance, so a test places only the few men it is about. Position and target
// are set alike, so both kinds of search see the men there.
class NearestPlayerCases : public MatchTest {
protected:
    NearestPlayerCases() {
        startMatch();
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            each->mover.pos = {-1900, 0, 2600 + 20 * each->number};
            each->mover.target = each->mover.pos;
            each->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
            each->controlSlot = nullptr;
        }
        matchteams[0].caller = nullptr;
    }
    static MatchTeam& team() { return matchteams[0]; }
    // The first outfield players of team 0, by line-up order.
    static MatchPlayer& outfield(int which) {
        int found = 0;
        for (MatchPlayer* each : team().onPitch()) {
            if (each->isGoalkeeper()) continue;
            if (found++ == which) return *each;
        }
        return *team().players[1];
    }
    static MatchPlayer& keeper() { return *SIDE_goalkeeper(team()); }

    // Stands for a human's slot: a player counts as human as soon as his controlSlot points here,
    // and nothing in it needs setting.
    ControlSlot slot_;
};

TEST_F(NearestPlayerCases, DistancesAreOctagonal) {
    struct Row {
        const char* name;
        Vec3 a, b;
        int nearer;  // 0 for a, 1 for b
    };
    const Row rows[] = {
        {"a diagonal of 100 is 150, beyond 145 straight",
         {100, 0, 100},
         {0, 0, 145},
         1},                                                                            // a straight line would say a
        {"a diagonal of 60 is 90, short of 95 straight", {60, 0, 60}, {-95, 0, 0}, 0},  // blocks would say b
        {"height does not count", {0, 500, 40}, {0, 0, 45}, 0},
    };
    for (const Row& row : rows) {
        outfield(0).mover.pos = row.a;
        outfield(1).mover.pos = row.b;
        EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody), row.nearer == 0 ? &outfield(0) : &outfield(1)) << row.name;
    }
    outfield(0).mover.pos = {31, 0, -40};
    outfield(1).mover.pos = {500, 0, 500};
    int32_t distance = 0;
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody, &distance), &outfield(0));
    // The half is cut to a whole number before it is taken off: 31 / 2 is 15, so 71 - 15 = 56.
    // Adding the half to the longer side instead would give 40 + 15 = 55.
    EXPECT_EQ(distance, 56) << "31 + 40 - 15";
    outfield(0).mover.pos = {70, 0, 70};
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody, &distance), &outfield(0));
    EXPECT_EQ(distance, 105) << "70 + 70 - 35";
    outfield(0).mover.pos = {0, 500, 101};
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody, &distance), &outfield(0));
    EXPECT_EQ(distance, 101) << "height adds nothing to the distance";
}

TEST_F(NearestPlayerCases, WhoEachSearchPassesOver) {
    // Free: a player who is not human, outfield only or not; Allowed: the nearest player being the human one allowed;
    // Player: by the plain search for a player, outfield only.
    enum Search {
        Outfield,
        Any,
        Nearest,
        Target,
        TargetAll,
        Controllable,
        FreeOutfield,
        FreeAnyone,
        FreeAllowed,
        PlayerOutfield,
        PlayerAllowed
    };
    // Human: the nearest is controlled by a human; HumanKeeperThenCaller: the goalkeeper is nearest and human, and the
    // next is the caller of a one-two.
    enum Case {
        Plain,
        KeeperNearest,
        NearestDown,
        NearestReserved,
        NearestSkipped,
        NearestCaller,
        NearestHuman,
        HumanKeeperThenCaller
    };
    struct Row {
        const char* name;
        Search search;
        Case setup;
        int found;  // -1 the goalkeeper, else the outfield player (0 the nearest, 1 the next)
    };
    // Taken together, the plain nearest and the search for any player both admit the goalkeeper
    // and the caller, but the former admits a human and the latter does not. The search by target
    // among all is the one shown to count a man who is down. Where 1 is expected, the nearest was
    // passed over and the next man took his place.
    const Row rows[] = {
        {"the nearest outfield player", Outfield, Plain, 0},
        {"not the goalkeeper", Outfield, KeeperNearest, 0},
        {"not one who is down", Outfield, NearestDown, 1},
        {"not one who is reserved", Outfield, NearestReserved, 1},
        {"not the one in the skipped place", Outfield, NearestSkipped, 1},
        {"not the caller of a one-two", Outfield, NearestCaller, 1},
        {"any player may be the goalkeeper", Any, KeeperNearest, -1},
        {"any player but not one who is down", Any, NearestDown, 1},
        {"any player may be the caller", Any, NearestCaller, 0},
        {"the nearest of all may be the goalkeeper", Nearest, KeeperNearest, -1},
        {"the nearest of all is not one who is down", Nearest, NearestDown, 1},
        {"the nearest of all skips the place", Nearest, NearestSkipped, 1},
        {"by target, not one who is down", Target, NearestDown, 1},
        {"by target among all, one who is down counts", TargetAll, NearestDown, 0},
        {"by target among all, not one who is reserved", TargetAll, NearestReserved, 1},
        {"controllable prefers an outfield player", Controllable, KeeperNearest, 0},
        {"not a human player", Outfield, NearestHuman, 1},
        {"the nearest of all is not one who is reserved", Nearest, NearestReserved, 1},
        {"the nearest of all may be a human player", Nearest, NearestHuman, 0},
        {"any player, past a human goalkeeper, may be the caller", Any, HumanKeeperThenCaller, 0},
        {"a free outfield player is not the goalkeeper", FreeOutfield, KeeperNearest, 0},
        {"a free player of any kind may be the goalkeeper", FreeAnyone, KeeperNearest, -1},
        {"a free player is not a human one", FreeOutfield, NearestHuman, 1},
        {"a free player may be the human one allowed", FreeAllowed, NearestHuman, 0},
        {"a free player is not the caller", FreeOutfield, NearestCaller, 1},
        {"an outfield player by the plain search is not the goalkeeper", PlayerOutfield, KeeperNearest, 0},
        {"the plain search may find the human one allowed", PlayerAllowed, NearestHuman, 0},
        {"the nearest of all may be the caller", Nearest, NearestCaller, 0},
        {"controllable, not one who is down", Controllable, NearestDown, 1},
        {"controllable, not the caller", Controllable, NearestCaller, 1},
        {"controllable, not a human player", Controllable, NearestHuman, 1},
    };
    const Vec3 point{0, 0, 0};
    for (const Row& row : rows) {
        MatchPlayer& first = outfield(0);
        MatchPlayer& second = outfield(1);
        // Whatever a setup can change is put back first: flags, slots, caller and the places of
        // the three men. Rows therefore stand alone and may be reordered; a new setup that touches
        // anything else needs its own reset here.
        first.playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
        first.controlSlot = nullptr;
        keeper().controlSlot = nullptr;
        team().caller = nullptr;
        keeper().mover.pos = keeper().mover.target = {-1900, 0, 2600};
        // Position and target are the same point, so a search by target meets the same order as
        // one by position: 100, then 300, with the goalkeeper far off unless a setup brings him to
        // 20.
        first.mover.pos = first.mover.target = {0, 0, 100};
        second.mover.pos = second.mover.target = {0, 0, 300};
        int32_t skip = kNobody;
        switch (row.setup) {
            case Plain: break;
            case KeeperNearest: keeper().mover.pos = keeper().mover.target = {0, 0, 20}; break;
            case NearestDown: first.playerflags.set(PlayerFlag::Down); break;
            case NearestReserved: first.playerflags.set(PlayerFlag::Reserved); break;
            case NearestSkipped: skip = first.position; break;
            case NearestCaller: team().caller = &first; break;
            case NearestHuman: first.controlSlot = &slot_; break;
            case HumanKeeperThenCaller:
                keeper().mover.pos = keeper().mover.target = {0, 0, 20};
                keeper().controlSlot = &slot_;
                team().caller = &first;
                break;
        }
        MatchPlayer* found = nullptr;
        switch (row.search) {
            case Outfield: found = SIDE_nearestoutfield(point, team(), skip); break;
            case Any: found = SIDE_nearestany(point, team(), skip); break;
            case Nearest: found = SIDE_nearest(point, team(), skip); break;
            case Target: found = SIDE_nearesttarget(point, team(), skip); break;
            case TargetAll: found = SIDE_nearesttargetall(point, team(), skip); break;
            case Controllable: found = SIDE_nearestcontrollable(point, team(), skip); break;
            // The last two arguments are the place of a human who is allowed all the same, and
            // whether the goalkeeper is left out.
            case FreeOutfield: found = SIDE_nearestfree(point, team(), skip, kNobody, true); break;
            case FreeAnyone: found = SIDE_nearestfree(point, team(), skip, kNobody, false); break;
            case FreeAllowed: found = SIDE_nearestfree(point, team(), skip, first.position, true); break;
            // This search has no place to skip, so the allowed human comes third here and not
            // fourth.
            case PlayerOutfield: found = SIDE_nearestplayer(point, team(), kNobody, true); break;
            case PlayerAllowed: found = SIDE_nearestplayer(point, team(), first.position, true); break;
        }
        MatchPlayer* expected = row.found < 0 ? &keeper() : row.found == 0 ? &first : &second;
        EXPECT_EQ(found, expected) << row.name;
    }
    // slot_ ends with the fixture while the teams are global, so no pointer to it may be left
    // behind.
    outfield(0).controlSlot = nullptr;
    keeper().controlSlot = nullptr;
}

TEST_F(NearestPlayerCases, TargetSearchesGoByWhereThePlayersAreRunning) {
    // Place and target rank the two men the opposite way round: 50 against 700 where they are, 900
    // against 80 where they are going. The distance handed back is also the one to the target, 80.
    outfield(0).mover.pos = {0, 0, 50};
    outfield(0).mover.target = {0, 0, 900};
    outfield(1).mover.pos = {0, 0, 700};
    outfield(1).mover.target = {0, 0, 80};
    int32_t distance = 0;
    EXPECT_EQ(SIDE_nearesttarget({0, 0, 0}, team(), kNobody, &distance), &outfield(1));
    EXPECT_EQ(distance, 80);
    EXPECT_EQ(SIDE_nearesttargetall({0, 0, 0}, team(), kNobody), &outfield(1));
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody), &outfield(0));
}

TEST_F(NearestPlayerCases, TheNearestAlongThePitch) {
    // The z difference alone counts, so 50 beats 60 although the first man, 1500 across, would be
    // far behind by the whole distance.
    outfield(0).mover.pos = {1500, 0, -300};  // 50 from the line at -250, however far across
    outfield(1).mover.pos = {0, 0, -190};     // 60
    EXPECT_EQ(SIDE_nearestz(-250, team(), kNobody), &outfield(0));
    outfield(0).playerflags.set(PlayerFlag::Reserved);
    EXPECT_EQ(SIDE_nearestz(-250, team(), kNobody), &outfield(1));
    keeper().mover.pos = {0, 0, -100};  // 150
    // The first man is still reserved, the second is skipped, and this search allows the
    // goalkeeper. The other men are parked beyond z 2600.
    EXPECT_EQ(SIDE_nearestz(-250, team(), outfield(1).position), &keeper()) << "the skipped place, then the keeper";
}

TEST_F(NearestPlayerCases, NobodyIsFoundWhenEveryoneIsDown) {
    for (MatchPlayer* each : team().onPitch()) each->playerflags.set(PlayerFlag::Down);
    EXPECT_EQ(SIDE_nearest({0, 0, 0}, team(), kNobody), nullptr);
    EXPECT_EQ(SIDE_nearestany({0, 0, 0}, team(), kNobody), nullptr);
    EXPECT_EQ(SIDE_nearestoutfield({0, 0, 0}, team(), kNobody), nullptr);
    // The search by target among all does not go by the Down flag, so it still finds a man.
    EXPECT_NE(SIDE_nearesttargetall({0, 0, 0}, team(), kNobody), nullptr);
}

TEST_F(NearestPlayerCases, NobodyIsFoundOnATeamWithNobodyOnThePitch) {
    const int32_t kept = team().playerCount;
    // Even with no goalkeeper to fall back on, the search must answer null. The count is put back
    // at once, since the team outlives the test.
    team().playerCount = 0;
    EXPECT_EQ(SIDE_nearestcontrollable({0, 0, 0}, team(), kNobody), nullptr);
    team().playerCount = kept;
}

TEST_F(NearestPlayerCases, TheTeamAttackingAnEnd) {
    struct Row {
        const char* name;
        int32_t side0;
        int32_t z;
        int32_t attacker;
    };
    // For z above 0 the answer is the team whose side is 0, and for 0 and below the one whose side
    // is 1. After the change of ends team 1 has side 0, so z 100 gives 1.
    const Row rows[] = {
        {"the far end is attacked by the team defending the near one", 0, 100, 0},
        {"the centre spot counts as the near end", 0, 0, 1},
        {"the near end", 0, -5, 1},
        {"after the change of ends", 1, 100, 1},
        {"after the change of ends, the centre spot", 1, 0, 0},
    };
    for (const Row& row : rows) {
        matchteams[0].side = row.side0;
        matchteams[1].side = 1 - row.side0;
        EXPECT_EQ(SIDE_attackerat(row.z), row.attacker) << row.name;
    }
}

TEST_F(NearestPlayerCases, TheNearestNotBusyPassesOverFallenActions) {
    struct Row {
        const char* name;
        ActionId action;
        bool passedOver;
    };
    const Row rows[] = {
        {"standing", ACT_STAND, false},
        {"positioning", ACT_POSITION, false},
        {"knocked down", ACT_FALL, true},
        {"getting up", ACT_GET_UP, true},
    };
    for (const Row& row : rows) {
        outfield(0).mover.pos = {0, 0, 100};
        outfield(1).mover.pos = {0, 0, 300};
        // The fixture has cleared the Down flag, so it is the action alone that makes the first
        // man busy; the second, 300 away, then takes his place.
        outfield(0).action = row.action;
        outfield(1).action = ACT_STAND;
        EXPECT_EQ(SIDE_nearestnotbusy({0, 0, 0}, team(), kNobody), row.passedOver ? &outfield(1) : &outfield(0))
            << row.name;
    }
}

// Fixture for handing players to humans. The ball is on the centre spot and both teams are parked
// far from it, so a slot goes to whichever man a test brings close. The helpers find men by
// line-up order in either team.
class ControlBindingCases : public MatchTest {
protected:
    ControlBindingCases() {
        startMatch();
        ball.position = {0, 0, 0};
        for (int team = 0; team < 2; ++team) {
            for (MatchPlayer* each : matchteams[team].onPitch()) {
                each->mover.pos = {-1900, 0, 2000 + 30 * each->number};
                each->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
            }
        }
    }
    static MatchPlayer& outfield(int team, int which) {
        int found = 0;
        for (MatchPlayer* each : matchteams[team].onPitch()) {
            if (each->isGoalkeeper()) continue;
            if (found++ == which) return *each;
        }
        return *matchteams[team].players[1];
    }
    static MatchPlayer& keeper(int team) {
        for (MatchPlayer* each : matchteams[team].onPitch()) {
            if (each->isGoalkeeper()) return *each;
        }
        return *matchteams[team].players[0];
    }
};

TEST_F(ControlBindingCases, AHumanTakesTheOutfieldPlayerNearestTheBall) {
    keeper(0).mover.pos = {0, 0, 10};
    outfield(0, 3).mover.pos = {0, 0, 100};
    outfield(0, 1).mover.pos = {0, 0, 200};
    // The count is compared with what it was and not with a fixed number, so humans bound earlier
    // would not upset the test.
    const int32_t humans = matchteams[0].humancount;
    ENG_bindcontrolslot(0, 0, 0, 1);
    EXPECT_EQ(outfield(0, 3).controlSlot, &controlslots[0]) << "not the goalkeeper, nearer still";
    // Player and slot point at each other, and both ends are checked, since changing one without
    // the other would leave them in disagreement.
    EXPECT_EQ(controlslots[0].player, &outfield(0, 3));
    EXPECT_EQ(keeper(0).controlSlot, nullptr);
    EXPECT_EQ(matchteams[0].humancount, humans + 1);
    EXPECT_FALSE(matchsettings.sides[0].computercontrolled);
    EXPECT_TRUE(matchsettings.sides[1].computercontrolled);

    // Moving the slot to the other team releases him.
    outfield(1, 2).mover.pos = {0, 0, -50};
    // Outfield 2 of team 1 is 50 from the ball, so he is the one taken. The same call has to let
    // go of the old man, lower his team's count and hand team 0 back to the computer.
    ENG_bindcontrolslot(0, 1, 0, 1);
    EXPECT_EQ(outfield(0, 3).controlSlot, nullptr);
    EXPECT_EQ(matchteams[0].humancount, humans);
    EXPECT_EQ(outfield(1, 2).controlSlot, &controlslots[0]);
    EXPECT_EQ(controlslots[0].player, &outfield(1, 2));
    EXPECT_TRUE(matchsettings.sides[0].computercontrolled) << "nobody drives team 0 now";
    EXPECT_FALSE(matchsettings.sides[1].computercontrolled);

    // Freeing the slot gives the team back to the computer.
    ENG_bindcontrolslot(0, kNoTeam, 0, 1);
    EXPECT_EQ(outfield(1, 2).controlSlot, nullptr);
    EXPECT_TRUE(matchsettings.sides[1].computercontrolled);
}

TEST_F(ControlBindingCases, ASlotTakesItsDeviceAndKeepsItsPlayerThroughAReset) {
    outfield(0, 0).mover.pos = {0, 0, 100};
    ENG_bindcontrolslot(1, 0, 0, 3);
    EXPECT_EQ(controlslots[1].gestures.controlSet, 3);
    EXPECT_EQ(controlslots[1].gestures.context, 0);
    // Kept because the check after the reset is that this same man still has the slot, not merely
    // that somebody does.
    MatchPlayer* bound = controlslots[1].player;
    ASSERT_NE(bound, nullptr);
    resetmatch(2);
    EXPECT_EQ(bound->controlSlot, &controlslots[1]);
}

TEST_F(ControlBindingCases, ASlotBeyondTheTwentyIsIgnored) {
    outfield(0, 0).mover.pos = {0, 0, 100};
    const int32_t humans = matchteams[0].humancount;
    // Slots run from 0 to 19, so the count itself is the first number out of range. A man stands
    // ready near the ball, so a missing candidate cannot be why nobody is bound.
    ENG_bindcontrolslot(kControlSlotCount, 0, 0, 1);
    EXPECT_EQ(matchteams[0].humancount, humans);
    EXPECT_EQ(outfield(0, 0).controlSlot, nullptr);
}

TEST_F(ControlBindingCases, APlayerTakesOverFromHisFarthestHumanTeamMate) {
    // The order matters: outfield 0 is bound while he is the nearest, and only then is outfield 1
    // put closer, so the second slot goes to him. Both are asserted before going on, as the
    // distances below rest on them.
    outfield(0, 0).mover.pos = {0, 0, 100};
    ENG_bindcontrolslot(0, 0, 0, 1);
    outfield(0, 1).mover.pos = {0, 0, 50};
    ENG_bindcontrolslot(1, 0, 0, 1);
    ASSERT_EQ(outfield(0, 0).controlSlot, &controlslots[0]);
    ASSERT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);

    MatchPlayer& taker = outfield(0, 5);
    taker.mover.pos = {0, 0, 40};  // 60 from the first, 10 from the second
    // Slot 0 moves because its man is 60 away against 10. The one who hands over is left without a
    // slot, so the number of men under human control stays the same.
    SIDE_takecontrol(taker);
    EXPECT_EQ(taker.controlSlot, &controlslots[0]) << "the farther one hands over";
    EXPECT_EQ(controlslots[0].player, &taker);
    EXPECT_EQ(outfield(0, 0).controlSlot, nullptr);
    EXPECT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);

    // With the farther one excluded, the other hands over.
    MatchPlayer& next = outfield(0, 6);
    next.mover.pos = {0, 0, 1000};
    SIDE_takecontrol(next, &outfield(0, 1));
    EXPECT_EQ(next.controlSlot, &controlslots[0]) << "from the taker, 960 away, not the excluded one";
    EXPECT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);

    // A player who already has a slot keeps his own.
    SIDE_takecontrol(outfield(0, 1));
    EXPECT_EQ(outfield(0, 1).controlSlot, &controlslots[1]);
    EXPECT_EQ(next.controlSlot, &controlslots[0]);
}

TEST_F(ControlBindingCases, WithNoHumanTeamMateNobodyHandsOver) {
    outfield(1, 0).mover.pos = {0, 0, 100};
    ENG_bindcontrolslot(0, 1, 0, 1);  // a human on the other team only
    // Only team mates can hand over, so the human on the other team keeps his slot and this man
    // goes without one.
    SIDE_takecontrol(outfield(0, 4));
    EXPECT_EQ(outfield(0, 4).controlSlot, nullptr);
    EXPECT_EQ(outfield(1, 0).controlSlot, &controlslots[0]);

    // The first man gives and the second takes, and the slot's own player pointer follows. When
    // the giver has no slot, the second man gets none, even though slot 0 is in use elsewhere in
    // the team.
    switchcontrol(&outfield(1, 0), &outfield(1, 3));
    EXPECT_EQ(outfield(1, 3).controlSlot, &controlslots[0]);
    EXPECT_EQ(outfield(1, 0).controlSlot, nullptr);
    EXPECT_EQ(controlslots[0].player, &outfield(1, 3));
    switchcontrol(&outfield(1, 0), &outfield(1, 5));  // he has no slot to give
    EXPECT_EQ(outfield(1, 5).controlSlot, nullptr);
}

}  // namespace
