// How man-marking pairs are made and ended.
#include <gtest/gtest.h>

#include "game/match/ai/team_ai.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class ManMarkingPairs : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        for (MatchTeam& side : matchteams) TEAMAI_clearmarks(side);
    }
};

TEST_F(ManMarkingPairs, AreMadeFor120TicksAndEndedFromEitherEnd) {
    MatchPlayer& marker = outfieldOf(team(), 2);
    MatchPlayer& opponent = outfieldOf(rivals(), 8);
    TEAMAI_mark(&marker, &opponent);
    EXPECT_EQ(marker.markTarget, &opponent);
    EXPECT_EQ(opponent.markedBy, &marker);
    EXPECT_EQ(marker.markTimer, 120);

    TEAMAI_unmark(&opponent);
    EXPECT_EQ(marker.markTarget, nullptr);
    EXPECT_EQ(opponent.markedBy, nullptr);

    TEAMAI_mark(&marker, nullptr);
    TEAMAI_mark(nullptr, &opponent);
    EXPECT_EQ(marker.markTarget, nullptr) << "nothing without an opponent";
    EXPECT_EQ(opponent.markedBy, nullptr) << "nothing without a marker";
    TEAMAI_unmark(&opponent);  // an opponent nobody marks
    TEAMAI_unmark(nullptr);
}

TEST_F(ManMarkingPairs, AllOfATeamEndTogether) {
    MatchPlayer& first = outfieldOf(team(), 2);
    MatchPlayer& second = outfieldOf(team(), 3);
    MatchPlayer& theirs = outfieldOf(rivals(), 2);
    TEAMAI_mark(&first, &outfieldOf(rivals(), 8));
    TEAMAI_mark(&second, &outfieldOf(rivals(), 9));
    TEAMAI_mark(&theirs, &outfieldOf(team(), 8));
    TEAMAI_clearmarks(team());
    EXPECT_EQ(first.markTarget, nullptr);
    EXPECT_EQ(second.markTarget, nullptr);
    EXPECT_EQ(outfieldOf(rivals(), 8).markedBy, nullptr);
    EXPECT_EQ(outfieldOf(rivals(), 9).markedBy, nullptr);
    EXPECT_EQ(theirs.markTarget, &outfieldOf(team(), 8)) << "the other team's pairs stay";
}

TEST_F(ManMarkingPairs, EndOnTheNextDefendingTurnWithoutManMarking) {
    MatchPlayer& first = outfieldOf(team(), 2);
    MatchPlayer& second = outfieldOf(team(), 3);
    TEAMAI_mark(&first, &outfieldOf(rivals(), 8));
    TEAMAI_mark(&second, &outfieldOf(rivals(), 9));
    team().markingMode = 0;
    team().teamflags.clear(TeamFlag::InPossession);
    enginestate.sideorder = team().index;
    TEAMAI_manmarking(team());
    EXPECT_EQ(first.markTarget, nullptr);
    EXPECT_EQ(second.markTarget, nullptr);
    EXPECT_EQ(outfieldOf(rivals(), 8).markedBy, nullptr);
}

TEST_F(ManMarkingPairs, AFreshMarkWearsOffByTheStepsTicks) {
    MatchPlayer& marker = outfieldOf(team(), 2);
    TEAMAI_mark(&marker, &outfieldOf(rivals(), 8));
    team().markingMode = 2;
    team().teamflags.clear(TeamFlag::InPossession);
    enginestate.sideorder = team().index;
    matchclock.stepticks = 3;
    TEAMAI_manmarking(team());
    EXPECT_EQ(marker.markTimer, 117);
    enginestate.sideorder = rivals().index;
    TEAMAI_manmarking(team());
    EXPECT_EQ(marker.markTimer, 117) << "not on the other team's turn";
}

}  // namespace
