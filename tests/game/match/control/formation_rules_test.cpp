// The shape of a team as its rules state them: mirror places, which target each play state uses, and where the stay
// target puts a player.
#include <gtest/gtest.h>

#include <array>

#include "tests/game/match/control/formation_points.h"

namespace {

class FormationRulesTest : public FormationPoints {
protected:
    static MatchPlayer& keeper(int team) { return inPlace(team, kGoalkeeperPlace); }
    static Vec3 targetIn(PlayState state, MatchPlayer& who) {
        // x and z start at a value far off the reference pitch, whose half length is 2690, so a
        // call that leaves either of them unwritten cannot pass for a real position.
        Vec3 out{-9999, 0, -9999};
        FORM_target(state, who, out, kBallsCell, 0, false);
        return out;
    }
};

TEST(PlaceRules, MirrorPlaces) {
    // Entry n is the mirror of place n. Places 0 and 1 are their own mirrors, and each later run
    // of five is reversed: 2 to 6 sum to 8 with their mirrors, so 3 gives 5 and 4 gives 4.
    const std::array<int32_t, kFormationPlaceCount> mirror = {0, 1, 6, 5, 4, 3, 2, 11, 10, 9, 8, 7, 16, 15, 14, 13, 12};
    for (int32_t place = 0; place < kFormationPlaceCount; ++place) {
        EXPECT_EQ(mirrorPlace(place), mirror[place]) << "place " << place;
    }
}

TEST_F(FormationRulesTest, WhichTargetEachPlayStateUses) {
    const std::initializer_list<std::initializer_list<PlayState>> groups = {
        {PlayState::KickOff, PlayState::KickOffCeremony, PlayState::Goal},
        {PlayState::ThrowIn, PlayState::Corner, PlayState::FreeKick, PlayState::OtherSetPiece},
        {PlayState::GoalKick, PlayState::NearMiss},
        {PlayState::Penalty},
        {PlayState::ShootOutKick, PlayState::BetweenKicks},
        {PlayState::Whistle, PlayState::Foul, PlayState::Offence},
        {PlayState::InPlay},
        {PlayState::PeriodOver, PlayState::Drawn, PlayState::Won, PlayState::WonByRule, PlayState::Assembly,
         PlayState::Presentation},
    };
    // Holds one function for each group already checked. As a group's states must all match its
    // first, comparing the firsts is enough to tell whole groups apart.
    std::vector<PositionFunction> seen;
    for (const auto& group : groups) {
        const PositionFunction first = positionFunctionFor(*group.begin());
        for (const PlayState state : group) {
            EXPECT_EQ(positionFunctionFor(state), first) << "play state " << static_cast<int>(state);
        }
        for (const PositionFunction other : seen) {
            EXPECT_NE(first, other) << static_cast<int>(*group.begin());
        }
        // Added only after the comparison above, or the group would be compared with itself and
        // fail.
        seen.push_back(first);
    }
    // The loops prove only that the groups differ, and would still pass if two groups swapped
    // functions; these lines tie two of them to named ones.
    EXPECT_EQ(positionFunctionFor(PlayState::KickOff), &FORM_kickoff);
    EXPECT_EQ(positionFunctionFor(PlayState::InPlay), &FORM_openplay);
}

TEST_F(FormationRulesTest, AtAStoppageHeStaysWhereHeIs) {
    MatchPlayer& who = player(0, 6);
    for (const PlayState state : {PlayState::Whistle, PlayState::Foul, PlayState::Offence}) {
        const Vec3 got = targetIn(state, who);
        EXPECT_EQ(got.x, who.pos().x) << static_cast<int>(state);
        EXPECT_EQ(got.z, who.pos().z) << static_cast<int>(state);
    }
}

}  // namespace
