// Running the match ahead to the next restart while nothing is drawn: the events that frame it, the long steps and
// the nearly still period clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct SkipStepSeen {
    int32_t stepticks;
    uint32_t clockticks;
    bool levelOneStillSet;
};

std::vector<MatchEvent> seen;
std::vector<SkipStepSeen> skipSteps;
int userSkipPolls = 0;
int userSkipBusyPolls = 0;

void note(MatchEvent event) {
    seen.push_back(event);
    if (event == MatchEvent::SkipStep)
        skipSteps.push_back(
            {matchclock.stepticks, matchclock.clockticks, enginestate.flags.has(EngineFlag::SkipLevel1)});
}

bool userSkipHandler(MatchEvent, uint32_t) {
    return ++userSkipPolls <= userSkipBusyPolls;
}

class SkipCases : public MatchTest {
protected:
    void listen() {
        seen.clear();
        skipSteps.clear();
        userSkipPolls = 0;
        for (MatchEvent event : {MatchEvent::SkipBegins, MatchEvent::SkipEnds, MatchEvent::UserSkipBegins,
                                 MatchEvent::UserSkipEnds, MatchEvent::SkipStep})
            ASSERT_TRUE(EVT_register(event, note));
    }
    // Events other than the skip steps, in order, and the number of skip steps between the first and the last.
    static std::vector<MatchEvent> frame() {
        std::vector<MatchEvent> out;
        for (MatchEvent event : seen)
            if (event != MatchEvent::SkipStep) out.push_back(event);
        return out;
    }
};

TEST_F(SkipCases, ASkipRunsLongStepsBetweenItsBeginningAndItsEndAndOnlyTheUsersMovesTheClock) {
    struct Row {
        const char* name;
        SkipLevel level;
        bool allowed;
        std::vector<MatchEvent> frame;
        uint32_t clockPerStep;
    };
    const Row rows[] = {
        {"the restart skip keeps the clock nearly still",
         SkipLevel::Level1,
         false,
         {MatchEvent::SkipBegins, MatchEvent::SkipEnds},
         2},
        {"the user's skip lets the clock run with it",
         SkipLevel::Level2,
         true,
         {MatchEvent::UserSkipBegins, MatchEvent::SkipBegins, MatchEvent::SkipEnds, MatchEvent::UserSkipEnds},
         30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        startMatch();  // the kick-off is being prepared
        listen();
        enginestate.flags.assign(EngineFlag::SkipAllowed, row.allowed);
        ENG_requestskip(row.level);
        advance(1);
        EXPECT_EQ(frame(), row.frame);
        ASSERT_FALSE(skipSteps.empty());
        EXPECT_EQ(seen[row.frame.size() == 2 ? 0 : 1], MatchEvent::SkipBegins);
        EXPECT_NE(seen.back(), MatchEvent::SkipStep);
        for (const SkipStepSeen& step : skipSteps) {
            EXPECT_LE(step.stepticks, 30);
            // The step in which play resumed was run after the request was forgotten, at the full clock.
            if (row.level == SkipLevel::Level1 && !step.levelOneStillSet) continue;
            EXPECT_EQ(step.clockticks, row.clockPerStep);
        }
        EXPECT_EQ(skipSteps.front().stepticks, 30);
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1, EngineFlag::SkipLevel2));
    }
}

TEST_F(SkipCases, NoSkipWithoutReason) {
    struct Row {
        const char* name;
        bool openPlay;
        SkipLevel level;
        bool allowed;
    };
    const Row rows[] = {
        {"not while the ball is in play", true, SkipLevel::Level1, false},
        {"the user's skip only where the rules allow it", false, SkipLevel::Level2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        exitmatchengine();
        matchsettings = plainMatchSettings();
        if (row.openPlay) {
            startOpenPlay();
        } else {
            startMatch();
        }
        listen();
        enginestate.flags.assign(EngineFlag::SkipAllowed, row.allowed);
        ENG_requestskip(row.level);
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel1, EngineFlag::SkipLevel2));
        const uint32_t before = matchclock.ticks;
        advance(1);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(matchclock.ticks, before + 1);
    }
}

// The user's skip waits until whatever shows its beginning has finished; meanwhile the match stands still.
TEST_F(SkipCases, TheUsersSkipWaitsForItsOpeningToFinish) {
    startMatch();
    listen();
    ASSERT_TRUE(EVT_registertimed(MatchEvent::UserSkipBegins, userSkipHandler));
    userSkipBusyPolls = 2;
    enginestate.flags.set(EngineFlag::SkipAllowed);
    ENG_requestskip(SkipLevel::Level2);
    const uint32_t before = matchclock.ticks;

    advance(1);  // raised, and busy at the first poll
    EXPECT_EQ(frame(), std::vector<MatchEvent>{MatchEvent::UserSkipBegins});
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SkipWaiting));
    EXPECT_EQ(matchclock.ticks, before);

    advance(1);  // busy at the second
    EXPECT_EQ(frame(), std::vector<MatchEvent>{MatchEvent::UserSkipBegins});
    EXPECT_EQ(matchclock.ticks, before);

    advance(1);  // done: the skip runs, and the opening is not raised again
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipWaiting));
    EXPECT_EQ(frame(), (std::vector<MatchEvent>{MatchEvent::UserSkipBegins, MatchEvent::SkipBegins,
                                                MatchEvent::SkipEnds, MatchEvent::UserSkipEnds}));
    EXPECT_GT(matchclock.ticks, before);
    EXPECT_EQ(userSkipPolls, 3);
}

}  // namespace
