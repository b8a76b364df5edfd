// While a strike move plays, the striker's move is bent onto his run target when that is near enough for the ticks
// left, unless a rival is going for the same spot and is nearer to it.
#include <gtest/gtest.h>

#include "game/match/ballplay/strike.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/player_anim.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class ClosingTheGap : public DecisionTest {
protected:
    void SetUp() override { startStill(); }

    static void aimAt(MatchPlayer& who, const Vec3& point) {
        LOCO_settarget(who.mover, point);
        who.mover.flags &= ~kMoverWaypointActive;
        vectordistance(who.pos(), point, who.mover.toTarget);
    }
};

TEST_F(ClosingTheGap, AMoveIsBentOntoATargetWithinSixteenATickBetween32And128) {
    constexpr struct {
        const char* name;
        int32_t ticks;
        int32_t gap;
        bool bent;
    } kCases[] = {
        {"one tick reaches 32: just inside", 1, 31, true},
        {"one tick: at 32", 1, 32, false},
        {"five ticks reach 80", 5, 79, true},
        {"five ticks: at 80", 5, 80, false},
        {"eight ticks reach 128", 8, 127, true},
        {"eight ticks: at 128", 8, 128, false},
        {"more ticks reach no further", 12, 128, false},
        {"no ticks still reach 32", 0, 31, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& striker = outfieldOf(team(), 8);
        MatchPlayer& rival = outfieldOf(rivals(), 8);
        rivals().keyPlayer = &rival;
        put(striker, 0, 0);
        put(rival, 1500, 1500);
        aimAt(rival, {1500, 0, 1500});
        ANIM_playmove(striker.anim, static_cast<MoveId>(271), {}, 0);
        aimAt(striker, {0, 0, c.gap});
        EXPECT_EQ(STRIKE_closegap(striker, c.ticks), c.bent);
    }
}

TEST_F(ClosingTheGap, ARivalGoingForTheSameSpotStopsItUnlessHeIsFartherFromIt) {
    // The striker's target is 60 ahead of him; the rival's target lies that far from the striker's.
    constexpr struct {
        const char* name;
        int32_t targetsApart;
        int32_t rivalGap;  // the rival's distance to his own target
        bool bent;
    } kCases[] = {
        {"the rival's spot is 33 away", 33, 10, true},
        {"it is 31 away, the rival nearer his", 31, 10, false},
        {"it is 31 away, the rival farther from his", 31, 100, true},
        {"the same spot, the rival nearer", 0, 59, false},
        {"the same spot, the rival as far: he must be nearer", 0, 60, false},
        {"the same spot, the rival farther", 0, 61, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& striker = outfieldOf(team(), 8);
        MatchPlayer& rival = outfieldOf(rivals(), 8);
        rivals().keyPlayer = &rival;
        put(striker, 0, 0);
        const Vec3 rivalTarget{c.targetsApart, 0, 60};
        put(rival, c.targetsApart, 60 + c.rivalGap);
        aimAt(rival, rivalTarget);
        ANIM_playmove(striker.anim, static_cast<MoveId>(271), {}, 0);
        aimAt(striker, {0, 0, 60});
        EXPECT_EQ(STRIKE_closegap(striker, 8), c.bent);
    }
}

}  // namespace
