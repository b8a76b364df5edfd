// A goalkeeper looking up with the ball in his hands: how far he may walk it, where his target is kept, and when he
// must distribute; his stance against a free kick near his goal; and the control of a human team's penalty keeper.
#include <gtest/gtest.h>

#include <utility>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/shootout.h"
#include "tests/game/match/player/keeper/control_assignments.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kLookingUp = 5;

class KeeperCalm : public MatchTest {
protected:
    // The cases' tables are laid out on the pitch, so the match is loaded before any case reads it.
    void SetUp() override { startOpenPlay(); }

    // Team 1's keeper, defending the goal at +z.
    static MatchPlayer& keeper() { return player(1, 0); }

    void holdAt(const Vec3& at, bool human) {
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) {
            PLAYER_setaction(each, ACT_NONE);
            each.controlSlot = nullptr;
        }
        matchteams[1].humancount = 0;
        if (human) {
            keeper().controlSlot = &controlslots[0];
            controlslots[0].player = &keeper();
            matchteams[1].humancount = 1;
        }
        LOCO_placefacing(keeper().mover, &at, &pitch.centrespot);
        BALL_place(at);
        BALL_takepossession(keeper(), true);
        ball.reservedby = &keeper();
        PLAYER_setaction(keeper(), ACT_KEEPER_HOLD);
        PLAYER_setstep(keeper(), kLookingUp);
        keeper().steptimer = 10;
        KeeperBrain& brain = KEEPER_brain(keeper());
        brain.lastHoldPosition = keeper().pos();
        brain.walked = 0;
        brain.holddistribute = false;
        brain.droppedball = false;
        brain.holdDeadline = matchclock.ticks + 100000;  // far off
        enginestate.kickDecision = KickDecision::None;
    }

    static void stick(int32_t x, int32_t z) { controlslots[0].stick = {.zone = 1, .x = x, .z = z}; }
};

// A human keeper who has walked 144 with the ball may not walk on, but he is not made to kick: he stays looking up.
// The computer keeper's walk is in the table of his bouncing and walking out.
TEST_F(KeeperCalm, HumanKeeperWalksTheBallOutOnlyTo144) {
    for (const auto& [walked, enough] : {std::pair{143, false}, std::pair{144, true}}) {
        SCOPED_TRACE(walked);
        holdAt({0, 0, pitch.halflength - 300}, true);
        stick(1, 0);
        KEEPER_brain(keeper()).walked = walked;
        ACT_KEEPER_HOLD_handler(keeper());
        EXPECT_EQ(KEEPER_brain(keeper()).holddistribute, enough);
        EXPECT_EQ(keeper().action, ACT_KEEPER_HOLD);
        EXPECT_EQ(keeper().actionstep, kLookingUp);
    }
}

// With his distance walked, a human keeper turns the way his stick points (+x is a quarter turn from +z).
TEST_F(KeeperCalm, HumanKeeperWhoHasWalkedFarEnoughTurnsWithHisStick) {
    holdAt({0, 0, pitch.halflength - 300}, true);
    stick(1, 0);
    KEEPER_brain(keeper()).walked = 144;
    ACT_KEEPER_HOLD_handler(keeper());
    EXPECT_EQ(keeper().mover.desiredFacing, 256);
}

// Before that, a human keeper's target is his position moved 16 a unit of the stick, kept in the area.
TEST_F(KeeperCalm, HumanKeeperStepsWithTheBallWhereHisStickSends) {
    const int32_t goalLine = pitch.halflength;
    const int32_t xLimit = pitch.penaltyhalfwidth - 144;
    const struct {
        const char* name;
        Vec3 at;
        int32_t x, z;
        Vec3 target;
    } kCases[] = {
        {"sideways", {0, 0, goalLine - 300}, 1, 0, {16, 0, goalLine - 300}},
        {"out towards the pitch", {100, 0, goalLine - 300}, 0, -1, {100, 0, goalLine - 316}},
        {"not past 48 before his line", {0, 0, goalLine - 56}, 0, 1, {0, 0, goalLine - 48}},
        {"not wider than the area less 144", {xLimit - 8, 0, goalLine - 300}, 1, 0, {xLimit, 0, goalLine - 300}},
        {"not beyond 48 inside the area's front",
         {0, 0, pitch.penaltyline + 56},
         0,
         -1,
         {0, 0, pitch.penaltyline + 48}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        holdAt(c.at, true);
        stick(c.x, c.z);
        ACT_KEEPER_HOLD_handler(keeper());
        EXPECT_EQ(onGround(keeper().mover.target), c.target);
        EXPECT_FALSE(keeper().playerflags.has(PlayerFlag::LookEnabled));
        EXPECT_FALSE(KEEPER_brain(keeper()).holddistribute);
    }
}

// Once the ball is out of his hands the hold is over.
TEST_F(KeeperCalm, TheHoldEndsWhenTheBallLeavesHisHands) {
    holdAt({0, 0, pitch.halflength - 300}, false);
    BALL_takepossession(keeper(), false);
    ball.reservedby = &keeper();
    ASSERT_FALSE(ball.isHeld());
    ACT_KEEPER_HOLD_handler(keeper());
    EXPECT_NE(keeper().action, ACT_KEEPER_HOLD);
}

class KeeperFreeKick : public KeeperCalm {
protected:
    // The keeper of `keeperTeam` (team 1 at +z, team 0 at -z) waits, ready, 400 off his goal line.
    void freeKickAt(int32_t offenceZ, int32_t restartTeam, PlayState state = PlayState::FreeKick,
                    int32_t keeperTeam = 1) {
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) PLAYER_setaction(each, ACT_NONE);
        MatchPlayer& gk = player(keeperTeam, 0);
        const Vec3 at{200, 0, (keeperTeam == 1 ? 1 : -1) * (pitch.halflength - 400)};
        LOCO_placefacing(gk.mover, &at, &pitch.centrespot);
        BALL_place({300, 0, offenceZ});
        enginestate.playstate = state;
        enginestate.playstateteam = restartTeam;
        foulrecord.position = {300, 0, offenceZ};
        ball.restartspot = foulrecord.position;
        PLAYER_setaction(gk, ACT_KEEPER_READY);
    }
};

// He takes his free-kick stance only against the other team's free kick from beyond his third's line. Like the
// half-way line, the third line at +z belongs to that end: team 1's own third is z >= length/6, while the line at -z
// belongs to the middle third, so team 0's own third is z < -length/6.
TEST_F(KeeperFreeKick, TakesHisStanceAgainstAFreeKickInHisOwnThird) {
    startOpenPlay();
    const int32_t third = pitch.halflength / 3;  // the line of his own third
    ASSERT_EQ(pitch.halflength % 3, 0);
    const struct {
        const char* name;
        int32_t z;
        int32_t team;
        PlayState state;
        bool stance;
        int32_t keeperTeam = 1;
    } kCases[] = {
        {"the other team's, in his third", third + 300, 0, PlayState::FreeKick, true},
        {"a unit beyond the line", third + 1, 0, PlayState::FreeKick, true},
        {"on the line, which is his third's", third, 0, PlayState::FreeKick, true},
        {"a unit short of the line", third - 1, 0, PlayState::FreeKick, false},
        {"in midfield", 0, 0, PlayState::FreeKick, false},
        {"his own team's", third + 300, 1, PlayState::FreeKick, false},
        {"a throw-in there", third + 300, 0, PlayState::ThrowIn, false},
        {"at -z: a unit inside his third", -third - 1, 1, PlayState::FreeKick, true, 0},
        {"at -z: on the line, which is the middle third's", -third, 1, PlayState::FreeKick, false, 0},
        {"at -z: in midfield", 0, 1, PlayState::FreeKick, false, 0},
        {"at -z: his own team's", -third - 600, 0, PlayState::FreeKick, false, 0},
        {"at -z: a throw-in there", -third - 600, 1, PlayState::ThrowIn, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freeKickAt(c.z, c.team, c.state, c.keeperTeam);
        MatchPlayer& gk = player(c.keeperTeam, 0);
        ACT_KEEPER_READY_handler(gk);
        EXPECT_EQ(gk.action == ACT_KEEPER_FREEKICK, c.stance);
    }
}

// In the stance he holds up the restart and goes to 48 in front of the middle of his goal, and leaves the first step
// once he is within 16 of it.
TEST_F(KeeperFreeKick, StandsJustOffTheMiddleOfHisGoal) {
    const struct {
        const char* name;
        int32_t keeperTeam;
        int32_t away;  // across from his place
        bool there;
    } kCases[] = {
        {"at +z: 16 away is there", 1, 16, true}, {"at +z: 17 away is not", 1, 17, false},
        {"at +z: far out", 1, 900, false},        {"at -z: 16 away is there", 0, 16, true},
        {"at -z: 17 away is not", 0, 17, false},  {"at -z: far out", 0, 900, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const int32_t end = c.keeperTeam == 1 ? 1 : -1;
        freeKickAt(end * (pitch.halflength - 700), 1 - c.keeperTeam, PlayState::FreeKick, c.keeperTeam);
        MatchPlayer& gk = player(c.keeperTeam, 0);
        const Vec3 stance{0, 0, end * (pitch.halflength - 48)};
        const Vec3 at = stance + Vec3{c.away, 0, 0};
        LOCO_placefacing(gk.mover, &at, &pitch.centrespot);
        PLAYER_setaction(gk, ACT_KEEPER_FREEKICK);
        ACT_KEEPER_FREEKICK_handler(gk);
        EXPECT_EQ(gk.action, ACT_KEEPER_FREEKICK);
        EXPECT_TRUE(gk.playerflags.has(PlayerFlag::Positioning));
        EXPECT_EQ(gk.mover.target, stance);
        // The number of his second step is the action's own business: only whether he has left the first shows.
        EXPECT_EQ(gk.actionstep != 0, c.there);
    }
}

// When the free kick is no longer one against him, or play has resumed, the stance ends.
TEST_F(KeeperFreeKick, StanceEndsWhenTheFreeKickIsNotAgainstHim) {
    freeKickAt(0, 0);
    PLAYER_setaction(keeper(), ACT_KEEPER_FREEKICK);
    ACT_KEEPER_FREEKICK_handler(keeper());
    EXPECT_NE(keeper().action, ACT_KEEPER_FREEKICK) << "a free kick in midfield";

    freeKickAt(-(pitch.halflength - 700), 1, PlayState::FreeKick, 0);
    MatchPlayer& gk = player(0, 0);
    const Vec3 stance{0, 0, -(pitch.halflength - 48)};
    LOCO_placefacing(gk.mover, &stance, &pitch.centrespot);
    PLAYER_setaction(gk, ACT_KEEPER_FREEKICK);
    ACT_KEEPER_FREEKICK_handler(gk);
    ASSERT_EQ(gk.action, ACT_KEEPER_FREEKICK);
    enginestate.playstate = PlayState::InPlay;
    ACT_KEEPER_FREEKICK_handler(gk);
    EXPECT_NE(gk.action, ACT_KEEPER_FREEKICK) << "play has resumed";
}

// A human team's penalty keeper is bound to the controller of the team's designated penalty taker, and a computer
// team's keeper to none.
TEST_F(KeeperCalm, PenaltyKeeperTakesTheDesignatedControllersSlot) {
    for (const bool humanTeam : {true, false}) {
        SCOPED_TRACE(humanTeam ? "human team" : "computer team");
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) {
            PLAYER_setaction(each, ACT_NONE);
            each.controlSlot = nullptr;
        }
        MatchPlayer& mate = player(1, 6);
        matchteams[1].humancount = humanTeam ? 1 : 0;
        if (humanTeam) {
            mate.controlSlot = &controlslots[3];
            controlslots[3].player = &mate;
        }
        foulrecord.offenderSlot = humanTeam ? &controlslots[3] : nullptr;
        enginestate.playstate = PlayState::Penalty;
        enginestate.playstateteam = 0;
        PLAYER_setaction(keeper(), ACT_KEEPER_PENALTY);
        PLAYER_setstep(keeper(), 1);
        ACT_KEEPER_PENALTY_handler(keeper());
        EXPECT_EQ(keeper().controlSlot, humanTeam ? &controlslots[3] : nullptr);
        foulrecord.offenderSlot = nullptr;
    }
}

// Otherwise a human team's penalty keeper is handed a control by number: the shoot-out's, the drill's, or the team's
// next in turn. Only the run-up to the kick moves the team's turn on.
TEST_F(KeeperCalm, PenaltyKeeperIsHandedTheControlWhoseTurnItIs) {
    const struct {
        const char* name;
        PlayState state;
        bool training;
        int32_t step;
        bool keeperControlled;
        int32_t n;  // -1: no control asked for
        int32_t rotationAfter;
    } kCases[] = {
        {"shoot-out kick", PlayState::ShootOutKick, false, 1, false, 3, 2},
        {"training", PlayState::Penalty, true, 1, false, 5, 2},
        {"match penalty, the team's turn", PlayState::Penalty, false, 1, false, 2, 2},
        {"setting up, the turn moves on", PlayState::Penalty, false, 0, false, 2, 3},
        {"already controlled", PlayState::Penalty, false, 1, true, -1, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        for (MatchPlayer& each : matchplayers) {
            PLAYER_setaction(each, ACT_NONE);
            each.controlSlot = nullptr;
        }
        MatchPlayer& mate = player(1, 6);
        mate.controlSlot = &controlslots[3];
        controlslots[3].player = &mate;
        matchteams[1].humancount = 1;
        if (c.keeperControlled) {
            keeper().controlSlot = &controlslots[4];
            controlslots[4].player = &keeper();
            matchteams[1].humancount = 2;
        }
        matchteams[1].takerRotation = 2;
        shootout.pairs = 3;
        drillphase.outcomes = 5;
        foulrecord.offenderSlot = nullptr;
        matchsettings.gametype = c.training ? GameType::Training : GameType::Friendly;
        enginestate.playstate = c.state;
        enginestate.playstateteam = 0;
        PLAYER_setaction(keeper(), ACT_KEEPER_PENALTY);
        PLAYER_setstep(keeper(), c.step);
        controlassignments.clear();
        ACT_KEEPER_PENALTY_handler(keeper());
        matchsettings.gametype = GameType::Friendly;
        if (c.n < 0) {
            EXPECT_TRUE(controlassignments.empty());
        } else {
            ASSERT_EQ(controlassignments.size(), 1u);
            EXPECT_EQ(controlassignments[0].n, c.n);
            EXPECT_EQ(controlassignments[0].player, &keeper());
        }
        EXPECT_EQ(matchteams[1].takerRotation, c.rotationAfter);
    }
}

}  // namespace
