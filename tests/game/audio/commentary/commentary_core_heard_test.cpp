// The commentary's match-wide bookkeeping as it is heard: the ball's zone, the lines at half time and at the end, the
// points that a period's end awards, the best player, the goal areas and the timed remarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/audio/commentary/phrase.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

class CommentaryCoreHeard : public TriggerTest {
protected:
    void SetUp() override {
        listen();
        clockAt(0, 60);
    }

    static void scoreIs(int32_t side0, int32_t side1) {
        matchlog.score[0] = side0;
        matchlog.score[1] = side1;
    }

    static int32_t zoneWithBallAt(int32_t x, int32_t z) {
        ball.position = {x, 0, z};
        ball.holder = nullptr;
        COMMENT_tick();
        return ballZone();
    }

    // The match-state bit that says play is stopped for a restart or at full time is the match's 0x10, which the
    // simulation sets as its match-over bit; no other flag tells the commentary so. The play state is set against
    // the bit (in play while it is set, at the whistle while it is clear), so that only the bit can decide.
    static void playStoppedForARestart(bool stopped) {
        if (stopped) {
            matchclock.matchflags.set(MatchFlag::MatchOver);
            enginestate.playstate = PlayState::InPlay;
        } else {
            matchclock.matchflags.clear(MatchFlag::MatchOver);
            enginestate.playstate = PlayState::Whistle;
        }
    }

    static void expectHeardInOrder(int32_t first, int32_t second) {
        EXPECT_GE(positionOf(first), 0);
        EXPECT_GT(positionOf(second), positionOf(first));
    }

    // The position of a line in what was heard, or -1.
    static int positionOf(int32_t line) {
        const auto found = std::ranges::find(captured.phrases, line);
        return found == captured.phrases.end() ? -1 : static_cast<int>(found - captured.phrases.begin());
    }
};

// Zones by the ball's place: wide beyond half of the half-width, and along the pitch in bands at a quarter, a half and
// three quarters of the half-length; a ball exactly on a mark is in the inner zone.
TEST_F(CommentaryCoreHeard, TheBallsZoneIsCountedInwardFromEachGoal) {
    ASSERT_EQ(pitch.halflength % 4, 0);
    ASSERT_EQ(pitch.halfwidth % 2, 0);
    const int32_t h = pitch.halflength;
    const int32_t wideMark = pitch.halfwidth / 2;
    const struct {
        const char* name;
        int32_t x, z, zone;
    } cases[] = {
        {"on the centre spot", 0, 0, 6},
        {"exactly half of the half-width across is central", wideMark, 0, 6},
        {"a unit wider", wideMark + 1, 0, 7},
        {"wide on the other side", -wideMark - 1, 0, 7},
        {"exactly a quarter along", 0, h / 4, 6},
        {"a unit past a quarter", 0, h / 4 + 1, 4},
        {"exactly half-way along", 0, h / 2, 4},
        {"a unit past half-way", 0, h / 2 + 1, 2},
        {"exactly three quarters along", 0, 3 * h / 4, 2},
        {"a unit past three quarters", 0, 3 * h / 4 + 1, 0},
        {"near the other goal, wide", wideMark + 1, -3 * h / 4 - 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zoneWithBallAt(c.x, c.z), c.zone);
    }
}

// The half-time score: 387 + t and 204 + t with t = h (h + 1) / 2 + l for the higher and lower scores up to five; a
// score above five gives 408 and 225.
constexpr struct {
    const char* name;
    int32_t side0, side1;
    int32_t line, second;
} kHalfTimeCases[] = {
    {"nil-nil", 0, 0, 387, 204},   {"two-one", 2, 1, 391, 208},   {"one-two", 1, 2, 391, 208},
    {"five-four", 5, 4, 406, 223}, {"five-five", 5, 5, 407, 224}, {"six-nil", 6, 0, 408, 225},
    {"nil-six", 0, 6, 408, 225},
};

TEST_F(CommentaryCoreHeard, HalfTimeGivesTheScoreAndItsSecondLine) {
    for (const auto& c : kHalfTimeCases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(0, 240);
        scoreIs(c.side0, c.side1);
        later();
        captured = {};
        COMMENT_endperiod();
        EXPECT_TRUE(phrasesAreHeld());
        PHRASE_playheld();
        expectHeardInOrder(c.line, c.second);
    }
}

// The final score: 429 + t then 160 + t, or 450 then 181 above five.
constexpr struct {
    const char* name;
    int32_t side0, side1;
    int32_t line, second;
} kFinalScoreCases[] = {
    {"one-nil", 1, 0, 430, 161},
    {"nil-one", 0, 1, 430, 161},
    {"five-five", 5, 5, 449, 180},
    {"six-one", 6, 1, 450, 181},
};

TEST_F(CommentaryCoreHeard, TheFinalScoreIsSaidWithItsSecondLine) {
    for (const auto& c : kFinalScoreCases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(1, 240);
        scoreIs(c.side0, c.side1);
        later();
        captured = {};
        COMMENT_finalscore();
        expectHeardInOrder(c.line, c.second);
    }
}

TEST_F(CommentaryCoreHeard, NoFinalScoreInATargetScoreGame) {
    matchsettings.gametype = GameType::TargetScore;
    scoreIs(1, 0);
    clockAt(1, 240);
    later();
    captured = {};
    COMMENT_finalscore();
    EXPECT_EQ(positionOf(430), -1);
    EXPECT_EQ(positionOf(161), -1);
}

// At the end of a period that stops play, the leading side's players get 5 points A each, and the keeper of a side
// that has conceded nothing gets points B by the length of the halves: 4 up to 6 minutes, 8 up to 10, 15 up to 20,
// 30 beyond.
constexpr struct {
    const char* name;
    int32_t halfMinutes;
    int32_t keeperPoints;
} kCleanSheetCases[] = {
    {"6-minute halves", 6, 4},    {"7-minute halves", 7, 8},    {"10-minute halves", 10, 8},
    {"11-minute halves", 11, 15}, {"20-minute halves", 20, 15}, {"21-minute halves", 21, 30},
};

TEST_F(CommentaryCoreHeard, APeriodsEndRewardsTheLeadersAndAKeeperWithACleanSheet) {
    for (const auto& c : kCleanSheetCases) {
        SCOPED_TRACE(c.name);
        listen();
        matchsettings.halflength = c.halfMinutes;
        clockAt(0, 240);
        scoreIs(1, 0);
        playStoppedForARestart(true);
        COMMENT_endperiod();
        EXPECT_EQ(pointsOf(player(0, 0)).defence, c.keeperPoints);
        EXPECT_EQ(pointsOf(player(0, 0)).attack, 5);
        EXPECT_EQ(pointsOf(player(0, 7)).attack, 5);
        EXPECT_EQ(pointsOf(player(0, 7)).defence, 0);
        EXPECT_EQ(pointsOf(player(1, 0)).defence, 0);
        EXPECT_EQ(pointsOf(player(1, 7)).attack, 0);
    }
}

TEST_F(CommentaryCoreHeard, APeriodsEndWhilePlayRunsAwardsNothing) {
    clockAt(0, 240);
    scoreIs(1, 0);
    playStoppedForARestart(false);
    COMMENT_endperiod();
    EXPECT_EQ(pointsOf(player(0, 0)).defence, 0);
    EXPECT_EQ(pointsOf(player(0, 7)).attack, 0);
}

TEST_F(CommentaryCoreHeard, ALevelPeriodEndGivesTheKeepersNothing) {
    clockAt(0, 240);
    scoreIs(0, 0);
    playStoppedForARestart(true);
    COMMENT_endperiod();
    EXPECT_EQ(pointsOf(player(0, 0)).defence, 0);
    EXPECT_EQ(pointsOf(player(1, 0)).defence, 0);
    EXPECT_EQ(pointsOf(player(0, 7)).attack, 0);
}

// The best player has the largest sum of points; a tie goes to the player scanned later, side 1 after side 0; a match
// where every sum is below 0 has none.
TEST_F(CommentaryCoreHeard, TheBestPlayerHasTheMostPointsAndTheLaterOneWinsATie) {
    pointsOf(player(0, 3)).attack = 5;
    pointsOf(player(0, 4)).attack = 2;
    pointsOf(player(0, 4)).defence = 2;
    std::optional<BestPlayer> best = COMMENT_bestplayer();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->team, 0);
    EXPECT_EQ(best->squadindex, player(0, 3).attributes->squadindex);

    pointsOf(player(1, 2)).defence = 5;
    best = COMMENT_bestplayer();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->team, 1);
    EXPECT_EQ(best->squadindex, player(1, 2).attributes->squadindex);

    pointsOf(player(0, 5)).attack = 6;
    pointsOf(player(0, 5)).defence = -1;
    best = COMMENT_bestplayer();
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->team, 1) << "5 - 1 ties with 5, and the later player wins";
}

TEST_F(CommentaryCoreHeard, NobodyIsBestWhenEverySumIsBelowNothing) {
    for (int team = 0; team < 2; ++team) {
        for (MatchPlayer* p : matchteams[team].onPitch()) {
            pointsOf(*p).attack = -1;
        }
    }
    EXPECT_FALSE(COMMENT_bestplayer().has_value());
    pointsOf(player(1, 10)).attack = 0;
    const std::optional<BestPlayer> best = COMMENT_bestplayer();
    ASSERT_TRUE(best.has_value()) << "a sum of 0 counts";
    EXPECT_EQ(best->team, 1);
}

TEST_F(CommentaryCoreHeard, TheLeadingSideIsTheOneAhead) {
    scoreIs(2, 1);
    EXPECT_EQ(COMMENT_leadingteam(), 0);
    scoreIs(1, 2);
    EXPECT_EQ(COMMENT_leadingteam(), 1);
    scoreIs(3, 3);
    EXPECT_EQ(COMMENT_leadingteam(), kNoTeam);
}

// Either goal area: across within 480 of the middle, and along within 288 of the goal line.
TEST_F(CommentaryCoreHeard, TheGoalAreasAreTheirLinesIncluded) {
    const int32_t h = pitch.halflength;
    const struct {
        const char* name;
        int32_t x, z;
        bool inside;
    } cases[] = {
        {"on the goal area's corner", 480, h - 288, true},
        {"a unit wide of it", 481, h - 288, false},
        {"a unit out from its front line", 0, h - 289, false},
        {"on the goal line", 0, h, true},
        {"at the other end", -480, -h + 288, true},
        {"a unit out at the other end", 0, -h + 289, false},
        {"in the middle of the pitch", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(COMMENT_ingoalarea({c.x, 0, c.z}), c.inside);
    }
}

// Timed callbacks run once their delay has passed, again after the same delay while they say they are not done, and
// only five can wait at once.
std::array<int, 6> timerCalls{};
bool timerDoneAtSecondCall = false;

template <int N>
bool countedTimer() {
    ++timerCalls[N];
    return !(N == 0 && timerDoneAtSecondCall && timerCalls[N] < 2);
}

TEST_F(CommentaryCoreHeard, ATimedCallbackRunsWhenItsDelayHasPassed) {
    COMMENT_startmatch();
    timerCalls = {};
    timerDoneAtSecondCall = true;
    TIMER_add(countedTimer<0>, 10);
    matchclock.ticks += 9;
    COMMENT_tick();
    EXPECT_EQ(timerCalls[0], 0);
    matchclock.ticks += 1;
    COMMENT_tick();
    EXPECT_EQ(timerCalls[0], 1);
    matchclock.ticks += 9;
    COMMENT_tick();
    EXPECT_EQ(timerCalls[0], 1) << "not done: the delay starts again from the call";
    matchclock.ticks += 1;
    COMMENT_tick();
    EXPECT_EQ(timerCalls[0], 2);
    matchclock.ticks += 100;
    COMMENT_tick();
    EXPECT_EQ(timerCalls[0], 2) << "done: released";
}

TEST_F(CommentaryCoreHeard, ASixthTimedCallbackIsDropped) {
    COMMENT_startmatch();  // all five nodes free
    timerCalls = {};
    timerDoneAtSecondCall = false;
    TIMER_add(countedTimer<0>, 5);
    TIMER_add(countedTimer<1>, 5);
    TIMER_add(countedTimer<2>, 5);
    TIMER_add(countedTimer<3>, 5);
    TIMER_add(countedTimer<4>, 5);
    TIMER_add(countedTimer<5>, 5);
    matchclock.ticks += 5;
    COMMENT_tick();
    EXPECT_EQ(timerCalls, (std::array<int, 6>{1, 1, 1, 1, 1, 0}));
    TIMER_add(countedTimer<5>, 5);
    matchclock.ticks += 5;
    COMMENT_tick();
    EXPECT_EQ(timerCalls[5], 1) << "a node freed by a finished callback is used again";
}

// The kick-off line, only in a period's first two seconds: 463 for the first half, 467 for the second.
constexpr struct {
    const char* name;
    uint32_t period;
    uint32_t seconds;
    int32_t line;
    bool heard;
} kKickOffCases[] = {
    {"the first half's kick-off", 0, 0, 463, true},         {"a second into the first half", 0, 1, 463, true},
    {"two seconds into the first half", 0, 2, 463, false},  {"the second half's kick-off", 1, 0, 467, true},
    {"two seconds into the second half", 1, 2, 467, false},
};

TEST_F(CommentaryCoreHeard, TheKickOffIsCalledInThePeriodsFirstTwoSeconds) {
    for (const auto& c : kKickOffCases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(c.period, c.seconds);
        later();
        captured = {};
        COMMENT_kickoff();
        EXPECT_EQ(heardLine(c.line), c.heard);
    }
}

TEST_F(CommentaryCoreHeard, ComingBackFromAReplayIsRemarkedOn) {
    later();
    COMMENT_endreplay();
    EXPECT_TRUE(heardLine(513));
}

}  // namespace
