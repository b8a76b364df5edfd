// A supporting player of the attacking team plans a point to go to, then holds it for a while before he plans again;
// team-mates plan at different ticks, and a run is planned again sooner than a place in the shape.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/ai/positioning.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// These tests drive one handler through its cycle: in step 0 a supporting player plans a point and
// leaves that step, and in step 1 he holds until his timer runs out or something on the pitch
// sends him back to step 0. A wing attack, a team-mate through on goal and a near ball each cut
// the hold short, so the set-up removes the first two and puts the ball on the centre spot. Tests
// that want one of them bring it back themselves. The last test looks at the planned point itself,
// for both directions of play.
class SupportReplanning : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        team().teamflags.clear(TeamFlag::WingAttack);
        team().throughPlayer = nullptr;
        BALL_place({0, 0, 0});
    }
};

TEST_F(SupportReplanning, TeamMatesPlanAtTicksStaggeredByTheirNumbers) {
    for (MatchPlayer* each : team().onPitch()) {
        if (each->isGoalkeeper()) continue;
        SCOPED_TRACE(testing::Message() << "number " << each->number);
        each->teamRole = RoleSupportAhead;
        PLAYER_setaction(*each, ACT_POSITION_ATTACK, {.force = true});
        put(*each, 1500, 1000);
        seesTheBall(*each);
        ACT_POSITION_ATTACK_handler(*each);
        // Planning starts the timer at twice his number instead of 0. Numbers 5 and 6 start at 10
        // and 12, so two men with the same holding time who plan together come up for their next
        // plan two ticks apart.
        EXPECT_EQ(each->steptimer, 2 * each->number);
        EXPECT_NE(each->actionstep, 0) << "a plan was made";
    }
}

TEST_F(SupportReplanning, HeHoldsASupportPlaceFor36TicksAndARunFor60) {
    constexpr struct {
        const char* name;
        TeamRole role;
        int32_t ticks;
        bool plansAgain;
    } kCases[] = {
        {"support place, a tick short", RoleSupportLeft, 35, false},
        {"support place, time up", RoleSupportLeft, 36, true},
        {"support behind, time up", RoleSupportBehind, 36, true},
        {"a run, a tick short", RoleAttackingRun, 59, false},
        {"a run, time up", RoleAttackingRun, 60, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 6);
        who.teamRole = c.role;
        PLAYER_setaction(who, ACT_POSITION_ATTACK, {.force = true});
        // From here the ball on the centre spot is about 1803 away, far outside the distance at
        // which a near ball would make him plan again, so only the timer can decide.
        put(who, 1500, 1000);
        seesTheBall(who);
        PLAYER_setstep(who, 1);
        // The timer is written after the step because a change of step can clear it, as the return
        // to step 0 below does. The limit counts as soon as it is reached: 35 holds a support
        // place and 36 ends it.
        who.steptimer = c.ticks;
        ACT_POSITION_ATTACK_handler(who);
        if (c.plansAgain) {
            EXPECT_EQ(who.actionstep, 0);
            EXPECT_EQ(who.steptimer, 0);
        } else {
            EXPECT_EQ(who.actionstep, 1);
        }
    }
}

TEST_F(SupportReplanning, HePlansAgainAtOnceWhenTheBallComesNearOrTheTeamGoesThrough) {
    constexpr struct {
        const char* name;
        int32_t ballDistance;
        bool wingAttack;
        bool throughBall;
        bool plansAgain;
    } kCases[] = {
        {"the ball 384 away", 384, false, false, false},
        {"the ball 383 away", 383, false, false, true},
        {"a wing attack", 1000, true, false, true},
        {"a team-mate through on goal", 1000, false, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 6);
        who.teamRole = RoleSupportLeft;
        // Both team settings outlast a row, so each row writes them either way; otherwise the wing
        // attack would still be on in the row that tests the man through on goal.
        if (c.wingAttack) {
            team().teamflags.set(TeamFlag::WingAttack);
        } else {
            team().teamflags.clear(TeamFlag::WingAttack);
        }
        team().throughPlayer = c.throughBall ? &outfieldOf(team(), 9) : nullptr;
        PLAYER_setaction(who, ACT_POSITION_ATTACK, {.force = true});
        // The ball lies at the origin, so his z is his distance from it. The limit itself does not
        // count as near: 384 holds and 383 plans again.
        put(who, 0, c.ballDistance);
        seesTheBall(who);
        PLAYER_setstep(who, 1);
        // Five ticks is far short of the 36 for a support place, so a new plan here can only come
        // from the row's own cause.
        who.steptimer = 5;
        ACT_POSITION_ATTACK_handler(who);
        // Read as: at once, without waiting out the timer; going back to planning clears the step's timer.
        if (c.plansAgain) {
            EXPECT_EQ(who.actionstep, 0);
            EXPECT_EQ(who.steptimer, 0);
        } else {
            EXPECT_EQ(who.actionstep, 1);
            // The timer still reads 5 after the call, so the handler itself does not advance it.
            EXPECT_EQ(who.steptimer, 5);
        }
    }
}

TEST_F(SupportReplanning, ARunBesideAManThroughOnGoalAimsBetween144And848ShortOfTheGoalLine) {
    // With the offside rule off and his own goalkeeper holding the ball far away, nothing else moves the point: its z
    // is 2832 - 144 - 16 x (a draw mod 45), from 2688 down to 1984.
    const uint16_t rules = matchsettings.rulebits;
    // The match settings are global, so the old rules are kept and put back at the end. The checks
    // between are EXPECTs, which do not leave the test early, so the last line is reached even
    // when one fails.
    matchsettings.rulebits = static_cast<uint16_t>(rules & ~kRuleOffside);
    for (const bool otherTeam : {false, true}) {
        for (uint32_t seed = 0; seed < 24; ++seed) {
            SCOPED_TRACE(testing::Message() << (otherTeam ? "towards -z" : "towards +z") << " seed " << seed);
            startStill();
            // The rule is switched off again after startStill() so that it holds whatever that
            // set-up does to the settings.
            matchsettings.rulebits = static_cast<uint16_t>(rules & ~kRuleOffside);
            MatchTeam& side = otherTeam ? rivals() : team();
            // Multiplying z by this sign turns both directions of play into one frame, so one set
            // of bounds serves both teams.
            const int32_t forward = side.side == 0 ? 1 : -1;
            MatchPlayer& keeper = keeperOf(side);
            put(keeper, 0, -2700 * forward);
            BALL_takepossession(keeper, true);
            MatchPlayer& who = outfieldOf(side, 6);
            who.teamRole = RoleSupportAhead;
            who.line = LineMidfield;
            side.teamflags.clear(TeamFlag::WingAttack);
            side.throughPlayer = &outfieldOf(side, 9);
            PLAYER_setaction(who, ACT_POSITION_ATTACK, {.force = true});
            put(who, 0, 0);
            seesTheBall(who);
            // Cleared so that the check at the end shows that this plan set it.
            who.playerflags.clear(PlayerFlag::CoverSwap);
            // Seeding comes last before the call, so that the set-up uses up none of the draws and
            // the seed alone varies the point.
            seedRun(seed + 300);
            ACT_POSITION_ATTACK_handler(who);
            const int32_t z = who.mover.target.z * forward;
            EXPECT_GE(z, 1984);
            EXPECT_LE(z, 2688);
            // A draw of 10 gives 2832 - 144 - 160 = 2528, which is 160 below 2688 and so a
            // multiple of 16; the largest, 44, gives 1984.
            EXPECT_EQ((2688 - z) % 16, 0);
            EXPECT_EQ(who.actionstep, 2) << "running";
            EXPECT_TRUE(who.playerflags.has(PlayerFlag::CoverSwap));
        }
    }
    matchsettings.rulebits = rules;
}

}  // namespace
