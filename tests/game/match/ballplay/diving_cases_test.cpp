// A player who throws himself to the ground: with the foul variant every dive is given as a foul by the opponent who
// chases the ball, with the challenge variant none is, and otherwise only a dive close to that opponent can be.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class Diving : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        rules_ = matchsettings.rulebits;
    }
    void TearDown() override { matchsettings.rulebits = rules_; }

    uint16_t rules_ = 0;
};

TEST_F(Diving, ADiveIsGivenAsAFoulByTheChaserOnlyByTheRulesOrWhenHeIsClose) {
    constexpr struct {
        const char* name;
        uint16_t rules;
        int32_t chaserAway;
        bool alwaysFoul;
        bool neverFoul;
    } kCases[] = {
        {"the foul variant: a foul from any distance", kRuleFoulVariant, 2000, true, false},
        {"the challenge variant: never a foul", kRuleChallengeVariant, 40, false, true},
        {"both: the challenge variant wins", kRuleChallengeVariant | kRuleFoulVariant, 40, false, true},
    };
    for (const auto& c : kCases) {
        for (uint32_t seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            startStill();  // a reported foul starts a restart, so each dive has a match of its own
            matchsettings.rulebits =
                static_cast<uint16_t>((rules_ & ~(kRuleChallengeVariant | kRuleFoulVariant)) | c.rules);
            MatchPlayer& diver = outfieldOf(team(), 8);
            MatchPlayer& chaser = outfieldOf(rivals(), 6);
            put(diver, 0, 0);
            put(chaser, c.chaserAway, 0);
            rivals().chaser = &chaser;
            team().passTarget = &outfieldOf(team(), 3);
            rivals().passTarget = &outfieldOf(rivals(), 3);
            foulrecord = {};
            seedmatchrandom(seed);
            PLAYER_setaction(diver, ACT_DIVE, {.force = true});
            ACT_DIVE_handler(diver);
            const bool fouled = foulrecord.offender == &chaser && foulrecord.victim == &diver;
            if (c.alwaysFoul) {
                EXPECT_TRUE(fouled);
            }
            if (c.neverFoul) {
                EXPECT_EQ(foulrecord.offender, nullptr);
            }
            if ((c.rules & kRuleChallengeVariant) == 0) {
                EXPECT_EQ(team().passTarget, nullptr) << "nobody passes to a man on the ground";
                EXPECT_EQ(rivals().passTarget, nullptr);
            }
        }
    }
}

TEST_F(Diving, CloseToAChallengerADiveIsAFoulHalfTheTimeOutsideTheAreaAndOneTimeInEightInside) {
    // The chaser is making a standing challenge 100 away, so only the last chance decides.
    for (const bool inArea : {false, true}) {
        int fouls = 0;
        constexpr int kRuns = 256;
        for (uint32_t run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(testing::Message() << (inArea ? "in the area" : "outside it") << " run " << run);
            startStill();
            matchsettings.rulebits = static_cast<uint16_t>(rules_ & ~(kRuleChallengeVariant | kRuleFoulVariant));
            MatchPlayer& diver = outfieldOf(inArea ? rivals() : team(), 8);
            MatchTeam& otherSide = *diver.team->opponents;
            MatchPlayer& chaser = outfieldOf(otherSide, 6);
            // The penalty area defended by the team attacking -z lies beyond z = 1968.
            const int32_t z = inArea ? 2300 : 0;
            put(diver, 0, z);
            put(chaser, 100, z);
            chaser.action = ACT_CHALLENGE;
            chaser.actionvariant = 1;
            otherSide.chaser = &chaser;
            foulrecord = {};
            seedRun(run);
            // The first draws after a seed are not spread evenly in their low bits; these runs start further on.
            for (int warmUp = 0; warmUp < 20; ++warmUp) matchrandom();
            PLAYER_setaction(diver, ACT_DIVE, {.force = true});
            ACT_DIVE_handler(diver);
            if (foulrecord.offender == &chaser) ++fouls;
            chaser.action = ACT_STAND;
        }
        // Expected 128 and 32 of 256.
        if (inArea) {
            EXPECT_NEAR(fouls, 32, 16);
        } else {
            EXPECT_NEAR(fouls, 128, 32);
        }
    }
}

}  // namespace
