// How a computer player rates each team-mate as a pass: the kind of pass, whether it can arrive, how well he faces
// it, and what the receiver's position and the pass's kind are worth. Expected values are worked from the rules on
// the standard pitch: half length 2832 (a quarter length 1416, a sixth 944), the penalty area 1056 either side of the
// centre and its front at |z| 1968.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/match/ai/free_space.h"
#include "game/match/ai/pass_options.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class PassRating : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        // Everybody far away in a corner, off the lanes: his team-mates by his own corner flag, the opponents by
        // theirs.
        int32_t along = 0;
        for (MatchPlayer* each : team().onPitch()) {
            put(*each, -2000 + along, -2800);
            along += 20;
        }
        along = 0;
        for (MatchPlayer* each : rivals().onPitch()) {
            put(*each, 2000 - along, 2800);
            along += 20;
        }
    }

    MatchPlayer& passer() { return outfieldOf(team(), 8); }
    MatchPlayer& mate(int which) { return outfieldOf(team(), which); }

    // Every receiver's both aiming points, his free space and the point a quarter of his ball distance ahead of him,
    // are where he stands.
    void giveBall(MatchPlayer& who) {
        BALL_place(who.pos());
        BALL_takepossession(who, false);
        for (MatchPlayer& each : matchplayers) {
            each.mover.toBall = {};
            each.mover.previousBallDistance = 0;
        }
        clearpaircache();
    }

    static int32_t rowIndex(const MatchPlayer& who) { return who.number; }
};

// --- Facing -------------------------------------------------------------------------------------------------------

constexpr std::array<int32_t, 20> kTurned = {20, 25, 30, 35, 40,  45,  50,  55,  60,  70,
                                             80, 90, 95, 98, 100, 100, 105, 110, 115, 120};
constexpr std::array<int32_t, 20> kBehind = {3,  5,  8,  10, 12, 15,  20,  25,  30,  35,
                                             50, 60, 70, 85, 90, 100, 105, 110, 115, 120};

struct FacingCase {
    const char* name;
    int32_t off;  // the pass's direction from the way he faces
    int which;    // 0 full, 1 turned, 2 behind
};

constexpr FacingCase kFacingCases[] = {
    {"a pass 255 off his facing is played in full", 255, 0},
    {"a pass a quarter turn off is played turned", 256, 1},
    {"a pass 341 off is played turned", 341, 1},
    {"a pass 342 off is played behind him", 342, 2},
    {"a pass straight behind him is played behind him", 512, 2},
    {"the other way, 255 off is in full", -255, 0},
    {"the other way, 256 off is turned", -256, 1},
    {"the other way, 342 off is behind him", -342, 2},
};

TEST_F(PassRating, APassAwayFromHisFacingNeedsPassingSkill) {
    MatchPlayer& who = passer();
    put(who, 0, 0, 100);
    for (int32_t skill = 0; skill < 20; ++skill) {
        who.attributes->skill10 = skill;
        for (const FacingCase& c : kFacingCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", passing skill " << skill);
            const int32_t expected = c.which == 0 ? 100 : c.which == 1 ? kTurned[skill] : kBehind[skill];
            EXPECT_EQ(PASS_facing(who, 100 + c.off), expected);
        }
    }
}

// --- What a pass to each team-mate is -----------------------------------------------------------------------------

// The passer stands in midfield at (0, -200) facing the attack; the receiver is placed at a bearing and a distance,
// or, where the rule is about his place, at `to` with the passer `passerX` across.
struct KindCase {
    const char* name;
    int32_t passerZ;
    int32_t bearing, distance;
    PassWay kind;
    std::optional<Vec3> to = std::nullopt;
    int32_t passerX = 0;
};

constexpr KindCase kKindCases[] = {
    {"straight ahead is forward", -200, 0, 600, PassForward},
    {"170 off the attack is forward", -200, 170, 600, PassForward},
    {"171 off the attack is square", -200, 171, 600, PassSquare},
    {"the other way, 171 off is square", -200, -171, 600, PassSquare},
    {"283 off at 700 is square", -200, 283, 700, PassSquare},
    {"284 off at 700 is back", -200, 284, 700, PassBack},
    {"284 off at 500 is square", -200, 284, 500, PassSquare},
    {"341 off at 300 is back", -200, 341, 300, PassBack},
    {"340 off at 300 is square", -200, 340, 300, PassSquare},
    {"straight behind is back", -200, 512, 600, PassBack},
    // In his final third (beyond 944): anything wide of the area is square, anything in it forward.
    {"from the final third a ball out wide is square", 1400, 200, 1100, PassSquare},
    {"from the final third a ball into the area is forward", 1400, 60, 700, PassForward},
    {"from the final third a ball 400 back is back", 1400, 512, 400, PassBack},
    // The width of the area ends at 1056 across, and its depth at 1968.
    {"from the final third, a unit inside the area's side and in its depth, is forward", 1400, 0, 0, PassForward,
     Vec3{1055, 0, 2100}},
    {"from the final third, on the area's side line, is square", 1400, 0, 0, PassSquare, Vec3{1056, 0, 2100}},
    {"from the final third, across to a unit inside the area, is forward", 1400, 0, 0, PassForward, Vec3{1000, 0, 1969},
     -600},
    {"from the final third, across to the area's front line, is square", 1400, 0, 0, PassSquare, Vec3{1000, 0, 1968},
     -600},
    {"from the final third, 385 back and short of the area, is back", 1400, 0, 0, PassBack, Vec3{-300, 0, 1015}},
    {"from the final third, 384 back, is not back", 1400, 0, 0, PassSquare, Vec3{-1100, 0, 1016}},
    // From midfield, a pass more than 171 off the attack to beyond 1416 deep is forward only within the area's width.
    {"from midfield, wide but within the area's width, is forward", 900, 0, 0, PassForward, Vec3{1055, 0, 1450}},
    {"from midfield, at the area's width, is square", 900, 0, 0, PassSquare, Vec3{1056, 0, 1450}},
    {"from midfield, within the width but only 1416 deep, is square", 900, 0, 0, PassSquare, Vec3{1055, 0, 1416}},
};

TEST_F(PassRating, TellsForwardSquareAndBackPasses) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = passer();
        put(who, c.passerX, c.passerZ);
        MatchPlayer& receiver = mate(3);
        const Vec3 spot = c.to ? *c.to : pointatangle(who.pos(), c.distance, c.bearing);
        put(receiver, spot.x, spot.z);
        if (!c.to) {
            ASSERT_EQ(foldangle(vectordirection(who.pos(), receiver.pos())), c.bearing);
        }
        giveBall(who);
        seedmatchrandom(2);
        const PassRatings ratings = PASS_options(who);
        EXPECT_EQ(ratings.options[rowIndex(receiver)].kind, c.kind);
        EXPECT_EQ(ratings.options[rowIndex(receiver)].point.z, receiver.pos().z);  // aimed where he stands
        put(receiver, -1500, -2800);
    }
}

// --- Whether it can arrive ----------------------------------------------------------------------------------------

struct ReachCase {
    const char* name;
    PlayState state;
    int32_t distance;  // straight ahead of the passer
    bool possible;
};

constexpr ReachCase kReachCases[] = {
    {"a pass of 191 is too short to play", PlayState::InPlay, 191, false},
    {"a pass of 192 can be played", PlayState::InPlay, 192, true},
    {"a throw of 1200 can be played", PlayState::ThrowIn, 1200, true},
    {"a throw of 1201 is too far", PlayState::ThrowIn, 1201, false},
    {"in open play a pass of 1201 can be played", PlayState::InPlay, 1201, true},
};

TEST_F(PassRating, APassMustBeLongEnoughAndAThrowShortEnough) {
    for (const ReachCase& c : kReachCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = passer();
        put(who, 0, -800);
        MatchPlayer& receiver = mate(3);
        put(receiver, 0, -800 + c.distance);
        giveBall(who);
        enginestate.playstate = c.state;
        seedmatchrandom(2);
        const PassRatings ratings = PASS_options(who);
        const PassOption& option = ratings.options[rowIndex(receiver)];
        EXPECT_EQ(option.success > 0, c.possible);
        EXPECT_EQ(option.score > 0, c.possible);
        put(receiver, -1500, -2800);
    }
}

TEST_F(PassRating, AReceiverWhoIsDownCannotBePassedTo) {
    MatchPlayer& who = passer();
    put(who, 0, -800);
    MatchPlayer& receiver = mate(3);
    put(receiver, 0, -200);
    receiver.playerflags.set(PlayerFlag::Down);
    giveBall(who);
    seedmatchrandom(2);
    EXPECT_EQ(PASS_options(who).options[rowIndex(receiver)].success, 0);
}

// A free receiver, nobody near: the score is the chance times the facing, rounded to a multiple of 4 after adding 2,
// plus an eighth of what the receiver and the pass are worth.
TEST_F(PassRating, TheScoreAddsAnEighthOfTheValues) {
    MatchPlayer& who = passer();
    put(who, 0, -800);
    MatchPlayer& receiver = mate(3);
    put(receiver, 300, -100);
    giveBall(who);
    seedmatchrandom(2);
    const PassOption option = PASS_options(who).options[rowIndex(receiver)];
    ASSERT_GT(option.success, 0);
    const int32_t chance = (option.success * option.facing * 655 + 32768) >> 16;
    EXPECT_EQ(option.score, ((chance + 2) & ~3) + ((option.receivervalue + option.advancevalue) >> 3));
}

// --- What the receiver's position is worth (pass style 0) ---------------------------------------------------------

// The receiver is straight ahead of the passer at (0, -200), in the middle of the pitch: distance bands short 20,
// medium 40 (receiver in the opponents' half, passer short of his final third), long 20; central zone bonus 20 within
// a quarter length of the centre line, 50 deeper in the opponents' half, 0 deep in his own.
struct ReceiverValueCase {
    const char* name;
    int32_t passerZ;
    int32_t receiverZ;
    int32_t value;
    int32_t receiverX = 0;
};

constexpr ReceiverValueCase kReceiverValueCases[] = {
    {"a short pass into the opponents' half", -200, 300, 20 + 20},
    {"a pass of 959 is still short", -200, 759, 20 + 20},
    {"a pass of 960 is medium", -200, 760, 40 + 20},
    {"a medium pass deep into the opponents' half", -200, 1479, 40 + 50},
    {"a pass of 1680 is long", -200, 1480, 20 + 50},
    // In his own defensive third a short pass counts double, and deep in his own half there is no zone bonus.
    {"a short pass within the own defensive third counts double", -2600, -2000, 40 + 0},
    // A medium pass to a receiver in his own half is worth 15.
    {"a medium pass to a receiver in his own half", -1500, -300, 15 + 20},
    // Out wide (a quarter of the 4080 width, 1020, from the middle): the wide zone bonus. From (0, -200) to (1020, 300)
    // is 1020 + 500 - 250 = 1270, medium; to (1020, 1500) it is 1020 + 1700 - 510 = 2210, long; to (1020, -300),
    // 1020 + 100 - 50 = 1070, medium to a receiver in his own half.
    {"wide in the opponents' half near the centre line", -200, 300, 40 + 30, 1020},
    {"a unit short of wide is central", -200, 300, 40 + 20, 1019},
    {"wide deep in the opponents' half", -200, 1500, 20 + 30, 1020},
    {"wide in his own half near the centre line", -200, -300, 15 + 20, 1020},
};

TEST_F(PassRating, ValuesTheReceiversPosition) {
    ASSERT_EQ(pitch.width, 4080);
    for (const ReceiverValueCase& c : kReceiverValueCases) {
        SCOPED_TRACE(c.name);
        team().teamstyle = 0;
        MatchPlayer& who = passer();
        put(who, 0, c.passerZ);
        MatchPlayer& receiver = mate(3);
        put(receiver, c.receiverX, c.receiverZ);
        giveBall(who);
        seedmatchrandom(2);
        const PassOption option = PASS_options(who).options[rowIndex(receiver)];
        ASSERT_GT(option.score, 0);
        EXPECT_EQ(option.receivervalue, c.value);
        put(receiver, -1500, -2800);
    }
}

// --- What the kind of pass is worth, by mentality -----------------------------------------------------------------

struct AdvanceCase {
    const char* name;
    int32_t bearing;
    std::array<int32_t, 5> byMentality;
};

constexpr AdvanceCase kAdvanceCases[] = {
    {"a forward pass is worth most to an attacking team", 0, {100, 100, 80, 50, 40}},
    {"a square pass is worth most to a defensive team", 256, {0, 10, 30, 30, 40}},
    {"a back pass is worth little", 512, {0, 5, 10, 10, 10}},
};

TEST_F(PassRating, ValuesTheKindOfPassByMentality) {
    for (const AdvanceCase& c : kAdvanceCases) {
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            SCOPED_TRACE(testing::Message() << c.name << ", mentality " << mentality);
            team().mentality = static_cast<Mentality>(mentality);
            MatchPlayer& who = passer();
            put(who, 0, -200);
            MatchPlayer& receiver = mate(3);
            const Vec3 spot = pointatangle(who.pos(), 600, c.bearing);
            put(receiver, spot.x, spot.z);
            giveBall(who);
            seedmatchrandom(2);
            const PassOption option = PASS_options(who).options[rowIndex(receiver)];
            ASSERT_GT(option.score, 0);
            EXPECT_EQ(option.advancevalue, c.byMentality[mentality]);
            put(receiver, -1500, -2800);
        }
    }
}

TEST_F(PassRating, AForwardPassIntoTheMiddleOfTheAreaIsWorthMore) {
    // +20 inside the opponents' area, +30 more within 684 of the centre in x.
    team().mentality = MentalityDefensive;
    MatchPlayer& who = passer();
    put(who, 0, 1200);
    MatchPlayer& central = mate(3);
    put(central, 600, 2200);
    MatchPlayer& wide = mate(4);
    put(wide, -800, 2200);
    giveBall(who);
    seedmatchrandom(2);
    const PassRatings ratings = PASS_options(who);
    EXPECT_EQ(ratings.options[rowIndex(central)].advancevalue, 50 + 20 + 30);
    EXPECT_EQ(ratings.options[rowIndex(wide)].advancevalue, 50 + 20);
}

// --- The best options ---------------------------------------------------------------------------------------------

TEST_F(PassRating, OfTwoEqualPassesTheLaterTeamMateIsBest) {
    MatchPlayer& who = passer();
    put(who, 0, -800);
    MatchPlayer& first = mate(2);
    MatchPlayer& second = mate(5);
    put(first, -300, -200);
    put(second, 300, -200);
    giveBall(who);
    seedmatchrandom(2);
    const PassRatings ratings = PASS_options(who);
    ASSERT_GT(ratings.options[rowIndex(first)].score, 0);
    ASSERT_EQ(ratings.options[rowIndex(first)].score, ratings.options[rowIndex(second)].score);
    const int32_t later = std::max(rowIndex(first), rowIndex(second));
    EXPECT_EQ(ratings.byKind[PassForward].any, later);
    EXPECT_EQ(ratings.overall.any, later);
}

TEST_F(PassRating, AnExcludedKindIsNeverBest) {
    MatchPlayer& who = passer();
    put(who, 0, -200);
    MatchPlayer& back = mate(3);
    put(back, 0, -800);
    giveBall(who);
    seedmatchrandom(2);
    const PassRatings all = PASS_options(who);
    ASSERT_GT(all.options[rowIndex(back)].score, 0);
    EXPECT_EQ(all.byKind[PassBack].any, rowIndex(back));
    seedmatchrandom(2);
    const PassRatings withoutBack = PASS_options(who, PassBack);
    EXPECT_GT(withoutBack.options[rowIndex(back)].score, 0);  // still rated
    EXPECT_NE(withoutBack.byKind[PassBack].any, rowIndex(back));
    EXPECT_NE(withoutBack.overall.any, rowIndex(back));
}

TEST_F(PassRating, ABackPassLongerThanAQuarterOfThePitchIsNotRated) {
    // From the opponents' half the quarter length (1416) is what counts.
    MatchPlayer& who = passer();
    put(who, 0, 600);
    MatchPlayer& near = mate(3);
    put(near, 0, 600 - 1416);
    MatchPlayer& far = mate(4);
    put(far, 0, 600 - 1417);
    far.mover.pos.x = 40;  // not in the same lane
    giveBall(who);
    seedmatchrandom(2);
    const PassRatings ratings = PASS_options(who);
    EXPECT_EQ(ratings.options[rowIndex(near)].kind, PassBack);
    EXPECT_GT(ratings.options[rowIndex(near)].score, 0);
    EXPECT_EQ(ratings.options[rowIndex(far)].score, 0);
}

// --- Where a team-mate finds free space --------------------------------------------------------------------------

// The opponents are given by their bearing and distance from him; the first lies towards -x (negative bearings here,
// where +x is a quarter turn to the right), the second towards +x. Directions in the rules are exact; the expected
// points allow a unit or two for the rounding of a direction to a 1024th of a turn.
struct FreeSpaceCase {
    const char* name;
    Vec3 at;
    bool first, second;
    int32_t firstBearing, firstDistance, secondBearing, secondDistance;
    int32_t distance;
    Vec3 expected;
    int32_t slack;
};

const FreeSpaceCase kFreeSpaceCases[] = {
    // 400 towards (228, 2832): 272 in and 2832 up, 5.5 degrees.
    {"with nobody ahead he goes towards the near post", {500, 0, 0}, false, false, 0, 0, 0, 0, 400, {462, 0, 398}, 3},
    {"on the left, towards the left post", {-500, 0, 0}, false, false, 0, 0, 0, 0, 400, {-462, 0, 398}, 3},
    {"at no distance he stays where he is", {500, 0, 0}, true, true, -100, 500, 100, 500, 0, {500, 0, 0}, 0},
    {"between two opponents he goes into the gap", {0, 0, 0}, true, true, -100, 500, 100, 500, 400, {0, 0, 400}, 1},
    {"a gap of 44 is still a gap", {0, 0, 0}, true, true, -22, 500, 22, 500, 400, {0, 0, 400}, 1},
    // Between -200 and +100 the middle is -50: 17.6 degrees.
    {"he goes into the middle of an uneven gap", {0, 0, 0}, true, true, -200, 500, 100, 500, 400, {-121, 0, 381}, 3},
    // Beyond the area's front by more than 96 with nobody in the end zone within 400: half of it straight back, which
    // is more than 199 off straight ahead, so half of that again along his facing: 100 ahead.
    {"deep in the end zone with room he checks back, then faces up",
     {0, 0, 2200},
     true,
     true,
     -100,
     500,
     100,
     500,
     400,
     {0, 0, 2300},
     0},
    // An opponent in the end zone within 400 sends him into the gap, 400 ahead: past the line 288 from the goal
    // line, so he stays where he is.
    {"deep in the end zone with an opponent there he stays in front of the goal line margin",
     {0, 0, 2200},
     true,
     true,
     -100,
     300,
     100,
     500,
     400,
     {0, 0, 2200},
     0},
    {"a point beyond the goal line margin goes back to him",
     {100, 0, 2500},
     false,
     false,
     0,
     0,
     0,
     0,
     400,
     {100, 0, 2500},
     0},
    // Towards the near post from (1700, 2300) is 70 degrees off: half of 400 along his facing (to z 2500), then
    // outside the touchline margin he moves 400 forward from where he is, and the point is held in both margins.
    {"wide by the goal line he is held inside both margins",
     {1700, 0, 2300},
     false,
     false,
     0,
     0,
     0,
     0,
     400,
     {1464, 0, 2544},
     0},
};

TEST_F(PassRating, FindsFreeSpaceAwayFromTheNearestOpponents) {
    for (const FreeSpaceCase& c : kFreeSpaceCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = mate(3);
        put(who, c.at.x, c.at.z);
        MatchPlayer& first = *rivals().players[2];
        MatchPlayer& second = *rivals().players[3];
        if (c.first) {
            const Vec3 spot = pointatangle(who.pos(), c.firstDistance, c.firstBearing);
            put(first, spot.x, spot.z, 512);
        }
        if (c.second) {
            const Vec3 spot = pointatangle(who.pos(), c.secondDistance, c.secondBearing);
            put(second, spot.x, spot.z, 512);
        }
        giveBall(passer());
        seedmatchrandom(2);
        const Vec3 got = SPACE_freepoint(who, c.first ? &first : nullptr, c.second ? &second : nullptr, c.distance);
        EXPECT_NEAR(got.x, c.expected.x, c.slack);
        EXPECT_NEAR(got.z, c.expected.z, c.slack);
        EXPECT_EQ(got.y, 0);
        put(first, 2000, 2800);
        put(second, 1980, 2800);
    }
}

// --- Opponents in the lane ---------------------------------------------------------------------------------------

// The receiver is straight ahead; an opponent may stand on the line between them. Only passes of 1200 or more look at
// the lane. An opponent less than 240 from the passer, or with the point within 240 beyond him (240 itself counts)
// when the point is outside the opponents' area, stops the pass; one farther up the lane makes it a lofted pass with
// the long-pass mark, max((d >> 3) + (d >> 6), 228). A pass of 1920 or more has that mark anyway.
struct LaneCase {
    const char* name;
    int32_t distance;
    int32_t opponentAt;  // 0: nobody in the lane
    bool possible;
    int32_t blockmark;
    int32_t passerZ = -1500;
};

constexpr LaneCase kLaneCases[] = {
    {"a pass of 1000 is not stopped by an opponent in the lane", 1000, 100, true, 0},
    {"a pass of 1199 is not stopped by an opponent close in the lane", 1199, 100, true, 0},
    {"a pass of 1200 with an opponent 100 out is stopped", 1200, 100, false, 0},
    {"a pass of 1201 goes over an opponent up the lane", 1201, 600, true, 228},
    {"a pass of 1300 with an opponent 200 out is stopped", 1300, 200, false, 0},
    {"a pass of 1300 with an opponent 239 out is stopped", 1300, 239, false, 0},
    {"a pass of 1300 with an opponent 240 out goes over him", 1300, 240, true, 228},
    {"a pass of 1300 with an opponent 600 out goes over him", 1300, 600, true, 228},
    {"a pass of 1300 landing 100 beyond an opponent is stopped", 1300, 1200, false, 0},
    {"a pass of 1300 landing 200 beyond an opponent is stopped", 1300, 1100, false, 0},
    {"a pass of 1300 landing 239 beyond an opponent is stopped", 1300, 1061, false, 0},
    {"a pass of 1300 landing 240 beyond an opponent is stopped", 1300, 1060, false, 0},
    {"a pass of 1300 landing 241 beyond an opponent goes over him", 1300, 1059, true, 228},
    {"a pass of 1300 landing 300 beyond an opponent goes over him", 1300, 1000, true, 228},
    {"into the opponents' area a pass may land just beyond an opponent", 1300, 1100, true, 228, 800},
    {"a clear pass of 1300 goes along the ground", 1300, 0, true, 0},
    {"a clear pass of 1919 goes along the ground", 1919, 0, true, 0},
    {"a clear pass of 1920 is lofted", 1920, 0, true, 240 + 30},
    {"a clear pass of 2000 is lofted", 2000, 0, true, 250 + 31},
};

TEST_F(PassRating, AnOpponentInTheLaneOfALongPassStopsItOrMakesItLofted) {
    for (const LaneCase& c : kLaneCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = passer();
        put(who, 0, c.passerZ);
        MatchPlayer& receiver = mate(3);
        put(receiver, 0, c.passerZ + c.distance);
        MatchPlayer& blocker = *rivals().players[4];
        if (c.opponentAt > 0) put(blocker, 0, c.passerZ + c.opponentAt, 512);
        giveBall(who);
        seedmatchrandom(2);
        const PassOption option = PASS_options(who).options[rowIndex(receiver)];
        EXPECT_EQ(option.success > 0, c.possible);
        if (c.possible) {
            EXPECT_EQ(option.blockmark, c.blockmark);
        }
        put(receiver, -1500, -2800);
        put(blocker, 1900, 2800);
    }
}

// From wide by the goal line (wider than 984, deeper than 1968 + 16 x a draw of 0..26, so at most 2384) a forward
// pass into the middle of the area is worth 80 more. A defensive team: forward 50, +20 in the area, +30 central.
struct CutBackCase {
    const char* name;
    int32_t passerX, passerZ;
    int32_t advance;
};

constexpr CutBackCase kCutBackCases[] = {
    {"from 985 wide and 2400 deep the pass is worth 80 more", 985, 2400, 50 + 20 + 30 + 80},
    {"from 984 wide it is not", 984, 2400, 50 + 20 + 30},
    {"from 1960 deep it is not", 1100, 1960, 50 + 20 + 30},
};

TEST_F(PassRating, APassBackFromTheByLineIsWorthMore) {
    for (const CutBackCase& c : kCutBackCases) {
        for (uint32_t seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            team().mentality = MentalityDefensive;
            MatchPlayer& who = passer();
            put(who, c.passerX, c.passerZ);
            MatchPlayer& receiver = mate(3);
            put(receiver, 300, 2200);
            giveBall(who);
            seedmatchrandom(seed);
            const PassOption option = PASS_options(who).options[rowIndex(receiver)];
            ASSERT_EQ(option.kind, PassForward);
            ASSERT_GT(option.score, 0);
            EXPECT_EQ(option.advancevalue, c.advance);
            put(receiver, -1500, -2800);
        }
    }
}

}  // namespace
