// The commentary's sense of the whole match: the ball's zone on the pitch, who leads, the best player, the points at a
// period's end, the lines at half time and full time, the kick-off line and the score remark after a goal.
#include <gtest/gtest.h>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/phrase.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "heard_triggers.h"

namespace {

class MatchTime : public TriggerTest {
protected:
    void SetUp() override { listen(); }

    // The lines held at a period's end, as the period-end sequence lets them go.
    static std::vector<int32_t> heldLines() {
        captured = {};
        PHRASE_playheld();
        return captured.phrases;
    }
};

// Zones: 0 and 1 near a goal to 6 and 7 about the half-way line, odd ones wide. On this pitch the half-length is 2832
// (marks at 708, 1416 and 2124) and the half-width 2040 (wide beyond 1020).
struct ZoneCase {
    const char* name;
    int32_t x;
    int32_t z;
    int32_t zone;
};
constexpr ZoneCase kZones[] = {
    {"the centre spot", 0, 0, 6},
    {"at the quarter mark is still central", 0, 708, 6},
    {"just beyond the quarter mark", 0, 709, 4},
    {"at the half mark", 0, 1416, 4},
    {"just beyond the half mark", 0, 1417, 2},
    {"at the three-quarter mark", 0, 2124, 2},
    {"just beyond it, near the goal", 0, 2125, 0},
    {"near the other goal", 0, -2125, 0},
    {"at half the half-width is not wide", 1020, 0, 6},
    {"just beyond it is wide", 1021, 0, 7},
    {"wide on the other side near a goal", -1021, -2500, 1},
};

TEST_F(MatchTime, PlacesTheBallInItsZone) {
    ASSERT_EQ(pitch.halflength, 2832);
    ASSERT_EQ(pitch.halfwidth, 2040);
    for (const ZoneCase& c : kZones) {
        SCOPED_TRACE(c.name);
        ball.position = {c.x, 0, c.z};
        COMMENT_tick();
        EXPECT_EQ(ballZone(), c.zone);
    }
}

TEST_F(MatchTime, SaysWhoLeads) {
    matchlog.score = {2, 1};
    EXPECT_EQ(COMMENT_leadingteam(), 0);
    matchlog.score = {1, 2};
    EXPECT_EQ(COMMENT_leadingteam(), 1);
    matchlog.score = {1, 1};
    EXPECT_EQ(COMMENT_leadingteam(), kNoTeam);
}

// The best player has the highest sum of points on the pitch, the later one on a tie, side 1 after side 0.
TEST_F(MatchTime, ChoosesTheBestPlayerLaterOnATie) {
    auto& side0 = commentary.stats[0].players;
    auto& side1 = commentary.stats[1].players;
    side0[3] = {.attack = 6, .defence = 4};
    side1[2] = {.attack = 10, .defence = 0};
    auto best = COMMENT_bestplayer();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->team, 1);
    EXPECT_EQ(best->squadindex, 2);

    side0[5] = {.attack = 11, .defence = 0};
    best = COMMENT_bestplayer();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->team, 0);
    EXPECT_EQ(best->squadindex, 5);

    side1[12] = {.attack = 50, .defence = 0};  // on the bench
    best = COMMENT_bestplayer();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->squadindex, 5) << "only players on the pitch count";
}

TEST_F(MatchTime, FindsNoBestPlayerWhenEveryoneIsBelowNothing) {
    for (auto& side : commentary.stats) {
        for (auto& p : side.players) {
            p = {.attack = -1, .defence = 0};
        }
    }
    EXPECT_FALSE(COMMENT_bestplayer());
}

TEST_F(MatchTime, ChoosesTheLastPlayerWhenAllAreEven) {
    const auto best = COMMENT_bestplayer();
    ASSERT_TRUE(best);
    EXPECT_EQ(best->team, 1);
    EXPECT_EQ(best->squadindex, matchteams[1].onPitch().back()->attributes->squadindex);
}

// Reading: "play stopped for a restart" is the match-state bit 0x10, which the rules set once the match is over, so
// these points come once, at the match's end.
// At a period's end that stops play (for a restart, or for good): the keeper whose goal is untouched gets points by
// the half length while the scores differ, and every player of the leading side five.
struct PeriodPointsCase {
    const char* name;
    uint32_t halflength;
    std::array<uint32_t, 2> score;
    bool stopped;
    int32_t keeper0B;
    int32_t player0A;
    int32_t keeper1B;
};
constexpr PeriodPointsCase kPeriodPoints[] = {
    {"six-minute halves", 6, {1, 0}, true, 4, 5, 0},
    {"seven-minute halves", 7, {1, 0}, true, 8, 5, 0},
    {"ten-minute halves", 10, {1, 0}, true, 8, 5, 0},
    {"eleven-minute halves", 11, {1, 0}, true, 15, 5, 0},
    {"twenty-minute halves", 20, {1, 0}, true, 15, 5, 0},
    {"twenty-one-minute halves", 21, {1, 0}, true, 30, 5, 0},
    {"level at nil gives nobody anything", 6, {0, 0}, true, 0, 0, 0},
    {"level with goals gives nobody anything", 6, {1, 1}, true, 0, 0, 0},
    {"a period that ends in play gives nothing", 6, {1, 0}, false, 0, 0, 0},
};

TEST_F(MatchTime, AwardsPointsAtAPeriodsEnd) {
    for (const PeriodPointsCase& c : kPeriodPoints) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(0, 60);
        matchsettings.halflength = c.halflength;
        matchlog.score = c.score;
        // The match-state bit of play stopped for a restart or for good, which the simulation names MatchOver.
        if (c.stopped) {
            matchclock.matchflags.set(MatchFlag::MatchOver);
        } else {
            matchclock.matchflags.clear(MatchFlag::MatchOver);
        }
        COMMENT_endperiod();
        EXPECT_EQ(commentary.stats[0].players[0].defence, c.keeper0B);
        EXPECT_EQ(commentary.stats[0].players[0].attack, c.player0A) << "the keeper is a player of his side";
        EXPECT_EQ(commentary.stats[0].players[7].attack, c.player0A);
        EXPECT_EQ(commentary.stats[0].players[12].attack, 0) << "on the bench";
        EXPECT_EQ(commentary.stats[1].players[0].defence, c.keeper1B);
        EXPECT_EQ(commentary.stats[1].players[7].attack, 0);
    }
    matchsettings.halflength = plainMatchSettings().halflength;
}

// Half time: the score line and its second phrase, held until the period-end sequence lets them go.
struct HalfTimeCase {
    const char* name;
    std::array<uint32_t, 2> score;
    int32_t first;
    int32_t second;
};
constexpr HalfTimeCase kHalfTime[] = {
    {"nil-nil", {0, 0}, 387, 204},   {"one-nil", {1, 0}, 388, 205},
    {"two-one", {2, 1}, 391, 208},   {"one-two reads as two-one", {1, 2}, 391, 208},
    {"five-five", {5, 5}, 407, 224}, {"five-four", {5, 4}, 406, 223},
    {"six-nil", {6, 0}, 408, 225},   {"nil-six", {0, 6}, 408, 225},
};

TEST_F(MatchTime, SaysTheHalfTimeScore) {
    for (const HalfTimeCase& c : kHalfTime) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(0, 240);
        matchlog.score = c.score;
        captured = {};
        COMMENT_endperiod();
        EXPECT_TRUE(captured.phrases.empty()) << "held";
        EXPECT_EQ(heldLines(), (std::vector<int32_t>{c.first, c.second}));
    }
}

TEST_F(MatchTime, SaysNothingAtHalfTimeOfADemonstrationOrAMarkedMatch) {
    matchsettings.gametype = GameType::Demonstration;
    listen();
    clockAt(0, 240);
    COMMENT_endperiod();
    EXPECT_TRUE(heldLines().empty());
    matchsettings.gametype = plainMatchSettings().gametype;

    matchsettings.singleMatchInContext = true;
    listen();
    clockAt(0, 240);
    COMMENT_endperiod();
    EXPECT_TRUE(heldLines().empty());
    matchsettings.singleMatchInContext = false;
}

// Full time of a friendly: the final score, 1-0 as 430 then 161, above five as 450 then 181.
TEST_F(MatchTime, SaysTheFinalScoreOfAFriendly) {
    struct {
        const char* name;
        std::array<uint32_t, 2> score;
        int32_t first;
        int32_t second;
    } cases[] = {
        {"one-nil", {1, 0}, 430, 161},
        {"nil-nil", {0, 0}, 429, 160},
        {"three-two", {2, 3}, 437, 168},
        {"six-two", {6, 2}, 450, 181},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = GameType::Friendly;
        listen();
        clockAt(1, 240);
        enginestate.playstate = PlayState::PeriodOver;
        matchlog.score = c.score;
        COMMENT_endperiod();
        EXPECT_EQ(heldLines(), (std::vector<int32_t>{c.first, c.second}));
    }
    matchsettings.gametype = plainMatchSettings().gametype;
}

// Reading: play state 14 is a period that is over while the match goes on (the rules' end state); only then does a
// half of extra time close with its own line rather than the match-end lines.
TEST_F(MatchTime, ClosesACompetitionMatchAndExtraTimeWithTheirLines) {
    struct {
        const char* name;
        GameType type;
        uint32_t period;
        int32_t line;
    } cases[] = {
        {"full time of a season match", GameType::Season, 1, 724},
        {"the first half of extra time", GameType::Friendly, 2, 454},
        {"the second half of extra time", GameType::Friendly, 3, 461},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.type;
        listen();
        clockAt(c.period, 240);
        enginestate.playstate = PlayState::PeriodOver;
        matchlog.score = {1, 1};
        COMMENT_endperiod();
        EXPECT_EQ(heldLines(), std::vector<int32_t>{c.line});
    }
    matchsettings.gametype = plainMatchSettings().gametype;
}

TEST_F(MatchTime, SaysTheKickOffLineOnlyAtTheStart) {
    struct {
        const char* name;
        uint32_t period;
        uint32_t seconds;
        int32_t line;  // -1: none
    } cases[] = {
        {"the first half's kick-off", 0, 0, 463},
        {"a second into the first half", 0, 1, 463},
        {"three seconds into the first half", 0, 3, -1},
        {"the second half's kick-off", 1, 0, 467},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(c.period, c.seconds);
        later(200);
        captured = {};
        COMMENT_kickoff();
        if (c.line < 0) {
            EXPECT_TRUE(captured.phrases.empty());
        } else {
            EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        }
    }
}

// After a goal, the score is remarked on 8 to 10 ticks later with the ball away from the goals.
TEST_F(MatchTime, RemarksOnTheScoreShortlyAfterAGoal) {
    struct {
        const char* name;
        std::array<uint32_t, 2> score;
        int32_t line;
    } cases[] = {
        {"one-nil", {1, 0}, 1031},          {"one-all", {1, 1}, 1032},          {"two-nil", {2, 0}, 1033},
        {"two-one afresh", {2, 1}, 1018},   {"three-two afresh", {2, 3}, 1020}, {"four-three afresh", {4, 3}, 1023},
        {"five-four afresh", {5, 4}, 1027}, {"five-nil", {5, 0}, 1045},         {"above five", {6, 0}, 1051},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(0, 60);
        ball.position = {0, 0, 0};
        matchlog.score = c.score;
        COMMENT_aftergoal();
        for (int i = 0; i < 7; ++i) {
            matchclock.ticks += 1;
            COMMENT_tick();
        }
        EXPECT_TRUE(captured.phrases.empty()) << "not before 8 ticks";
        for (int i = 0; i < 3; ++i) {
            matchclock.ticks += 1;
            COMMENT_tick();
        }
        EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        EXPECT_FALSE(commentary.scoreRemarkDue);
    }
}

TEST_F(MatchTime, RemarksOnAScoreLikeTheLastInThePlainWay) {
    clockAt(0, 60);
    ball.position = {0, 0, 0};
    const auto remark = [](std::array<uint32_t, 2> score) {
        matchlog.score = score;
        captured = {};
        COMMENT_aftergoal();
        for (int i = 0; i < 12; ++i) {
            matchclock.ticks += 1;
            COMMENT_tick();
        }
        return captured.phrases;
    };
    EXPECT_EQ(remark({2, 1}), std::vector<int32_t>{1018});
    later();
    EXPECT_EQ(remark({2, 1}), std::vector<int32_t>{1034}) << "the lower score is the one remarked last";
    later();
    EXPECT_EQ(remark({3, 1}), std::vector<int32_t>{1037});
    later();
    EXPECT_EQ(remark({3, 2}), std::vector<int32_t>{1020});
}

TEST_F(MatchTime, WaitsWithTheScoreRemarkWhileTheBallIsNearAGoal) {
    clockAt(0, 60);
    ball.position = {0, 0, 2500};
    matchlog.score = {1, 0};
    COMMENT_aftergoal();
    for (int i = 0; i < 30; ++i) {
        matchclock.ticks += 1;
        COMMENT_tick();
    }
    EXPECT_TRUE(captured.phrases.empty());
    ball.position = {0, 0, 0};
    matchclock.ticks += 1;
    COMMENT_tick();
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{1031});
}

TEST_F(MatchTime, SaysTheReplayIsOver) {
    COMMENT_endreplay();
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{513});
}

TEST_F(MatchTime, KnowsTheGoalAreas) {
    struct {
        const char* name;
        Vec3 at;
        bool inside;
    } cases[] = {
        {"on the goal line at the post of the goal area", {480, 0, 2832}, true},
        {"a unit outside its width", {481, 0, 2832}, false},
        {"at its front edge", {0, 0, 2832 - 288}, true},
        {"a unit in front of it", {0, 0, 2832 - 289}, false},
        {"at the other end", {-480, 0, -2600}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(COMMENT_ingoalarea(c.at), c.inside);
    }
}

}  // namespace

namespace {

inline int timerCalls = 0;
inline int timerAnswersBeforeDone = 0;

// Five timed callbacks can wait at once; a sixth is dropped. One that is not yet done is asked again after its delay.
TEST_F(MatchTime, KeepsFiveTimedCallbacksAtOnce) {
    timerCalls = 0;
    const TimedCallback done = [] {
        ++timerCalls;
        return true;
    };
    for (int i = 0; i < 6; ++i) {
        TIMER_add(done, 10);
    }
    for (int t = 0; t < 9; ++t) {
        matchclock.ticks += 1;
        COMMENT_tick();
    }
    EXPECT_EQ(timerCalls, 0) << "a tick early";
    matchclock.ticks += 1;
    COMMENT_tick();
    EXPECT_EQ(timerCalls, 5);
    for (int t = 0; t < 30; ++t) {
        matchclock.ticks += 1;
        COMMENT_tick();
    }
    EXPECT_EQ(timerCalls, 5) << "each is done once";
}

TEST_F(MatchTime, AsksACallbackAgainUntilItIsDone) {
    timerCalls = 0;
    timerAnswersBeforeDone = 2;
    const TimedCallback slow = [] {
        ++timerCalls;
        return timerAnswersBeforeDone-- <= 0;
    };
    TIMER_add(slow, 5);
    std::vector<uint32_t> calledAt;
    for (int t = 0; t < 40; ++t) {
        matchclock.ticks += 1;
        const int before = timerCalls;
        COMMENT_tick();
        if (timerCalls != before) {
            calledAt.push_back(matchclock.ticks);
        }
    }
    ASSERT_EQ(calledAt.size(), 3u);
    EXPECT_EQ(calledAt[1] - calledAt[0], 5u);
    EXPECT_EQ(calledAt[2] - calledAt[1], 5u);
}

// A shot is counted for its side, and three seconds later its count is remarked on.
// Reading: the rules call this when a substitution starts, and its lines are a side's first, second and last change
// and a keeper's; so the count is of substitutions, whatever the remark is called.
TEST_F(MatchTime, RemarksOnTheShotCountThreeSecondsLater) {
    struct {
        const char* name;
        int number;  // of team 0's player
        int shotsBefore;
        int32_t line;
    } cases[] = {
        {"the first shot", 9, 0, 1077},
        {"the second shot", 9, 1, 1079},
        {"a keeper's shot", 0, 0, 1078},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen({c.line});
        commentary.stats[0].substitutions = c.shotsBefore;
        COMMENT_noteshot(player(0, c.number));
        EXPECT_EQ(commentary.stats[0].substitutions, c.shotsBefore + 1) << "the side's shots";
        for (int t = 0; t < 179; ++t) {
            matchclock.ticks += 1;
            COMMENT_tick();
        }
        EXPECT_TRUE(captured.phrases.empty()) << "a tick early";
        matchclock.ticks += 1;
        COMMENT_tick();
        EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
    }
}

}  // namespace

namespace {

// Late in the second half, with the scores level and the ball in midfield, the commentary remarks on the draw.
TEST_F(MatchTime, RemarksOnALateDraw) {
    struct {
        const char* name;
        uint32_t period;
        std::array<uint32_t, 2> score;
        int32_t z;
        int32_t lastLine;  // said just before, or 0
        bool says;
    } cases[] = {
        {"level in midfield", 1, {1, 1}, 0, 0, true},
        {"at the edge of the middle half", 1, {0, 0}, 1416, 0, true},
        {"beyond the middle half", 1, {0, 0}, 1417, 0, false},
        {"in the first half", 0, {1, 1}, 0, 0, false},
        {"not level", 1, {2, 1}, 0, 0, false},
        {"just after the late-lead line", 1, {1, 1}, 0, 1097, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(c.period, 240);
        matchlog.score = c.score;
        ball.position = {0, 0, c.z};
        if (c.lastLine != 0) {
            PHRASE_play(static_cast<Phrase>(c.lastLine));
        }
        later(200);
        captured = {};
        COMMENT_latedraw(240);
        EXPECT_EQ(captured.phrases, c.says ? std::vector<int32_t>{1098} : std::vector<int32_t>{});
    }
}

// Near the end of the first half (game time 2640..2660) the time is remarked on, with the ball in midfield.
TEST_F(MatchTime, RemarksOnTheTimeNearHalfTime) {
    struct {
        const char* name;
        uint32_t seconds;  // of a four-minute half: 234 is game time 2632, 235 is 2643, 236 is 2655, 237 is 2666
        bool says;
    } cases[] = {
        {"before the window", 234, false},
        {"in the window", 235, true},
        {"late in the window", 236, true},
        {"after the window", 237, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen({1099});
        clockAt(0, 200);
        ball.position = {0, 0, 0};
        later(200);
        captured = {};
        matchclock.periodseconds = c.seconds;
        COMMENT_tick();
        EXPECT_EQ(captured.phrases, c.says ? std::vector<int32_t>{1099} : std::vector<int32_t>{});
    }
}

}  // namespace

namespace {

// Extra time that ends in play: the closing line and the goodbye, without a player; a target-score match that is won
// ends with the crowd's cheer alone.
TEST_F(MatchTime, ClosesExtraTimeAndTargetScoreMatches) {
    matchsettings.gametype = GameType::Friendly;
    listen();
    clockAt(2, 240);
    enginestate.playstate = PlayState::InPlay;
    matchlog.score = {2, 1};
    COMMENT_endperiod();
    EXPECT_EQ(heldLines(), (std::vector<int32_t>{426, 67}));
    EXPECT_TRUE(commentary.finalLines);

    matchsettings.gametype = plainMatchSettings().gametype;
    listen();
    clockAt(0, 240);
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 3;
    matchlog.score = {3, 1};
    captured = {};
    COMMENT_endperiod();
    EXPECT_EQ(captured.reactions,
              std::vector<CrowdReaction>{CrowdReaction::FinalWhistle});  // before heldLines clears it
    EXPECT_TRUE(heldLines().empty());
    matchsettings.gametype = plainMatchSettings().gametype;
}

}  // namespace
