// The shape of a team as its rules state them: mirror places, which target each play state uses, and where the
// penalty (read from the stored tables), shoot-out and stay targets put a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formation_tables.h"
#include "game/match/engine/random.h"
#include "lib/cmn/file/big_archive.h"
#include "tests/game/match/control/formation_points.h"
#include "tests/support/folders.h"

namespace {

class FormationRulesTest : public FormationPoints {
protected:
    static MatchPlayer& keeper(int team) { return inPlace(team, kGoalkeeperPlace); }
    static Vec3 targetIn(PlayState state, MatchPlayer& who) {
        Vec3 out{-9999, 0, -9999};
        FORM_target(state, who, out, kBallsCell, 0, false);
        return out;
    }
};

TEST(PlaceRules, MirrorPlaces) {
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
    std::vector<PositionFunction> seen;
    for (const auto& group : groups) {
        const PositionFunction first = positionFunctionFor(*group.begin());
        for (const PlayState state : group) {
            EXPECT_EQ(positionFunctionFor(state), first) << "play state " << static_cast<int>(state);
        }
        for (const PositionFunction other : seen) {
            EXPECT_NE(first, other) << static_cast<int>(*group.begin());
        }
        seen.push_back(first);
    }
    EXPECT_EQ(positionFunctionFor(PlayState::KickOff), &FORM_kickoff);
    EXPECT_EQ(positionFunctionFor(PlayState::InPlay), &FORM_openplay);
}

// The penalty points are in units of this very pitch. The goalkeeper's record is written as the file holds it, pair 0
// first ({100, -2000}), then pair 1 ({200, -1500}), and read by the match's own reader.
TEST_F(FormationRulesTest, PenaltyPlacesByTheEndOfTheKick) {
    Bytes archive = readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t");
    const ByteSpan member = locatebigentrybynamequiet(archive, "J23PK.FMT");
    ASSERT_GE(member.size(), 8u);
    ByteWriter record;
    for (const int16_t value : std::array<int16_t, 4>{100, -2000, 200, -1500}) record.i16(value);
    std::ranges::copy(record.written(), archive.begin() + (member.data() - archive.data()));
    FormationTables stored;
    ASSERT_TRUE(readFormationTables(archive, stored));
    formationtables.penalty[kGoalkeeperPlace] = stored.penalty[kGoalkeeperPlace];
    struct Row {
        const char* name;
        int32_t spotZ;
        int team;
        Vec3 expected;
    };
    const Row rows[] = {
        {"at the end his side attacks: the second pair, 96 back", 1800, 0, {200, 0, -1596}},
        {"at his own end: the first pair, 96 up", -1800, 0, {100, 0, -1904}},
        {"other end, kick at its own end", 1800, 1, {-100, 0, 1904}},
        {"other end, kick at the end it attacks", -1800, 1, {-200, 0, 1596}},
    };
    for (const Row& row : rows) {
        ball.restartspot = Vec3{0, 0, row.spotZ};
        const Vec3 got = targetIn(PlayState::Penalty, keeper(row.team));
        EXPECT_EQ(got.x, row.expected.x) << row.name;
        EXPECT_EQ(got.z, row.expected.z) << row.name;
    }
}

TEST_F(FormationRulesTest, ShootOutPlaces) {
    ball.restartspot = Vec3{0, 0, 2000};
    const Vec3 keeperAtFar = targetIn(PlayState::ShootOutKick, keeper(0));
    EXPECT_EQ(keeperAtFar.x, 1430 + 48);
    EXPECT_EQ(keeperAtFar.z, 2690 - 1200);
    ball.restartspot = Vec3{0, 0, -2000};
    EXPECT_EQ(targetIn(PlayState::ShootOutKick, keeper(0)).z, 1200 - 2690) << "the kick at the other end";

    // Line-up position 8: a quarter turn, so 480 towards -x; then two draws, z's first.
    for (const int team : {0, 1}) {
        MatchPlayer& taker = player(team, 8);
        ASSERT_NE(taker.homePosition, kGoalkeeperPlace);
        seedmatchrandom(9);
        const int32_t first = matchrandom() & 63;
        const int32_t second = matchrandom() & 63;
        const uint16_t after = matchrandom();
        seedmatchrandom(9);
        const Vec3 got = targetIn(PlayState::ShootOutKick, taker);
        const int32_t x = -480 - 240 - second;
        EXPECT_EQ(got.x, team == 0 ? x : -x) << "team " << team;
        EXPECT_EQ(got.z, 240 + first) << "team " << team;
        EXPECT_EQ(matchrandom(), after) << "team " << team << ": two draws";
    }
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
