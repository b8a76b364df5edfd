// How man-marking pairs are made and ended.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ai/team_ai.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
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

TEST_F(ManMarkingPairs, AreMadeAndEndedByTheMarkingZone) {
    struct Row {
        const char* name;
        Mentality mentality;  // the zone's margin: 144, 144, 192, 240, 240
        bool markedBefore;
        int32_t x, z;  // where the opponent stands, still
        bool marked;
        bool keeperNearer;     // our goalkeeper stands nearer him than the marker
        int32_t headingZ = 0;  // where he is heading, when not where he stands
    };
    // We defend -z; the front of our area is 1968 from the half-way line. An unmarked opponent is taken when |x| is
    // at most 1056 + 144 = 1200 and he is deeper than 1968 - (margin + 240); a marked one is let go beyond
    // 1056 + 192 = 1248 across or shallower than 1968 - (margin + 288). With all-out attack an opponent more than
    // 1368 into his own half, and more than 1968, is pressed high.
    const Row rows[] = {
        {"balanced: 1537 deep is in the zone", MentalityBalanced, false, 0, -1537, true, false},
        {"balanced: 1536 deep is not", MentalityBalanced, false, 0, -1536, false, false},
        {"1200 across is in the zone", MentalityBalanced, false, 1200, -1700, true, false},
        {"1201 across is not", MentalityBalanced, false, -1201, -1700, false, false},
        {"all-out defence: 1489 deep is in", MentalityAllOutDefence, false, 0, -1489, true, false},
        {"all-out defence: 1488 deep is not", MentalityAllOutDefence, false, 0, -1488, false, false},
        {"defensive: 1489 deep is in", MentalityDefensive, false, 0, -1489, true, false},
        {"attacking: 1585 deep is in", MentalityAttacking, false, 0, -1585, true, false},
        {"attacking: 1584 deep is not", MentalityAttacking, false, 0, -1584, false, false},
        {"all-out attack presses him high in his own half", MentalityAllOutAttack, false, 0, 2000, true, false},
        {"attacking does not", MentalityAttacking, false, 0, 2000, false, false},
        {"all-out attack presses a man 1369 into his own half", MentalityAllOutAttack, false, 0, 1369, true, false,
         2000},
        {"all-out attack leaves a man 1368 into his own half", MentalityAllOutAttack, false, 0, 1368, false, false,
         2000},
        {"a marked man 1488 deep is kept", MentalityBalanced, true, 0, -1488, true, false},
        {"a marked man 1487 deep is let go", MentalityBalanced, true, 0, -1487, false, false},
        {"a marked man 1248 across is kept", MentalityBalanced, true, 1248, -1700, true, false},
        {"a marked man 1249 across is let go", MentalityBalanced, true, 1249, -1700, false, false},
        // With all-out attack a marked man is kept until he stands less than 896 into his own half.
        {"all-out attack keeps a marked man 896 into his own half", MentalityAllOutAttack, true, 0, 896, true, false},
        {"all-out attack lets a marked man 895 into his own half go", MentalityAllOutAttack, true, 0, 895, false,
         false},
        {"attacking lets a marked man 896 into his own half go", MentalityAttacking, true, 0, 896, false, false},
        {"the goalkeeper nearer him is passed over", MentalityBalanced, false, 0, -1700, true, true},
    };
    MatchTeam& us = team();
    MatchTeam& them = rivals();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TEAMAI_clearmarks(us);
        TEAMAI_clearmarks(them);
        enginestate.playstate = PlayState::InPlay;
        enginestate.sideorder = us.index;
        us.teamflags.clear(TeamFlag::InPossession);
        us.markingMode = 2;
        us.mentality = row.mentality;
        us.manMarker = us.manMarked = nullptr;
        ball.holder = nullptr;
        ball.position = Vec3(0, 0, 1000);
        int32_t x = -1800;
        for (MatchPlayer* who : us.onPitch()) {
            put(*who, x += 300, 1500);
            who->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved, PlayerFlag::OutOfPosition);
            who->markTimer = 0;
        }
        x = -1800;
        for (MatchPlayer* who : them.onPitch()) {
            put(*who, x += 300, 2600);
            who->playerflags.clear(PlayerFlag::Down);
        }
        put(keeperOf(us), 0, -2700);
        MatchPlayer& opponent = outfieldOf(them, 7);
        MatchPlayer& marker = outfieldOf(us, 3);
        put(opponent, row.x, row.z);
        put(marker, row.x, row.z - 100);  // goal-side of him, and of the ball
        if (row.headingZ != 0) {
            opponent.mover.target = Vec3(row.x, 0, row.headingZ);
            put(marker, row.x, row.headingZ - 100);  // the nearest to where he is heading
        }
        if (row.keeperNearer) put(keeperOf(us), row.x, row.z - 50);
        us.keyPlayer = &outfieldOf(us, 8);
        them.keyPlayer = &outfieldOf(them, 2);
        them.mostAdvanced = &outfieldOf(them, 2);
        if (row.markedBefore) {
            TEAMAI_mark(&marker, &opponent);
            marker.markTimer = 0;
        }
        everybodySeesTheBall();
        TEAMAI_manmarking(us);
        EXPECT_EQ(opponent.markedBy != nullptr, row.marked);
        if (row.marked) {
            EXPECT_EQ(opponent.markedBy, &marker);
        }
    }
}

// Once every defender has a man, the one nearest his own penalty spot is freed to sweep behind them unless he is
// already there.
class SpareDefender : public DecisionTest {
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

TEST_F(SpareDefender, WithEveryDefenderMarkingTheOneNearestHisPenaltySpotIsFreedUnlessHeIsWithin240OfIt) {
    // The search for the spare man passes over players held to their men this pass (a fresh pair, a man in
    // position, ...) and players lying down, as every search for the nearest team-mate does: a pair made on the
    // last turn is not taken from its marker in the pass that holds it.
    struct Row {
        const char* name;
        int32_t marking;  // how many of the four defenders have a man
        int32_t fromSpot;
        bool freed;
        bool freshPair = false;     // the nearest defender's pair is still fresh, which holds him to his man
        bool mateDownNear = false;  // a midfielder lies down 50 from the spot
        bool inPosition = false;    // the nearest defender is in position, which holds him to his man
    };
    const Row rows[] = {
        {"all four marking, the nearest 300 from the spot: freed", 4, 300, true},
        {"all four marking, the nearest 241 from the spot: freed", 4, 241, true},
        {"all four marking, the nearest 240 from the spot: already there", 4, 240, false},
        {"one of the four free already: nobody else is freed", 3, 300, false},
        {"the nearest defender's pair is fresh: he keeps his man", 4, 300, false, true},
        {"a team-mate lying down nearer the spot is passed over", 4, 300, true, false, true},
        {"the nearest defender is in position: he keeps his man", 4, 300, false, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUpDefending();
        rivals().mostAdvanced = nullptr;
        const std::vector<MatchPlayer*> backs = defenders();
        ASSERT_EQ(backs.size(), 4u);  // a plain 4-4-2, no sweeper
        // The nearest defender stands straight up-field of the spot; the others and everybody else of his side stand
        // well up-field of him, the marked rivals in a row between. The goalkeeper stands on the spot itself.
        for (MatchPlayer* each : team().onPitch()) {
            if (!each->isGoalkeeper()) put(*each, 0, -900);
        }
        put(keeperOf(team()), ownSpot_.x, ownSpot_.z);
        MatchPlayer& nearest = *backs[0];
        put(nearest, ownSpot_.x, ownSpot_.z + row.fromSpot);
        for (int which = 1; which < 4; ++which) put(*backs[which], -450 + 300 * which, -1500);
        for (int which = 0; which < row.marking; ++which) {
            MatchPlayer& rival = outfieldOf(rivals(), 6 + which);
            put(rival, -300 + 200 * which, -1750);
            TEAMAI_mark(backs[which], &rival);  // the three behind him freshly, so each keeps his man
        }
        // The nearest is out of position on an old pair unless the row keeps his pair fresh or him in position.
        nearest.markTimer = row.freshPair ? 50 : 0;
        if (row.inPosition) {
            nearest.playerflags.clear(PlayerFlag::OutOfPosition);
        } else {
            nearest.playerflags.set(PlayerFlag::OutOfPosition);
        }
        nearest.action = ACT_POSITION;
        MatchPlayer& mate = outfieldOf(team(), 6);
        if (row.mateDownNear) {
            ASSERT_NE(mate.line, LineDefence);
            put(mate, ownSpot_.x + 50, ownSpot_.z);
            mate.playerflags.set(PlayerFlag::Down);
        }
        everybodySeesTheBall();
        MatchPlayer* hisMan = nearest.markTarget;
        TEAMAI_manmarking(team());
        mate.playerflags.clear(PlayerFlag::Down);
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

}  // namespace
