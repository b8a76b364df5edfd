// The players of a defensive wall: they stand still in their stance until the kick and only then jump.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/match/rules/rules_fixture.h"

namespace {

class DefensiveWall : public RulesTest {};

constexpr int kStance = 361;
constexpr int kVariantStarts[] = {354, 360};
constexpr int kJump = 359;
constexpr int kDuck = 234;

int moveOf(const MatchPlayer& who) {
    return static_cast<int>(who.anim.move());
}

TEST_F(DefensiveWall, JumpsOnlyOnceTheKickIsTaken) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        kickOff(0, seed);
        foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 1800 * matchteams[0].forward()));
        std::map<const MatchPlayer*, int32_t> stanceFrom;  // the tick at which he took his stance
        std::map<const MatchPlayer*, bool> jumped;
        int32_t tick = 0;
        int32_t afterKick = -1;
        // afterKick is -1 until the kick and then counts ticks, so the loop ends 30 ticks after
        // the kick, or gives up after 3600 ticks without one.
        for (; tick < 60 * 60 && afterKick < 30; ++tick) {
            advance(1);
            if (afterKick >= 0) ++afterKick;
            // Set after the increment above, so the tick on which play opens counts as 0 and a
            // jump on that very tick already passes.
            if (afterKick < 0 && inOpenPlay()) afterKick = 0;
            for (MatchPlayer& each : matchplayers) {
                if (each.action != ACT_WALL) continue;
                const int move = moveOf(each);
                // Keeps the first tick only, so going back to the stance after a variant does not
                // restart the wait: a stance taken at tick 200 allows a variant from tick 320.
                if (move == kStance && !stanceFrom.contains(&each)) stanceFrom[&each] = tick;
                if (move == kJump || move == kDuck) {
                    EXPECT_GE(afterKick, 0) << "player " << each.number << " jumped before the kick";
                    jumped[&each] = true;
                }
                for (int start : kVariantStarts) {
                    if (move == start && stanceFrom.contains(&each) && afterKick < 0) {
                        EXPECT_GE(tick - stanceFrom[&each], 120) << "a variant at most 120 ticks after his stance";
                    }
                }
            }
        }
        ASSERT_GE(afterKick, 0) << "the kick was never taken";
        EXPECT_FALSE(stanceFrom.empty()) << "nobody stood in a wall";
        // The lookup yields false for a man who took the stance but never jumped or ducked, so he
        // fails here by his number.
        for (const auto& [who, from] : stanceFrom) EXPECT_TRUE(jumped[who]) << "player " << who->number;
    }
}

}  // namespace
