// How many match ticks the loop runs for the input frames that the 100 Hz timer produces, what happens to frames that
// a mode change, a pause or a missing record leaves, and which result ends the loop. Worked out by hand: the timer
// adds 30 at every tick and produces a frame each time the sum reaches 100, at ticks 4, 7, 10, 14, ...
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/shell/app/match_loop.h"
#include "tests/game/shell/app/match_services_stand_in.h"

namespace {

// Timer ticks, each 10 ms after the last.
void produce(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        services.milliseconds += 10;
        MATCH_inputtimer();
    }
}

// Timer ticks at this time until one produces an input frame.
void frameAt(uint32_t milliseconds) {
    services.milliseconds = milliseconds;
    const int framesBefore = services.sends;
    for (int i = 0; i < 4 && services.sends == framesBefore; ++i) MATCH_inputtimer();
    ASSERT_EQ(services.sends, framesBefore + 1);
}

// One run of the loop that the pause menus end after this many drawn frames.
MatchResult play(int frames = 1) {
    const int until = services.frames + frames;
    services.endRequest = [until] { return services.frames >= until; };
    return MATCH_loop();
}

// Timer ticks from now until the next input frame.
int ticksToNextFrame() {
    const int framesBefore = services.sends;
    int ticks = 0;
    for (; services.sends == framesBefore; ++ticks) MATCH_inputtimer();
    return ticks;
}

// The timer's count and the frames still pending carry over from one match to the next: in the game they are the few
// that the last timer ticks made, and they wait in the controls exchange too: a count cleared at the start would
// leave the match that many frames behind its controls. A case starts as the first match of the program does: the
// timer at the start of its cycle (only an empty count makes a frame four ticks after the last, and two frames later
// it is empty again), the frames that an earlier case left dropped by a run in halted play, the last frame at time 0.
void startAsTheFirstMatch() {
    services = {};
    ticksToNextFrame();
    while (ticksToNextFrame() != 4) {
    }
    ticksToNextFrame();
    ticksToNextFrame();
    MATCH_haltplay();
    play();
    services = {};
}

class TickScheduler : public testing::Test {
protected:
    TickScheduler() {
        startAsTheFirstMatch();
        matchsettings.gametype = GameType::Friendly;
        matchclock.matchflags = {};
        MATCH_resetscheduler();
    }
};

TEST_F(TickScheduler, ProducesThirtyInputFramesForEveryHundredTimerTicks) {
    constexpr struct {
        const char* name;
        int moreTimerTicks;
        int ticksSoFar;
    } kCases[] = {
        {"three timer ticks make no frame", 3, 0},
        {"the fourth makes the first", 1, 1},
        {"none at the sixth", 2, 1},
        {"the second at the seventh", 1, 2},
        {"the third at the tenth, with nothing over", 3, 3},
        {"one second", 90, 30},
        {"ten seconds", 900, 300},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        produce(c.moreTimerTicks);
        EXPECT_EQ(services.sends, c.ticksSoFar) << "each input frame sends this machine's controls";
    }
    // Ten seconds leave nothing over, so the frames go on 4, 3 and 3 ticks apart, as evenly as the tick allows.
    for (const int gap : {4, 3, 3, 4, 3, 3, 4, 3, 3}) EXPECT_EQ(ticksToNextFrame(), gap);
}

TEST_F(TickScheduler, CountsFramesThatTheExchangeHoldsBack) {
    services.heldBack = true;
    produce(10);
    play();
    EXPECT_EQ(services.sends, 0) << "nothing is sent while the exchange is behind";
    EXPECT_EQ(services.advances, 3) << "but the frames are still produced and ticked";
}

TEST_F(TickScheduler, KeepsAFrameWhoseRecordsHaveNotArrived) {
    services.recordsMissingFrom = 1;  // the second take finds the other machines' records missing
    produce(10);
    int advancesAtFirstFrame = -1;
    int waitsAtFirstFrame = -1;
    services.atFrame = [&] {
        if (services.frames != 1) return;
        advancesAtFirstFrame = services.advances;
        waitsAtFirstFrame = services.waits;
    };
    play();
    EXPECT_EQ(services.advances, 1);
    EXPECT_EQ(advancesAtFirstFrame, 1);
    EXPECT_EQ(waitsAtFirstFrame, 0) << "the run that ticked is drawn at once, without waiting for the timer";
    services.atFrame = [] {};
    services.recordsMissingFrom = 1000;
    play();  // no new frame was produced: the two that waited are ticked now
    EXPECT_EQ(services.advances, 3);
}

// The loop waits for the timer between frames, so only the first frame's run of ticks is pinned here.
TEST_F(TickScheduler, DropsTheFramesLeftByAModeChange) {
    MATCH_haltplay();
    produce(7);  // two frames pending
    int takesAtFirstFrame = -1;
    int pauseTicksAtFirstFrame = -1;
    int tickCountAtFirstFrame = -1;
    services.atFrame = [&] {
        if (services.frames != 1) return;
        takesAtFirstFrame = services.takes;
        pauseTicksAtFirstFrame = services.pauseTicks;
        tickCountAtFirstFrame = MATCH_tickcount();
    };
    play(4);
    EXPECT_EQ(takesAtFirstFrame, 1) << "the change costs the rest of the run";
    EXPECT_EQ(pauseTicksAtFirstFrame, 0) << "no tick ran for the frame that changed the mode";
    EXPECT_EQ(tickCountAtFirstFrame, 0) << "nor is one counted";
    EXPECT_GT(services.pauseTicks, 0) << "later halted ticks run the pause menus";
    EXPECT_EQ(services.advances, 0) << "no match time passes while halted";
}

TEST_F(TickScheduler, ConsumesFramesWithoutTickingAtTheStartOfAPause) {
    services.pause = PauseState::Beginning;
    produce(10);
    int takesAtFirstFrame = -1;
    services.atFrame = [&] {
        if (services.frames == 1) takesAtFirstFrame = services.takes;
    };
    play(4);
    EXPECT_EQ(takesAtFirstFrame, 1) << "one frame is taken and the run ends";
    EXPECT_EQ(services.advances, 0);
    EXPECT_EQ(MATCH_tickcount(), 0) << "no tick ran";
    EXPECT_EQ(services.pauseTicks, 0);
    EXPECT_EQ(services.frames, 5) << "frames are drawn all the same";
}

TEST_F(TickScheduler, TellsTheWeatherTheRealTimeBetweenFramesUnderAFifthOfASecond) {
    constexpr struct {
        const char* name;
        uint32_t frameAt;
        bool told;
        int32_t elapsed;
    } kCases[] = {
        {"a short gap", 100, true, 100},
        {"just under the limit", 299, true, 199},
        {"at the limit it is ignored", 499, false, 0},
        {"a long gap is ignored", 1500, false, 0},
        {"after which short gaps count again", 1510, true, 10},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        frameAt(c.frameAt);
        services.elapsed.clear();
        play();
        ASSERT_FALSE(services.elapsed.empty() && c.told);
        if (c.told) {
            EXPECT_EQ(services.elapsed.front(), c.elapsed);
        } else {
            for (const int32_t told : services.elapsed) EXPECT_LT(told, 200);
            EXPECT_TRUE(services.elapsed.empty() || services.elapsed.front() != static_cast<int32_t>(c.frameAt));
        }
    }
}

TEST_F(TickScheduler, EndsOnTheFlagsOfTheMatchWhenThePauseMenusAskForTheEnd) {
    constexpr struct {
        const char* name;
        bool timeUp, matchOver;
        MatchResult result;
    } kCases[] = {
        {"neither flag", false, false, MatchResult::None},
        {"time up", true, false, MatchResult::NextPeriod},
        {"match over", false, true, MatchResult::Finished},
        {"match over wins over time up", true, true, MatchResult::Finished},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchclock.matchflags = {};
        matchclock.matchflags.assign(MatchFlag::TimeUp, c.timeUp);
        matchclock.matchflags.assign(MatchFlag::MatchOver, c.matchOver);
        const int framesBefore = services.frames;
        EXPECT_EQ(play(2), c.result);
        EXPECT_EQ(services.frames - framesBefore, 3) << "one more frame is drawn after the end request";
    }
}

TEST_F(TickScheduler, EndsWithTheResultThatWasSet) {
    const struct {
        const char* name;
        void (*set)();
        MatchResult result;
        bool exit, restart;
    } kCases[] = {
        {"quit", MATCH_setquit, MatchResult::Quit, false, false},
        {"leave", MATCH_setexit, MatchResult::Abandoned, true, false},
        {"restart", MATCH_setrestart, MatchResult::Restart, false, true},
        {"the final whistle", MATCH_setend, MatchResult::Finished, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        services.endRequest = [] { return services.frames > 1000; };  // a loop that ignores the result still ends
        services.atFrame = [&c] {
            if (services.frames == 2) c.set();
        };
        const int framesBefore = services.frames;
        services.frames = 0;
        EXPECT_EQ(MATCH_loop(), c.result);
        EXPECT_EQ(services.frames, 2) << "no frame follows a result";
        EXPECT_TRUE(MATCH_exitpending());
        EXPECT_EQ(MATCH_isexit(), c.exit);
        EXPECT_EQ(MATCH_isrestart(), c.restart);
        services.frames += framesBefore;
    }
}

TEST_F(TickScheduler, StopsTheDemonstrationAtAnyPress) {
    constexpr struct {
        const char* name;
        GameType type;
        bool press;
        MatchResult result;
        int frames;
    } kCases[] = {
        // The press is seen by the first tick; the run it ends is drawn, and no frame follows.
        {"a press stops the demonstration", GameType::Demonstration, true, MatchResult::DemonstrationStopped, 1},
        {"without one it plays on to the end request", GameType::Demonstration, false, MatchResult::None, 5},
        {"in any other match a press is only a control", GameType::Friendly, true, MatchResult::None, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.type;
        services.anyPress = c.press;
        services.frames = 0;
        produce(4);
        EXPECT_EQ(play(4), c.result);
        EXPECT_EQ(services.frames, c.frames);
    }
    matchsettings.gametype = GameType::Friendly;
}

}  // namespace
