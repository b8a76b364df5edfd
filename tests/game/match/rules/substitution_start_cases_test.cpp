// At a stoppage the rules start the substitutions that wait, one at a time and the home team's first; the
// presentation is told once when a batch of them begins.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/control/sheet.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/events.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

int batchesBegun = 0;
void countBatches(MatchEvent) {
    ++batchesBegun;
}
// A presentation that is still showing the start of the batch keeps the player walking off.
bool stillShowingTheBatch(MatchEvent, uint32_t) {
    return true;
}

constexpr int kFirstOnTheBench = 12;

class SubstitutionStart : public RulesTest {
protected:
    void SetUp() override {
        startOpenPlay();
        batchesBegun = 0;
        ASSERT_TRUE(EVT_register(MatchEvent::SubstitutionsBegin, countBatches));
    }

    // The line-up position of the starter is also his squad entry: the first eleven start in the order of their
    // places.
    static void confirm(int team, int starter, int substitute) {
        ASSERT_TRUE(SHEET_changeplayers(team, starter, substitute));
        ASSERT_EQ(SHEET_applychanges(team), 1);
    }

    static bool running() { return enginestate.flags.has(EngineFlag::SubstitutionRunning); }
};

TEST_F(SubstitutionStart, DoesNothingWhileNoneWaits) {
    EXPECT_FALSE(RULES_startsub());
    EXPECT_FALSE(running());
    EXPECT_EQ(batchesBegun, 0);
}

TEST_F(SubstitutionStart, SendsTheHomePlayerOffFirstAndStartsNobodyElseMeanwhile) {
    ASSERT_TRUE(EVT_registertimed(MatchEvent::SubstitutionsBegin, stillShowingTheBatch));
    confirm(1, 4, kFirstOnTheBench);
    confirm(0, 3, kFirstOnTheBench);

    EXPECT_TRUE(RULES_startsub());
    EXPECT_TRUE(running());
    EXPECT_EQ(enginestate.substitutedPlayer, &player(0, 3));
    EXPECT_EQ(player(0, 3).action, ACT_SUBSTITUTION);
    EXPECT_TRUE(player(0, 3).playerflags.has(PlayerFlag::Substituting));
    EXPECT_EQ(batchesBegun, 1);

    // While it runs a second start takes nobody, not even the next who waits.
    enginestate.substitutedPlayer = nullptr;
    EXPECT_TRUE(RULES_startsub());
    EXPECT_EQ(enginestate.substitutedPlayer, nullptr);
    EXPECT_NE(player(1, 4).action, ACT_SUBSTITUTION);
    EXPECT_EQ(batchesBegun, 1);
    EVT_unregistertimed(MatchEvent::SubstitutionsBegin, stillShowingTheBatch);
}

// With nothing for the presentation to show, each substitution is over within its start.
TEST_F(SubstitutionStart, AnnouncesEachBatchOnce) {
    confirm(1, 4, kFirstOnTheBench);
    confirm(0, 3, kFirstOnTheBench);

    EXPECT_TRUE(RULES_startsub());
    EXPECT_EQ(enginestate.substitutedPlayer, &player(0, 3));
    EXPECT_FALSE(running());
    EXPECT_TRUE(RULES_startsub());
    EXPECT_EQ(enginestate.substitutedPlayer, &player(1, 4));
    EXPECT_EQ(batchesBegun, 1) << "the away substitution belongs to the same batch";

    EXPECT_FALSE(RULES_startsub());
    confirm(0, 5, kFirstOnTheBench + 1);
    EXPECT_TRUE(RULES_startsub());
    EXPECT_EQ(enginestate.substitutedPlayer, &player(0, 5));
    EXPECT_EQ(batchesBegun, 2) << "a stoppage that found none waiting ends the batch";
}

}  // namespace
