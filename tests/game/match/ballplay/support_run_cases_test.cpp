// The team-mate whom the next pass is for runs to where the carrier's strike will send the ball, for as long as his
// team keeps it.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// Keeps the match's rule bits across each test: SetUp saves them before changing them and TearDown
// puts them back, because matchsettings outlives the fixture.
class SupportRun : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        rules_ = matchsettings.rulebits;
        matchsettings.rulebits = static_cast<uint16_t>(rules_ & ~kRuleOffside);  // so that no line moves the point
    }
    void TearDown() override { matchsettings.rulebits = rules_; }

    uint16_t rules_ = 0;
};

TEST_F(SupportRun, HeRunsToWhereTheCarriersStrikeWillSendTheBall) {
    constexpr struct {
        const char* name;
        bool inPlay;
        StrikeAim aim;
        // The point the runner must head for: the strike's target as it stands, or an origin plus
        // the vector (300, 400). From the carrier at (100, 200) that gives (400, 600); from the
        // restart spot at (-500, 300) it gives (-200, 700).
        Vec3 expected;
    } kCases[] = {
        {"a strike at a point: that point", true, StrikeAim::Point, {500, 0, 800}},
        {"a strike by a vector: from the carrier", true, StrikeAim::Offset, {400, 0, 600}},
        {"at a restart: from the restart spot", false, StrikeAim::Offset, {-200, 0, 700}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.inPlay ? PlayState::InPlay : PlayState::FreeKick;
        MatchPlayer& carrier = outfieldOf(team(), 8);
        MatchPlayer& who = outfieldOf(team(), 9);
        put(carrier, 100, 200);
        put(who, -300, 0);
        // The carrier still has the ball from the case before, so it is released before being
        // placed again.
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        BALL_place({100, 0, 200});
        BALL_takepossession(carrier, false);
        // Set in play as well, and far from the carrier, so that measuring from the wrong origin
        // gives a different point.
        ball.restartspot = {-500, 0, 300};
        carrier.pendingstrike.aimMode = c.aim;
        // Target and vector are both filled in for every case, leaving aimMode and the play state
        // to decide which counts.
        carrier.pendingstrike.target = {500, 0, 800};
        carrier.pendingstrike.vector = {.length = 500, .dx = 300, .dz = 400, .angle = 0};
        PLAYER_setaction(who, ACT_SUPPORT, {.force = true});
        seesTheBall(who);
        ACT_SUPPORT_handler(who);
        EXPECT_EQ(who.action, ACT_SUPPORT);
        EXPECT_EQ(who.mover.target, c.expected);
        EXPECT_FALSE(who.playerflags.has(PlayerFlag::LookEnabled));
    }
}

TEST_F(SupportRun, TheRunEndsWhenHisTeamNoLongerHasTheBall) {
    for (const bool rivalsHaveIt : {false, true}) {
        SCOPED_TRACE(rivalsHaveIt ? "the rivals have it" : "nobody has it");
        MatchPlayer& who = outfieldOf(team(), 9);
        // With no holder left, the first case runs with a loose ball; the second then hands it to
        // a rival.
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        if (rivalsHaveIt) BALL_takepossession(outfieldOf(rivals(), 8), false);
        PLAYER_setaction(who, ACT_SUPPORT, {.force = true});
        ACT_SUPPORT_handler(who);
        // Only leaving the support run is checked, not which action follows.
        EXPECT_NE(who.action, ACT_SUPPORT);
    }
}

}  // namespace
