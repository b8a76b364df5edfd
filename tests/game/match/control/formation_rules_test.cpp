// The shape of a team as its rules state them: the ball's cell, the places a style fills, closing a line, and where
// the kick-off, goal-kick, penalty, shoot-out and stay targets put a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formation_tables.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "lib/cmn/file/big_archive.h"
#include "tests/game/match/control/formation_points.h"
#include "tests/support/folders.h"

namespace {

class FormationRulesTest : public FormationPoints {
protected:
    static MatchPlayer& keeper(int team) { return inPlace(team, kGoalkeeperPlace); }
    static void clearSlotOffsets() {
        for (MatchTeam& team : matchteams) {
            for (FormationSlot& slot : currentTactics(team).slots) {
                slot.x = 0;
                slot.y = 0;
            }
        }
    }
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

// The goalkeeper has no squeeze and no stagger, so his points are plain formation units of 32 pitch units.
TEST_F(FormationRulesTest, AGoalKickTargetIsTheOpenPlayTargetOfItsCell) {
    clearSlotOffsets();
    putOpenPlay(kGoalkeeperPlace, 162, 5, -20);
    putOpenPlay(kGoalkeeperPlace, 137, 7, -30);
    struct Row {
        const char* name;
        int restartTeam;
        int team;
        Vec3 expected;
    };
    const Row rows[] = {
        {"restart team at its end: cell 162", 0, 0, {160, 0, -640}},
        {"the other side: cell 137", 0, 1, {-224, 0, 960}},
        {"restart team of the other end: cell 162", 1, 1, {-160, 0, 640}},
        {"the other side of it: cell 137", 1, 0, {224, 0, -960}},
    };
    for (const Row& row : rows) {
        enginestate.playstateteam = row.restartTeam;
        const Vec3 got = targetIn(PlayState::GoalKick, keeper(row.team));
        EXPECT_EQ(got.x, row.expected.x) << row.name;
        EXPECT_EQ(got.z, row.expected.z) << row.name;
        EXPECT_EQ(got.y, 0) << row.name;
    }
}

TEST_F(FormationRulesTest, AtAKickOffEachSideStaysInItsHalf) {
    clearSlotOffsets();
    struct Row {
        const char* name;
        int8_t x, y;
        int team;
        Vec3 expected;
    };
    const Row rows[] = {
        {"a point over halfway is held at -16", 3, 10, 0, {96, 0, -16}},
        {"for the other end at +16", 3, 10, 1, {-96, 0, 16}},
        {"a point in the own half stays", 3, -40, 0, {96, 0, -1280}},
        {"for the other end too", 3, -40, 1, {-96, 0, 1280}},
    };
    for (const Row& row : rows) {
        putKickOff(kGoalkeeperPlace, row.x, row.y);
        enginestate.playstateteam = 0;
        const Vec3 got = targetIn(PlayState::KickOff, keeper(row.team));
        EXPECT_EQ(got.x, row.expected.x) << row.name;
        EXPECT_EQ(got.z, row.expected.z) << row.name;
    }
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

// A half (64 of 128) of the way to the opponent, each product rounded with a half going up.
TEST_F(FormationRulesTest, ADefendingPointMovesPartOfTheWayToItsOpponent) {
    MatchTeam& team = matchteams[1];
    formationtables.defenceBlend[team.mentality] = 64;
    struct Row {
        const char* name;
        bool inPossession;
        Vec3 from, to;
        Vec3 expected;
    };
    const Row rows[] = {
        {"half way", false, {0, 5, 0}, {100, 0, -200}, {50, 77, -100}},
        {"half way of an odd gap rounds up", false, {0, 5, 0}, {101, 0, -101}, {51, 77, -50}},
        {"half the gap from a point off the centre", false, {200, 5, -40}, {100, 0, -200}, {150, 77, -120}},
        {"in possession it stays", true, {0, 5, 0}, {100, 0, -200}, {0, 77, 0}},
    };
    for (const Row& row : rows) {
        team.teamflags.assign(TeamFlag::InPossession, row.inPossession);
        Vec3 out{-1, 77, -1};
        FORM_defendblend(out, team, row.from, row.to);
        EXPECT_EQ(out.x, row.expected.x) << row.name;
        EXPECT_EQ(out.z, row.expected.z) << row.name;
        if (!row.inPossession) {
            EXPECT_EQ(out.y, 77) << row.name << ": the height is not written";
        }
    }
}

// A defender of a back four in the second place (index 1) is squeezed by 0xc000 towards his mirror place: the pull is
// the smaller of (gap - 16 - |y| x -8 / 72) / 2 and gap x 0xc000 >> 17.
TEST_F(FormationRulesTest, ABackFourSqueezesTowardsItsMirror) {
    struct Row {
        const char* name;
        int8_t x, y;     // of the second defender
        int8_t mirrorX;  // of the fourth
        Vec3 expected;
    };
    const Row rows[] = {
        {"a gap of 30: half of what is beyond 16", -20, 0, 10, {-416, 0, 0}},
        {"a gap of 110: the squeeze fraction", -50, 0, 60, {-288, 0, 0}},
        {"a gap of 16 pulls nothing", -20, 0, -4, {-640, 0, 0}},
        {"further up the pitch the free gap shrinks", -20, 72, 10, {-288, 0, 2304}},
        {"71 up, the gap shrinks by only 7 (568 / 72 truncated)", -20, 71, 10, {-320, 0, 2272}},
        {"the other way round", 20, 0, -10, {416, 0, 0}},
    };
    clearSlotOffsets();
    MatchTeam& team = matchteams[0];
    ASSERT_TRUE(currentTactics(team).slots[3].used);
    ASSERT_TRUE(currentTactics(team).slots[5].used);
    ASSERT_EQ(currentTactics(team).style.sweeper, 0);
    for (const Row& row : rows) {
        team.defendersLeft = 4;
        team.teamflags.clear(TeamFlag::InPossession);
        putOpenPlay(3, kTestCell, row.x, row.y);
        putOpenPlay(5, kTestCell, row.mirrorX, row.y);
        Vec3 got{};
        FORM_openplay(inPlace(0, 3), got, kTestCell, 0);
        EXPECT_EQ(got.x, row.expected.x) << row.name;
        EXPECT_EQ(got.z, row.expected.z) << row.name;
    }
}

// A computer side that loses players gives them up from the lines its formation names, in its order for the score.
TEST_F(FormationRulesTest, AShortSideThinsItsLines) {
    struct Row {
        const char* name;
        int32_t formation;
        int32_t players;
        bool behind;
        std::array<int, 5> style;  // goalkeeper, sweeper, defenders, midfielders, forwards
    };
    const Row rows[] = {
        {"formation 0 with eleven", 0, 11, false, {1, 1, 4, 4, 1}},
        {"formation 0 with ten: a midfielder less", 0, 10, false, {1, 1, 4, 3, 1}},
        {"formation 0 with nine: and the forward", 0, 9, false, {1, 1, 4, 3, 0}},
        {"formation 0 with eight: and a defender", 0, 8, false, {1, 1, 3, 3, 0}},
        {"formation 0 with ten, behind: a defender less", 0, 10, true, {1, 1, 3, 4, 1}},
        {"formation 0 with nine, behind: and the sweeper", 0, 9, true, {1, 0, 3, 4, 1}},
        {"seven take the small-side style", 0, 7, false, {1, 0, 2, 2, 2}},
        {"formation 5 with ten: a forward less", 5, 10, false, {1, 0, 4, 4, 1}},
        {"formation 5 with eight", 5, 8, false, {1, 0, 4, 3, 0}},
        {"formation 14 with four: small side", 14, 4, false, {1, 0, 2, 1, 0}},
        {"formation 14 with five keeps its style", 14, 5, false, {1, 0, 1, 1, 2}},
    };
    MatchTeam& team = matchteams[0];
    ASSERT_EQ(team.humancount, 0);
    const int32_t count = team.playerCount;
    for (const Row& row : rows) {
        team.formation = row.formation;
        team.playerCount = row.players;
        matchlog.score = {0, row.behind ? 1u : 0u};
        FORM_adjuststyle(0);
        const TeamStyle& style = currentTactics(team).style;
        const std::array<int, 5> got = {style.goalkeeper, style.sweeper, style.defenders, style.midfielders,
                                        style.forwards};
        EXPECT_EQ(got, row.style) << row.name;
    }
    team.playerCount = count;
    matchlog.score = {0, 0};
}

}  // namespace
