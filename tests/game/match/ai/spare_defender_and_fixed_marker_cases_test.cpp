// Man marking when defending: once every defender has a man, the one nearest his own penalty spot is freed to sweep
// behind them unless he is already there; and the man-marker named on the team sheet is put on his man.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/match/ai/team_ai.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class MarkingPassTest : public DecisionTest {
protected:
    // Team (defending -z) marks; its rivals have the ball far up the pitch. The marked rivals stand deep in the
    // team's half, well inside the marking zone, so that no pair ends for leaving it.
    void setUpDefending() {
        startStill();
        team().markingMode = 1;
        team().mentality = MentalityBalanced;
        team().keyPlayer = nullptr;
        team().manMarker = nullptr;
        team().manMarked = nullptr;
        rivals().keyPlayer = nullptr;
        enginestate.sideorder = team().index;
        for (MatchPlayer* each : team().onPitch()) {
            if (each->markTarget != nullptr) TEAMAI_unmark(each->markTarget);
        }
        ownSpot_ = pitch.penaltyspot[0].z < 0 ? pitch.penaltyspot[0] : pitch.penaltyspot[1];
    }

    std::vector<MatchPlayer*> defenders() {
        std::vector<MatchPlayer*> found;
        for (MatchPlayer* each : team().onPitch()) {
            if (each->line == LineDefence || each->line == LineSweeper) found.push_back(each);
        }
        return found;
    }

    Vec3 ownSpot_;
};

TEST_F(MarkingPassTest, WithEveryDefenderMarkingTheOneNearestHisPenaltySpotIsFreedUnlessHeIsWithin240OfIt) {
    struct Row {
        const char* name;
        int32_t marking;  // how many of the four defenders have a man
        int32_t fromSpot;
        bool freed;
    };
    const Row rows[] = {
        {"all four marking, the nearest 300 from the spot: freed", 4, 300, true},
        {"all four marking, the nearest 241 from the spot: freed", 4, 241, true},
        {"all four marking, the nearest 240 from the spot: already there", 4, 240, false},
        {"one of the four free already: nobody else is freed", 3, 300, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUpDefending();
        const std::vector<MatchPlayer*> backs = defenders();
        ASSERT_EQ(backs.size(), 4u);  // a plain 4-4-2, no sweeper
        // The nearest defender stands straight up-field of the spot; the others and everybody else of his side stand
        // well up-field of him, the marked rivals in a row between.
        for (MatchPlayer* each : team().onPitch()) {
            if (!each->isGoalkeeper()) put(*each, 0, -900);
        }
        MatchPlayer& nearest = *backs[0];
        put(nearest, ownSpot_.x, ownSpot_.z + row.fromSpot);
        for (int which = 1; which < 4; ++which) put(*backs[which], -450 + 300 * which, -1500);
        for (int which = 0; which < row.marking; ++which) {
            MatchPlayer& rival = outfieldOf(rivals(), 6 + which);
            put(rival, -300 + 200 * which, -1750);
            TEAMAI_mark(backs[which], &rival);
        }
        ASSERT_LT(std::abs(ownSpot_.z + 1500) - 300, std::abs(ownSpot_.z + 900));
        everybodySeesTheBall();
        MatchPlayer* hisMan = nearest.markTarget;
        nearest.markTimer = 50;  // a fresh pair would show 120
        TEAMAI_manmarking(team());
        SCOPED_TRACE(testing::Message() << "his mark timer after the pass " << nearest.markTimer << ", spot z "
                                        << ownSpot_.z << ", ball z " << ball.position.z);
        if (row.freed) {
            EXPECT_EQ(nearest.markTarget, nullptr);
            EXPECT_NE(hisMan->markedBy, &nearest);
        } else {
            EXPECT_EQ(nearest.markTarget, hisMan);
        }
        // The others keep their men.
        for (int which = 1; which < row.marking; ++which) {
            EXPECT_NE(backs[which]->markTarget, nullptr) << "defender " << which;
        }
    }
}

TEST_F(MarkingPassTest, TheTeamSheetsManMarkerIsPutOnHisMan) {
    setUpDefending();
    MatchPlayer& marker = outfieldOf(team(), 5);
    MatchPlayer& man = outfieldOf(rivals(), 8);
    MatchPlayer& other = outfieldOf(rivals(), 9);
    MatchPlayer& otherMarker = outfieldOf(team(), 6);
    put(man, 0, -1700);
    put(other, 200, -1700);
    everybodySeesTheBall();
    team().manMarker = &marker;
    team().manMarked = &man;

    // He has nobody: he is put on his man.
    TEAMAI_manmarking(team());
    EXPECT_EQ(marker.markTarget, &man);
    EXPECT_EQ(man.markedBy, &marker);
    EXPECT_EQ(marker.markTimer, 120);

    // He has somebody else, and his man is marked by another: both pairs end.
    TEAMAI_unmark(&man);
    TEAMAI_mark(&marker, &other);
    TEAMAI_mark(&otherMarker, &man);
    TEAMAI_manmarking(team());
    EXPECT_NE(other.markedBy, &marker);
    EXPECT_NE(otherMarker.markTarget, &man);
}

}  // namespace
