// A computer penalty taker's run-up: the style drawn for him decides the moves he plays before the kick.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/match/engine/engine.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

class PenaltyRunUp : public RulesTest {};

// Whether `wanted` appears in `seen` in that order, other moves allowed in between.
bool playsInOrder(const std::vector<int>& seen, const std::vector<int>& wanted) {
    auto at = seen.begin();
    for (int move : wanted) {
        at = std::find(at, seen.end(), move);
        if (at == seen.end()) return false;
        ++at;
    }
    return true;
}

TEST_F(PenaltyRunUp, PlaysTheMovesOfItsStyle) {
    // Style 0: move 358; 1: 333, 334 for 60 ticks, 335; 2: 340, 341 for 60 ticks, 342; 3: 1, 42 for 20 ticks, 43.
    const std::vector<int> sequences[] = {{358}, {333, 334, 335}, {340, 341, 342}, {1, 42, 43}};
    const int32_t heldTicks[] = {0, 60, 60, 20};
    const int heldMove[] = {0, 334, 341, 42};
    std::set<int32_t> styles;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        kickOff(0, seed);
        foul(player(1, 3), FoulKind::Plain, Vec3(300, 0, 2400 * matchteams[0].forward()));
        std::vector<int> seen;
        int32_t held = 0;
        int32_t maxStep = 0;  // the last step of the action that he reached
        MatchPlayer* taker = nullptr;
        for (int32_t tick = 0; tick < 90 * 60; ++tick) {
            // Watched tick by tick: a skip of the set-up would play his run-up within one call, unseen.
            ENG_cancelskip(SkipLevel::Both);
            advance(1);
            if (taker == nullptr) {
                for (MatchPlayer& each : matchplayers) {
                    if (each.action == ACT_PENALTY_KICK) taker = &each;
                }
                continue;
            }
            if (taker->action != ACT_PENALTY_KICK) break;
            const int move = static_cast<int>(taker->anim.move());
            if (seen.empty() || seen.back() != move) seen.push_back(move);
            maxStep = std::max(maxStep, taker->actionstep);
            if (enginestate.kickStyle >= 1 && move == heldMove[enginestate.kickStyle]) ++held;
        }
        ASSERT_NE(taker, nullptr) << "nobody took the penalty";
        const int32_t style = enginestate.kickStyle;
        ASSERT_GE(style, 0);
        ASSERT_LE(style, 3);
        styles.insert(style);
        EXPECT_TRUE(playsInOrder(seen, sequences[style])) << "style " << style << ", up to step " << maxStep;
        if (style >= 1) {
            // The held move plays for its ticks, give or take the blend into and out of it.
            EXPECT_GE(held, heldTicks[style] - 8) << "style " << style;
            EXPECT_LE(held, heldTicks[style] + 16) << "style " << style;
        }
    }
    EXPECT_GE(styles.size(), 2u) << "the style is drawn, not fixed";
}

}  // namespace
