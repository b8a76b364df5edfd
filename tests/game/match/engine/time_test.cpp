#include <gmock/gmock.h>

#include <vector>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/events.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

using testing::ElementsAre;

namespace {

std::vector<uint32_t> stepEnds;
std::vector<MatchEvent> raised;

}  // namespace

class EngineTime : public MatchTest {
protected:
    void SetUp() override {
        startMatch();
        stepEnds.clear();
        raised.clear();
        EVT_register(MatchEvent::StepEnds, [](MatchEvent) { stepEnds.push_back(matchclock.ticks); });
    }
};

TEST_F(EngineTime, EndsAStepOnAWakeTimeAndLosesNothing) {
    EXPECT_TRUE(ENG_scheduletime(3));
    EXPECT_TRUE(ENG_scheduletime(3));
    EXPECT_FALSE(ENG_scheduletime(0));
    for (int call = 0; call < 4; ++call) advance(2);
    EXPECT_THAT(stepEnds, ElementsAre(2, 3, 6, 8));
}

TEST_F(EngineTime, CountsWakeTimesFromTheStartOfTheCurrentTick) {
    advancematch(0x8000, 0x8000);
    EXPECT_TRUE(stepEnds.empty());
    for (const int32_t ticks : {5, 2, 4}) ENG_scheduletime(ticks);
    for (int call = 0; call < 4; ++call) advance(40);
    EXPECT_THAT(stepEnds, ElementsAre(2, 4, 5, 11));

    for (int32_t ticks = 1; ticks <= 20; ++ticks) EXPECT_TRUE(ENG_scheduletime(ticks));
    EXPECT_FALSE(ENG_scheduletime(21));
}

TEST_F(EngineTime, SpeedsUpThePlayButNotThePeriodClock) {
    matchsettings.gamespeed = 4;
    advance(2);
    EXPECT_EQ(matchclock.stepticks, 4);
    EXPECT_EQ(matchclock.clockticks, 2u);

    matchclock.matchflags.set(MatchFlag::Stopped);
    advance(2);
    EXPECT_THAT(stepEnds, ElementsAre(4));
}

TEST_F(EngineTime, SkipsOnlyWhenAllowedAndOnceThePresentationIsReady) {
    for (const MatchEvent event : {MatchEvent::UserSkipBegins, MatchEvent::SkipBegins, MatchEvent::SkipStep,
                                   MatchEvent::SkipEnds, MatchEvent::UserSkipEnds}) {
        EVT_register(event, [](MatchEvent each) { raised.push_back(each); });
    }
    EVT_registertimed(MatchEvent::UserSkipBegins, [](MatchEvent, uint32_t age) { return age < 4; });
    EVT_register(MatchEvent::SkipStep, [](MatchEvent) { ENG_cancelskip(SkipLevel::Both); });

    ENG_requestskip(SkipLevel::Level2);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SkipLevel2));
    enginestate.flags.set(EngineFlag::SkipAllowed);
    ENG_requestskip(SkipLevel::Level2);
    advance(2);
    advance(2);
    EXPECT_TRUE(stepEnds.empty());
    advance(2);
    EXPECT_THAT(raised, ElementsAre(MatchEvent::UserSkipBegins, MatchEvent::SkipBegins, MatchEvent::SkipStep,
                                    MatchEvent::SkipEnds, MatchEvent::UserSkipEnds));
    EXPECT_EQ(matchclock.clockticks, 30u);

    ENG_requestskip(SkipLevel::Level1);
    advance(2);
    EXPECT_THAT(stepEnds, ElementsAre(30, 60));
    EXPECT_EQ(matchclock.clockticks, 2u);
}

TEST_F(EngineTime, ChangesEndsAndKickOffEachPeriod) {
    EXPECT_EQ(matchclock.periodlength, 240u);
    EXPECT_EQ(matchclock.fatigueinterval, 1600u);
    for (const uint32_t index : {1, 2, 3}) EXPECT_NE(ENG_period(index).kickoff, ENG_period(index - 1).kickoff);

    matchclock.matchseconds = matchclock.periodseconds = 250;
    matchclock.matchflags.set(MatchFlag::Stopped, MatchFlag::TimeUp);
    ASSERT_TRUE(startmatchperiod(1));
    EXPECT_EQ(matchclock.matchseconds, 240u);
    EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::Stopped, MatchFlag::TimeUp));
    EXPECT_EQ(matchteams[0].side, 1);
    EXPECT_EQ(player(0, 5).pos(), PITCH_tunnelpoint(1));

    ASSERT_TRUE(startmatchperiod(2));
    EXPECT_EQ(matchclock.periodlength, 80u);
    EXPECT_TRUE(PITCH_inside(player(0, 5).pos()) && player(0, 5).pos().z < 0);

    ASSERT_TRUE(startmatchperiod(kShootOutPeriod));
    EXPECT_EQ(matchteams[0].side, matchteams[1].side);
    EXPECT_FALSE(startmatchperiod(kPeriodCount));
}

TEST_F(EngineTime, PlaysTheSameMatchAfterAnotherInTheSameProcess) {
    const auto play = [this](uint32_t seed) {
        startMatch(seed);
        ENG_setplaystate(PlayState::KickOff, 0);
        std::vector<int32_t> trace;
        for (int call = 0; call < 600; ++call) {
            advance(2);
            trace.insert(trace.end(),
                         {static_cast<int32_t>(MATCH_randstate()), ball.position16.x, player(1, 7).pos().x});
        }
        ENG_scheduletime(5);
        return trace;
    };
    const auto first = play(9);
    EXPECT_NE(play(10), first);
    EXPECT_EQ(play(9), first);
}

TEST_F(EngineTime, RefusesToRunOnDamagedFiles) {
    EXPECT_FALSE(initmatchengine({}, {}, {}, kMemLow));
    advance(2);
    EXPECT_EQ(matchclock.ticks, 0u);
}
