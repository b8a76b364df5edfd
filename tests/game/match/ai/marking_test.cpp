// The defending team picks up the attackers who come near its penalty area, man to man, and lets them go when they
// leave; a team that marks loosely marks nobody.
#include "game/match/ball/ball.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Marking : public BallPlayTest {
protected:
    static MatchTeam& defenders() { return matchteams[1]; }
    static MatchPlayer& attacker() { return player(0, 10); }

    void startAttack() {
        startStillPlay();
        MatchPlayer& carrier = standAt(player(0, kStriker), {});
        BALL_place({0, 0, 24});
        BALL_takepossession(carrier, false);
    }

    // He stands that far from the halfway line towards the defenders' goal, long enough for them to think twice.
    static const MatchPlayer* markerAt(int32_t depth) {
        standAt(attacker(), {200, 0, -defenders().forward() * depth});
        for (int tick = 0; tick < 8; ++tick) advance(1);
        return attacker().markedBy;
    }
};

TEST_F(Marking, PicksUpAnAttackerInFrontOfTheAreaAndLetsHimGoWhenHeLeaves) {
    const struct {
        int32_t depth;
        bool marked;
    } kRun[] = {{1500, false}, {1700, true}, {1550, true}, {1000, false}};
    startAttack();
    ASSERT_NE(defenders().markingMode, 0);
    for (const auto& at : kRun) {
        SCOPED_TRACE(at.depth);
        const MatchPlayer* const marker = markerAt(at.depth);
        EXPECT_EQ(marker != nullptr, at.marked);
        if (!marker) continue;
        EXPECT_EQ(marker->team, &defenders());
        EXPECT_FALSE(marker->isGoalkeeper());
        EXPECT_EQ(marker->markTarget, &attacker());
    }
}

// A team that attacks all out keeps marking an attacker who goes back into his own half, as long as he stands at
// least a sixth of the pitch length less 48 (896) into it; one a unit short of that is let go. Any other team lets
// him go there.
TEST_F(Marking, AnAllOutAttackKeepsMarkingAnAttackerDeepInHisOwnHalf) {
    const struct {
        const char* name;
        Mentality mentality;
        int32_t intoHisHalf;
        bool kept;
    } kCases[] = {
        {"all out, a unit short", MentalityAllOutAttack, 895, false},
        {"all out, on the edge", MentalityAllOutAttack, 896, true},
        {"attacking, on the edge", MentalityAttacking, 896, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startAttack();
        defenders().mentality = c.mentality;
        ASSERT_TRUE(markerAt(1700));
        defenders().mentality = c.mentality;
        EXPECT_EQ(markerAt(-c.intoHisHalf) != nullptr, c.kept);
    }
}

TEST_F(Marking, EndsEveryPairWhenTheTeamStopsMarking) {
    startAttack();
    ASSERT_TRUE(markerAt(1700));
    defenders().markingMode = 0;
    EXPECT_FALSE(markerAt(1700));
    for (const MatchPlayer* each : defenders().onPitch()) EXPECT_EQ(each->markTarget, nullptr);
}

}  // namespace
