// The engine's hooks, the period reset, the turn of the mentality check and the match reset.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/vector_math.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Test cases built on this fixture run a table of rows inside one test body, so the fixture's own
// setup happens once per test and not once per row. Each row therefore leaves the engine and
// restores plain settings itself before it builds its match; a row that skipped this would start
// from the state the row before it left behind.
class EngineStartCases : public MatchTest {};

TEST(EngineHooks, TheDefaultHooksAnswerTwoAndNothingAndANullLeavesAHookAsItWas) {
    // The hooks are global and this test has no fixture, so it copies them here and puts them back
    // at the end. The checks between are EXPECTs, which carry on after a failure, so a failed
    // check still reaches the restore.
    const MatchHooks saved = matchhooks;
    matchhooks = MatchHooks{};
    EXPECT_EQ(matchhooks.first(), 2);
    EXPECT_EQ(matchhooks.second(), 0);

    setmatchhooks([] { return 7; }, nullptr);
    EXPECT_EQ(matchhooks.first(), 7);
    EXPECT_EQ(matchhooks.second(), 0);

    setmatchhooks(nullptr, [] { return 9; });
    EXPECT_EQ(matchhooks.first(), 7);
    EXPECT_EQ(matchhooks.second(), 9);

    setmatchhooks(nullptr, nullptr);
    EXPECT_EQ(matchhooks.first(), 7);
    EXPECT_EQ(matchhooks.second(), 9);
    matchhooks = saved;
}

// In training only the open-play drill starts each period from a kick-off at the centre spot; the set-piece drills
// keep their play state and their ball.
TEST_F(EngineStartCases, APeriodResetStartsFromAKickOffAndKeepsOnlyTheLastingFlags) {
    struct Row {
        const char* name;
        GameType gametype;
        DrillType drill;
        // True when the reset should set both play states to KickOff and move the ball to the
        // centre spot. The first row pairs a friendly with the corner drill to show that the drill
        // type counts only in training.
        bool fromKickOff;
    };
    const Row rows[] = {
        {"a match", GameType::Friendly, DrillType::Corner, true},
        {"the open-play drill", GameType::Training, DrillType::OpenPlay, true},
        {"the corner drill", GameType::Training, DrillType::Corner, false},
        {"the penalty drill", GameType::Training, DrillType::Penalty, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        // The game type has to be in the settings before loadMatch, while the drill type is
        // written after it, straight into the drill state.
        matchsettings.gametype = row.gametype;
        loadMatch();
        drillphase.drilltype = row.drill;
        // Every value seeded from here on differs from what a reset would write, so a field the
        // reset missed shows up. InPlay and Foul also differ from each other and from KickOff,
        // which tells a kept state from a rewritten one.
        enginestate.playstate = PlayState::InPlay;
        enginestate.restartstate = PlayState::Foul;
        enginestate.sideorder = 1;
        enginestate.mentalityside = 1;
        enginestate.possessionticks = 5;
        enginestate.slowpossessionticks = 6;
        enginestate.skipsteps = 7;
        enginestate.flags.bits = 0xFFFFFFFFu;
        BALL_place(Vec3{100, 0, 200});

        ENG_resetperiodstate();

        EXPECT_EQ(enginestate.playstate, row.fromKickOff ? PlayState::KickOff : PlayState::InPlay);
        EXPECT_EQ(enginestate.restartstate, row.fromKickOff ? PlayState::KickOff : PlayState::Foul);
        EXPECT_EQ(enginestate.sideorder, 0);
        EXPECT_EQ(enginestate.mentalityside, 0);
        EXPECT_EQ(enginestate.possessionticks, 0u);
        EXPECT_EQ(enginestate.slowpossessionticks, 0u);
        EXPECT_EQ(enginestate.skipsteps, 0u);
        // The upper half stays; of the lower half only 0x0002, 0x0008 and 0x0400..0x8000: 0xFFFF0000 | 0xFC0A.
        EXPECT_EQ(enginestate.flags.bits, 0xFFFFFC0Au);
        // The ball's place is noted before the ball goes to the centre spot.
        EXPECT_EQ(enginestate.periodstartball, (Vec3{100, 0, 200}));
        EXPECT_EQ(ball.position, row.fromKickOff ? (Vec3{0, 0, 0}) : (Vec3{100, 0, 200}));
        // The focus is compared as an address: it points at the live ball position, so it follows
        // the ball wherever the reset leaves it.
        EXPECT_EQ(enginestate.focus, &ball.position);
    }
}

TEST_F(EngineStartCases, TheMentalityCheckTurnsToTheOtherTeamOnceMoreThanThirtyTicksHavePassed) {
    struct Row {
        const char* name;
        uint32_t ticksBefore;
        // Ticks added in a single advance. The limit is tested on the sum, and a turn drops the
        // excess: 25 + 6 = 31 leaves 0, not 1.
        int32_t step;
        int32_t sideBefore;
        bool turns;
        uint32_t ticksAfter;
    };
    const Row rows[] = {
        {"29 + 1 = 30 is not more than 30", 29, 1, 0, false, 30},
        {"30 + 1 = 31 turns and starts again", 30, 1, 0, true, 0},
        {"24 + 6 = 30 is not more than 30", 24, 6, 0, false, 30},
        {"25 + 6 = 31 in one step turns", 25, 6, 0, true, 0},
        {"the turn after the second team's goes back to the first", 30, 1, 1, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        startOpenPlay();
        matchclock.mentalityticks = row.ticksBefore;
        enginestate.mentalityside = row.sideBefore;
        advance(row.step);
        // The expected sums hold only if the whole step was taken, so a shortened step ends the
        // test here instead of failing the later checks misleadingly.
        ASSERT_EQ(matchclock.stepticks, row.step) << "a wake time cut the step";
        EXPECT_EQ(matchclock.mentalityticks, row.ticksAfter);
        // The side is 0 or 1, so 1 - side gives the other team: 0 becomes 1 and 1 becomes 0.
        EXPECT_EQ(enginestate.mentalityside, row.turns ? 1 - row.sideBefore : row.sideBefore);
    }
}

// Kept at namespace scope because the event callback is a lambda without captures and could not
// reach a local counter. It outlives each row, so every row zeroes it before registering.
int shootOutResets = 0;

// A match reset: the cameras look at the penalty spot in a shoot-out-only match and at the ball otherwise, the clocks
// start from nothing, and of the match flags only the lasting one survives.
TEST_F(EngineStartCases, AResetStartsTheClocksAfreshAndLooksWhereTheMatchBegins) {
    struct Row {
        const char* name;
        GameType gametype;
        uint8_t matchflags;
        // Only 0x80 lasts, and the reset does not set it by itself: 0xFF becomes 0x80, but 0x7F,
        // which lacks that bit, becomes 0x00.
        uint8_t matchflagsAfter;
        bool atPenaltySpot;
    };
    const Row rows[] = {
        {"a friendly looks at the ball", GameType::Friendly, 0xFF, 0x80, false},
        {"a shoot-out looks at the penalty spot", GameType::ShootOut, 0x7F, 0x00, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        matchsettings.gametype = row.gametype;
        loadMatch();
        shootOutResets = 0;
        // The registration must succeed, or the friendly's expected count of 0 would pass without
        // proving anything.
        ASSERT_TRUE(EVT_register(MatchEvent::ShootOutReset, [](MatchEvent) { ++shootOutResets; }));
        matchclock.periodlength = 240;
        matchclock.matchseconds = 500;
        matchclock.periodseconds = 100;
        matchclock.addedseconds = 30;
        matchclock.clockfraction = 59;
        matchclock.ticks = 9000;
        matchclock.fatigueinterval = 1600;
        matchclock.fatigueticks = 70;
        matchclock.matchflags.bits = row.matchflags;
        enginestate.flags.set(EngineFlag::Halted, EngineFlag::TrickSucceeded);
        enginestate.resetmark = 0;

        resetmatch(7);

        EXPECT_EQ(matchclock.periodlength, 0u);
        EXPECT_EQ(matchclock.matchseconds, 0u);
        EXPECT_EQ(matchclock.periodseconds, 0u);
        EXPECT_EQ(matchclock.addedseconds, 0u);
        EXPECT_EQ(matchclock.clockfraction, 0u);
        EXPECT_EQ(matchclock.ticks, 0u);
        EXPECT_EQ(matchclock.fatigueinterval, 0u);
        EXPECT_EQ(matchclock.fatigueticks, 0u);
        EXPECT_EQ(matchclock.matchflags.bits, row.matchflagsAfter);
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::Halted));
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::TrickSucceeded));
        EXPECT_EQ(enginestate.resetmark, 142);
        if (row.atPenaltySpot) {
            // Either end's spot is accepted, since the test does not fix which goal the shoot-out
            // uses. The event must fire exactly once.
            EXPECT_TRUE(enginestate.focus == &pitch.penaltyspot[0] || enginestate.focus == &pitch.penaltyspot[1]);
            EXPECT_EQ(shootOutResets, 1);
        } else {
            EXPECT_EQ(enginestate.focus, &ball.position);
            EXPECT_EQ(shootOutResets, 0);
        }
    }
}

}  // namespace
