// The referee's walk to an offence: he heads for a point 96 units short of it on his own side in both directions,
// and the walk ends once he is near that point and two seconds have passed. Without the players' figures he is put
// straight onto his target. The tick on which a walk ends, and how near is near, are the phase rules' table.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/match_setup.h"
#include "game/match/engine/events.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/referee.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

int walkEventsRaised = 0;
void countWalkEvents(MatchEvent) {
    ++walkEventsRaised;
}

constexpr Vec3 kOffence = {300, 0, 700};

struct WalkCase {
    const char* name;
    RestartPhase walk;
    Vec3 refereeAt;
    bool figuresLoaded;
    Vec3 waypoint;          // 96 short of the offence towards where he stood
    bool endsInTwoSeconds;  // else he is still walking after them
    int walkEvents;
};

constexpr WalkCase kWalkCases[] = {
    // Standing on the point already he waits out only the two seconds.
    {"already there: the walk ends within two seconds",
     RestartPhase::RefereeWalk,
     {396, 0, 796},
     true,
     {396, 0, 796},
     true,
     1},
    {"already there, without the event", RestartPhase::SilentRefereeWalk, {396, 0, 796}, true, {396, 0, 796}, true, 0},
    // 2000 units off at a top speed of 4 units a tick: 480 units in two seconds, nowhere near.
    {"from afar he must arrive first", RestartPhase::RefereeWalk, {2300, 0, 2700}, true, {396, 0, 796}, false, 1},
    {"from afar without the event", RestartPhase::SilentRefereeWalk, {-1700, 0, -1300}, true, {204, 0, 604}, false, 0},
    {"from the other side across", RestartPhase::RefereeWalk, {2300, 0, -1300}, true, {396, 0, 604}, false, 1},
    {"without figures he stands on the point at once",
     RestartPhase::RefereeWalk,
     {-1700, 0, 2700},
     false,
     {204, 0, 796},
     true,
     1},
};

class RefereeWalk : public RulesTest {};

TEST_F(RefereeWalk, StopsShortOfTheOffenceAndTakesTwoSeconds) {
    for (const auto& c : kWalkCases) {
        SCOPED_TRACE(c.name);
        matchsettings = plainMatchSettings();
        if (c.figuresLoaded) {
            matchsettings.rulebits |= kRuleFiguresLoaded;
        } else {
            matchsettings.rulebits &= static_cast<uint16_t>(~kRuleFiguresLoaded);
        }
        startOpenPlay();
        walkEventsRaised = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::RefereeWalks, countWalkEvents));
        foulrecord.position = kOffence;
        // Play has stopped for the offence, so nothing else sends him anywhere; he stands at his own target.
        enginestate.playstate = PlayState::Foul;
        enginestate.playstateteam = 1;
        placeReferee(c.refereeAt);
        LOCO_settarget(refereefigure.mover, c.refereeAt);
        RULES_clearphases();
        RULES_pushphase(c.walk);
        RULES_nextphase(PhaseStart::InNextRulesStep);

        advance(1);
        EXPECT_EQ(enginestate.playstate, PlayState::Offence);
        EXPECT_EQ(refereefigure.mover.waypoint, c.waypoint);
        EXPECT_EQ(walkEventsRaised, c.walkEvents);
        int ticks = 0;
        if (!c.figuresLoaded) {
            // The waypoint was set after he had been moved in that tick; the next one puts him on it.
            advance(1), ++ticks;
            EXPECT_EQ(refereefigure.mover.pos, c.waypoint);
        }

        for (; ticks < 200 && rulesstate.phase == c.walk; ++ticks) advance(1);
        if (c.endsInTwoSeconds) {
            EXPECT_LE(ticks, 120);
            EXPECT_EQ(rulesstate.phase, RestartPhase::None);
        } else {
            EXPECT_GT(ticks, 120);
        }
        EVT_unregister(MatchEvent::RefereeWalks, countWalkEvents);
    }
}

}  // namespace
