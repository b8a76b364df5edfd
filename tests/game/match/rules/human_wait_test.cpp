// How long a restart waits for a human who presses nothing, and what the match clock does meanwhile.
#include "game/match/ball/set_piece_aim.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

constexpr int kHome = 0;
constexpr uint32_t kSecondsToTakeRestart = 30;
constexpr int32_t kKickOffWaitTicks = 30 * kTicksPerSecond;
constexpr int32_t kKeeperHoldTicks = 15 * kTicksPerSecond;

using HumanWait = RulesTest;

void bindHuman() {
    ENG_bindcontrolslot(0, kHome, 0, kKeyboardControlSet);
}

const MatchPlayer* human() {
    return controlslots[0].player;
}

bool hasKicked(const MatchPlayer* taker) {
    return inOpenPlay() || (taker && taker->action == ACT_KICK);
}

void advanceUntilSecond(uint32_t second) {
    while (matchclock.periodseconds < second) advancematch(1 << 16, 1 << 16);
}

// With the clock running through stoppages, as it does unless the options stop it, the computer takes the kick in the
// first tick past half a minute of the clock from the moment that the human could aim.
TEST_F(HumanWait, AnAimedRestartIsTakenForTheHumanAfterHalfAMinuteOfTheClock) {
    for (const Stoppage& each : homeSetPieces()) {
        SCOPED_TRACE(each.name);
        kickOff();
        bindHuman();
        each.stopPlay();
        ASSERT_TRUE(playUntil([] { return enginestate.mayAim; }, 60));
        // The taker of a throw-in hands the control to his receiver as he aims.
        const MatchPlayer* const taker = setpieceaim.aimtaker ? setpieceaim.aimtaker : human();
        ASSERT_NE(taker, nullptr);
        EXPECT_EQ(taker->team->index, kHome);
        const uint32_t aimFrom = matchclock.periodseconds;

        advanceUntilSecond(aimFrom + kSecondsToTakeRestart);
        EXPECT_FALSE(hasKicked(taker)) << "at the deadline";
        advanceUntilSecond(aimFrom + kSecondsToTakeRestart + 1);
        advance(2);
        EXPECT_TRUE(hasKicked(taker)) << "a second past it";
        ASSERT_TRUE(playResumes(10));
        EXPECT_EQ(ball.kicker->team->index, kHome);
    }
}

// With the clock stopped at dead balls, the half minute never passes: the human may take as long as he likes.
TEST_F(HumanWait, AnAimedRestartWaitsWithoutEndWhileTheClockStands) {
    matchsettings.clockstopsdead = 1;
    for (const Stoppage& each : homeSetPieces()) {
        SCOPED_TRACE(each.name);
        kickOff();
        bindHuman();
        each.stopPlay();
        ASSERT_TRUE(playUntil([] { return enginestate.mayAim; }, 60));
        const uint32_t clock = matchclock.periodseconds;
        EXPECT_FALSE(playUntil(inOpenPlay, 120));
        EXPECT_EQ(matchclock.periodseconds, clock);
        EXPECT_EQ(matchclock.addedseconds, 0u);
    }
}

// While the clock runs through a human's wait, the first ten seconds of the stoppage are free and the rest is added.
TEST_F(HumanWait, TheWaitAddsTimeBeyondTheFreeTenSeconds) {
    kickOff();
    bindHuman();
    touch(player(1, 3));
    putOut({900, 0, -2840});
    const uint32_t stoppedAt = matchclock.periodseconds;
    ASSERT_TRUE(playResumes(60));
    const uint32_t stoppage = matchclock.periodseconds - stoppedAt;
    EXPECT_GT(stoppage, kSecondsToTakeRestart);
    EXPECT_NEAR(matchclock.addedseconds, stoppage - 10, 1);
}

// A restart of the computer's side is not held up by the human on the other.
TEST_F(HumanWait, AComputerTakerDoesNotWaitForTheHuman) {
    const Stoppage awayRestarts[] = {
        {"throw-in", [] { touch(player(0, 3)), putOut(Vec3(2050, 0, 700)); }},
        {"goal kick", [] { touch(player(0, 3)), putOut(Vec3(900, 0, 2840)); }},
        {"free kick", [] { foul(player(0, 3), FoulKind::Plain, Vec3(300, 0, -1700)); }},
    };
    for (const Stoppage& each : awayRestarts) {
        SCOPED_TRACE(each.name);
        kickOff();
        bindHuman();
        each.stopPlay();
        ASSERT_TRUE(playResumes(15));
        EXPECT_EQ(ball.kicker->team->index, 1);
        EXPECT_EQ(matchclock.addedseconds, 0u);
    }
}

// The kick-off counts its own half minute, in ticks, so it ends even while the clock stands.
TEST_F(HumanWait, AHumanKickOffIsTakenForHimAfterHalfAMinuteWhateverTheClock) {
    for (const uint32_t clockStopsDead : {0u, 1u}) {
        SCOPED_TRACE(clockStopsDead);
        matchsettings.clockstopsdead = clockStopsDead;
        kickOff();
        bindHuman();
        score(1);
        const MatchPlayer* taker = nullptr;
        ASSERT_TRUE(playUntil(
            [&taker] {
                taker = human();
                return taker && taker->action == ACT_KICKOFF && taker->actionstep == 3;
            },
            60));
        const uint32_t clock = matchclock.periodseconds;
        int32_t waited = 0;
        int32_t longest = 0;
        for (; taker->action == ACT_KICKOFF && waited < 2 * kKickOffWaitTicks; ++waited) {
            if (taker->actionstep == 3) longest = std::max(longest, taker->steptimer);
            advance(1);
        }
        EXPECT_EQ(longest, kKickOffWaitTicks - 1);
        EXPECT_EQ(taker->action, ACT_KICK);
        EXPECT_NEAR(waited, kKickOffWaitTicks, 2);  // counted from the step's first tick or two
        EXPECT_EQ(matchclock.periodseconds - clock, clockStopsDead ? 0u : kSecondsToTakeRestart);
    }
}

// A human goalkeeper who holds the ball and presses nothing kicks it long after fifteen seconds of looking up.
TEST_F(HumanWait, AHumanKeeperHoldingTheBallKicksItAfterFifteenSeconds) {
    startOpenPlay();
    bindHuman();
    MatchPlayer& keeper = player(kHome, 0);
    switchcontrol(controlslots[0].player, &keeper);
    BALL_takepossession(keeper, true);
    ball.reservedby = &keeper;
    PLAYER_setaction(keeper, ACT_KEEPER_HOLD, {.runNow = true});
    constexpr int32_t kLookingUp = 5;
    ASSERT_TRUE(
        playUntil([&keeper] { return keeper.action == ACT_KEEPER_HOLD && keeper.actionstep == kLookingUp; }, 20));
    const uint32_t lookedUp = matchclock.ticks;
    while (keeper.action == ACT_KEEPER_HOLD && matchclock.ticks < lookedUp + 2 * kKeeperHoldTicks) advance(1);
    EXPECT_EQ(keeper.action, ACT_KICK);
    EXPECT_NEAR(matchclock.ticks - lookedUp, kKeeperHoldTicks, 3);
}

}  // namespace
