// In a penalty shoot-out every way a kick can end but a goal counts as a miss; a goal is booked as scored and
// celebrated; the next kick goes to the other team; a foul changes nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/events.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/shootout.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

int missesRaised = 0;
void countMisses(MatchEvent) {
    ++missesRaised;
}

struct KickEndCase {
    const char* name;
    RulesEvent event;
    bool scored;
};

constexpr KickEndCase kKickEndCases[] = {
    {"over the touch line", RulesEvent::ThrowIn, false},
    {"over the goal line beside the post off the keeper", RulesEvent::Corner, false},
    {"over the goal line wide", RulesEvent::GoalKick, false},
    {"the goalkeeper holds it", RulesEvent::KeeperHolds, false},
    {"nobody resolved it in time", RulesEvent::KickMissed, false},
    {"a near miss", RulesEvent::NearMiss, false},
    {"in the net", RulesEvent::Goal, true},
};

class ShootOutEvents : public RulesTest {
protected:
    // The shoot-out has begun with the home team to kick, and its first kick has been struck.
    void firstKickStruck() {
        startMatch();
        matchclock.periodkind = PeriodKind::ShootOut;
        RULES_startperiod(PeriodKind::ShootOut);
        ASSERT_EQ(rulesstate.mode, RulesMode::ShootOut);
        RULES_event(RulesEvent::KickOff, 0);
        ASSERT_EQ(shootout.remaining, (std::array<int32_t, kTeamCount>{5, 5}));
        ASSERT_EQ(shootout.firstSide, 0);
        ASSERT_EQ(shootoutKickingTeam(), 0);
        EXPECT_EQ(enginestate.restartstate, PlayState::ShootOutKick);
        EXPECT_EQ(enginestate.playstate, PlayState::KickOffCeremony);
        EXPECT_EQ(rulesstate.phase, RestartPhase::KickOff);
        // The kick-off ceremony and the set-up of the kick run their course before the taker strikes it.
        ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::None; }));
        EXPECT_EQ(enginestate.playstate, PlayState::ShootOutKick);

        RULES_event(RulesEvent::BallInPlay, 0);
        EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
        EXPECT_FALSE(matchclock.matchflags.has(MatchFlag::BallDead));
        EXPECT_EQ(rulesstate.phase, RestartPhase::PenaltyFlight);
    }
};

TEST_F(ShootOutEvents, BookEveryEndOfAKickButAGoalAsAMiss) {
    for (const auto& c : kKickEndCases) {
        SCOPED_TRACE(c.name);
        firstKickStruck();
        missesRaised = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::ShootOutMiss, countMisses));

        RULES_event(c.event, 0);

        EXPECT_EQ(shootout.remaining[0], 4);
        EXPECT_EQ(shootout.goals[0], c.scored ? 1 : 0);
        EXPECT_EQ(shootout.marks[0][0], c.scored ? ShootoutMark::Scored : ShootoutMark::Missed);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::ShootOutKickScored), c.scored);
        // A home miss favours the away team; a home goal the home team.
        EXPECT_EQ(enginestate.flags.has(EngineFlag::ShootOutKickFavouredTeam1), !c.scored);
        EXPECT_EQ(missesRaised, c.scored ? 0 : 1);
        EXPECT_EQ(shootoutKickingTeam(), 1);
        EXPECT_EQ(enginestate.playstateteam, 1);
        EXPECT_EQ(enginestate.restartstate, PlayState::ShootOutKick);
        EXPECT_EQ(rulesstate.phase, c.scored ? RestartPhase::Goal : RestartPhase::NextPenalty);
        EVT_unregister(MatchEvent::ShootOutMiss, countMisses);
    }
}

TEST_F(ShootOutEvents, FavourTheHomeTeamWhenTheAwayKickIsMissed) {
    firstKickStruck();
    RULES_event(RulesEvent::Goal, 0);
    ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::None; }));
    RULES_event(RulesEvent::BallInPlay, 1);
    RULES_event(RulesEvent::GoalKick, 1);
    EXPECT_EQ(shootout.remaining, (std::array<int32_t, kTeamCount>{4, 4}));
    EXPECT_EQ(shootout.marks[1][0], ShootoutMark::Missed);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::ShootOutKickFavouredTeam1));
    EXPECT_EQ(enginestate.playstateteam, 0);
    EXPECT_EQ(shootoutKickingTeam(), 0);
    EXPECT_EQ(shootout.pairs, 1);
}

TEST_F(ShootOutEvents, IgnoreAFoul) {
    firstKickStruck();
    RULES_pushphase(RestartPhase::SetPiece);
    RULES_event(RulesEvent::Foul, 1);
    EXPECT_EQ(rulesstate.phase, RestartPhase::PenaltyFlight);
    EXPECT_EQ(rulesstate.queue[rulesstate.queueWrite == 0 ? kPhaseQueueLength - 1 : rulesstate.queueWrite - 1],
              RestartPhase::SetPiece)
        << "the waiting phase is kept";
    EXPECT_EQ(shootout.remaining, (std::array<int32_t, kTeamCount>{5, 5}));
    EXPECT_EQ(enginestate.playstate, PlayState::InPlay);
}

// Between two kicks the players are held a little over half a second before the next kick is set up. Where the
// referee then stands beside the spot is the phase rules' table.
TEST_F(ShootOutEvents, PauseBetweenKicksBeforeTheNextIsSetUp) {
    firstKickStruck();
    RULES_event(RulesEvent::GoalKick, 0);
    ASSERT_EQ(rulesstate.phase, RestartPhase::NextPenalty);

    advance(1);
    EXPECT_EQ(enginestate.playstate, PlayState::BetweenKicks);
    EXPECT_EQ(enginestate.playstateteam, 1);
    EXPECT_TRUE(enginestate.flags.has(EngineFlag::SequenceRunning));
    ASSERT_EQ(rulesstate.step, 1);

    // Held while stepTicks runs 1..30; let go on the tick that makes it 31.
    int heldTicks = 0;
    while (rulesstate.phase == RestartPhase::NextPenalty && rulesstate.step == 1 && heldTicks < 100) {
        advance(1);
        if (rulesstate.step == 1) {
            EXPECT_TRUE(enginestate.flags.has(EngineFlag::SequenceRunning));
            ++heldTicks;
        }
    }
    EXPECT_EQ(heldTicks, 30);
    EXPECT_FALSE(enginestate.flags.has(EngineFlag::SequenceRunning));

    int ticks = 0;
    while (rulesstate.phase == RestartPhase::NextPenalty && ticks < 24100) advance(1), ++ticks;
    EXPECT_NE(rulesstate.phase, RestartPhase::NextPenalty);
}

}  // namespace
