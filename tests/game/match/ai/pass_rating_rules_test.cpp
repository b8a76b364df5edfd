// How a computer player rates each team-mate as a pass: the kind of pass, whether it can arrive, how well he faces
// it, and what the receiver's position and the pass's kind are worth. Expected values are worked from the rules on
// the standard pitch: half length 2832 (a quarter length 1416, a sixth 944), the penalty area 1056 either side of the
// centre and its front at |z| 1968.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "game/match/ai/pass_options.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/pitch.h"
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
    {"from midfield, within the width and 1417 deep, is forward", 900, 0, 0, PassForward, Vec3{1000, 0, 1417}},
    // Across, neither forward nor far behind square: back only when longer than 1920.
    {"across and 1920 long is square", 0, 0, 0, PassSquare, Vec3{1920, 0, 0}},
    {"across and longer than 1920 is back", 0, 0, 0, PassBack, Vec3{1921, 0, 0}},
    // To a point a quarter length or more into his own half: back, unless ahead of him, wider than the area and
    // no more than 284 off the attack.
    {"deep in his own half, ahead and wider than the area, is forward", -1500, 0, 0, PassForward, Vec3{1057, 0, -1420}},
    {"deep in his own half, ahead but on the area's side line, is back", -1500, 0, 0, PassBack, Vec3{1056, 0, -1420}},
    {"deep in his own half, wide but behind him, is back", -1300, 0, 0, PassBack, Vec3{1100, 0, -1420}},
    {"deep in his own half, level with him and wider than the area, is back", -1500, 0, 0, PassBack,
     Vec3{1057, 0, -1500}},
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
    int32_t passerX = 0;
    int32_t style = 0;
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
    // The zone rows divide at a quarter length (1416) from the centre line.
    {"a quarter length into the opponents' half is still near the centre line", 816, 1416, 20 + 20},
    {"a unit beyond it is deep", 817, 1417, 20 + 50},
    // The other two styles of passing: short 60 and central 40; short 30 and wide 40.
    {"the second style likes short passes", 0, 600, 60 + 40, 0, 0, 1},
    {"the third style, out wide", 0, 600, 30 + 40, 1100, 1100, 2},
};

TEST_F(PassRating, ValuesTheReceiversPosition) {
    ASSERT_EQ(pitch.width, 4080);
    for (const ReceiverValueCase& c : kReceiverValueCases) {
        SCOPED_TRACE(c.name);
        team().teamstyle = c.style;
        MatchPlayer& who = passer();
        put(who, c.passerX, c.passerZ);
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

// --- The best options ---------------------------------------------------------------------------------------------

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

// From wide by the goal line (wider than 984, deeper than 1968 + 16 x a draw of 0..26, so 2400 always) a forward
// pass into the middle of the area is worth 80 more. A defensive team: forward 50, +20 in the area, +30 central.
struct CutBackCase {
    const char* name;
    int32_t passerX, passerZ;
    int32_t advance;
};

constexpr CutBackCase kCutBackCases[] = {
    {"from 985 wide and 2400 deep the pass is worth 80 more", 985, 2400, 50 + 20 + 30 + 80},
    {"from 984 wide it is not", 984, 2400, 50 + 20 + 30},
    {"from 1968 deep it is not", 1100, 1968, 50 + 20 + 30},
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

// --- Whole ratings with nobody near ------------------------------------------------------------------------------

// Every team-mate rated on a pitch where the opponents stand far off in a corner, so that every pass that is possible
// at all arrives for certain: its chance is 100 and, with the passer facing the way of the pass, its rating starts at
// 100 before what the receiver's place and the pass's way add.

class PassChoiceCases : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        team().mentality = MentalityAllOutAttack;
        team().teamstyle = 0;
        // Everybody else is off the pitch: team-mates there are never rated, and opponents there are far too slow
        // to reach any point where a pass goes.
        for (MatchPlayer* each : team().onPitch()) put(*each, 2600, -2600 + 100 * each->number);
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2700, -2700 + 10 * each->number);
    }

    MatchPlayer& passer() { return outfieldOf(team(), 0); }
    MatchPlayer& receiver() { return outfieldOf(team(), 1); }
    MatchPlayer& second() { return outfieldOf(team(), 2); }

    // Both stand; the passer faces `facing` with the ball at his feet. The receiver's ball distance is made 0, so
    // that the point of his pass is where he stands, whichever of his two points a rating aims at.
    void stand(const Vec3& from, int32_t facing, const Vec3& to) {
        put(passer(), from.x, from.z, facing);
        put(receiver(), to.x, to.z);
        BALL_place(from);
        everybodySeesTheBall();
        receiver().mover.toBall.length = 0;
        second().mover.toBall.length = 0;
    }
};

TEST_F(PassChoiceCases, RatesThePassFromItsChanceAndWhatTheReceiversPlaceGains) {
    // score = 100 + (receiver value + advance value) >> 3, for a pass that surely arrives and is faced.
    struct Case {
        const char* name;
        Vec3 from;
        Vec3 to;
        int32_t score;
    };
    const Case cases[] = {
        // short 20 + central in their half within a quarter length 20; forward 100: 140 >> 3 = 17
        {"a short pass forward in the middle", {0, 0, 0}, {0, 0, 600}, 117},
        // central and deeper than a quarter length into their half: 50; 20 + 50 + 100 = 170 >> 3 = 21
        {"to a receiver deep in their half", {0, 0, 900}, {0, 0, 1500}, 121},
        // own defensive third: medium 10; central, own half, not beyond a quarter length: 20; back pass at
        // mentality 0: 0; 30 >> 3 = 3
        {"a back pass of a quarter of the length is rated", {0, 0, 0}, {0, 0, -1416}, 103},
        {"a longer back pass is not", {0, 0, 0}, {0, 0, -1417}, 0},
        // inside their area: short 20 + central deep 50; forward 100 + 20 in the area + 30 within 684 of the middle
        // = 150; 220 >> 3 = 27
        {"to the middle of their penalty area", {0, 0, 1600}, {683, 0, 2100}, 127},
        // "within 684" holds at 684 itself, as "within" does everywhere else in these rules
        {"to their penalty area, 684 off the middle", {0, 0, 1600}, {684, 0, 2100}, 127},
        // 120 without the 30: 190 >> 3 = 23
        {"to their area wide of the middle", {0, 0, 1600}, {685, 0, 2100}, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand(c.from, vectordirection(c.from, c.to), c.to);  // facing the way of the pass
        const PassRatings ratings = PASS_options(passer());
        const PassOption& option = ratings.options[receiver().number];
        EXPECT_EQ(option.score, c.score);
        if (c.score != 0) {
            EXPECT_EQ(option.success, 100);
            EXPECT_EQ(option.facing, 100);
            EXPECT_EQ(ratings.overall.any, receiver().number);
        } else {
            EXPECT_EQ(ratings.overall.any, 0) << "nobody to pass to";
        }
    }
}

TEST_F(PassChoiceCases, CallsAPassSafeOnlyWhenTheReceiversPlaceIsWorthMoreThan140) {
    struct Case {
        const char* name;
        Vec3 from;
        Vec3 to;
        bool safe;
        Mentality mentality = MentalityAllOutAttack;
    };
    const Case cases[] = {
        {"20 + 20 + 100 = 140 is not safe", {0, 0, 0}, {0, 0, 600}, false},
        {"20 + 50 + 100 = 170 is safe", {0, 0, 900}, {0, 0, 1500}, true},
        // a forward pass is worth 80 to a balanced team
        {"20 + 50 + 80 = 150 is safe", {0, 0, 900}, {0, 0, 1500}, true, MentalityBalanced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team().mentality = c.mentality;
        stand(c.from, 0, c.to);
        const PassRatings ratings = PASS_options(passer());
        EXPECT_EQ(ratings.overall.any, receiver().number);
        EXPECT_EQ(ratings.byKind[PassForward].any, receiver().number);
        EXPECT_EQ(ratings.overall.safe, c.safe ? receiver().number : 0);
        EXPECT_EQ(ratings.byKind[PassForward].safe, c.safe ? receiver().number : 0);
    }
}

TEST_F(PassChoiceCases, PassesToNobodyWhoCannotTakeIt) {
    struct Case {
        const char* name;
        int32_t x;
        bool down;
        bool injured;
        bool rated;
    };
    const Case cases[] = {
        {"on the touch line", 2040, false, false, true},
        {"off the pitch", 2041, false, false, false},
        {"down", 300, true, false, false},
        {"injured", 300, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand({c.x, 0, 0}, 0, {c.x, 0, 600});
        if (c.down) receiver().playerflags.set(PlayerFlag::Down);
        if (c.injured) receiver().attributes->attrflags.set(AttrFlag::Injured);
        const PassRatings ratings = PASS_options(passer());
        EXPECT_EQ(ratings.options[receiver().number].score != 0, c.rated);
        receiver().playerflags.clear(PlayerFlag::Down);
        receiver().attributes->attrflags.clear(AttrFlag::Injured);
    }
}

TEST_F(PassChoiceCases, NeverRatesThePassersOwnGoalkeeper) {
    stand({0, 0, 0}, 512, {2600, 0, 0});
    MatchPlayer& keeper = keeperOf(team());
    put(keeper, 0, -600);
    everybodySeesTheBall();
    keeper.mover.toBall.length = 0;
    const PassRatings ratings = PASS_options(passer());
    EXPECT_EQ(ratings.options[keeper.number].score, 0);
}

TEST_F(PassChoiceCases, GivesTheBestToTheLaterOfTwoEqualTeamMates) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "the later on the left" : "the later on the right");
        stand({0, 0, 0}, 0, {swapped ? 200 : -200, 0, 600});
        put(second(), swapped ? -200 : 200, 600);
        everybodySeesTheBall();
        receiver().mover.toBall.length = 0;
        second().mover.toBall.length = 0;
        const PassRatings ratings = PASS_options(passer());
        ASSERT_EQ(ratings.options[receiver().number].score, ratings.options[second().number].score);
        ASSERT_NE(ratings.options[second().number].score, 0);
        const int32_t later = std::max(receiver().number, second().number);
        EXPECT_EQ(ratings.overall.any, later);
        EXPECT_EQ(ratings.byKind[PassForward].any, later);
    }
}

TEST_F(PassChoiceCases, AimsInTurnAtTheReceiversFreeSpaceAndJustAheadOfHim) {
    stand({0, 0, 0}, 0, {0, 0, 600});
    receiver().movetarget = {300, 0, 900};
    receiver().mover.toBall.length = 400;  // a quarter of it ahead: 600 + 100
    const Vec3 ahead{0, 0, 700};
    const Vec3 first = PASS_options(passer()).options[receiver().number].point;
    const Vec3 next = PASS_options(passer()).options[receiver().number].point;
    const Vec3 third = PASS_options(passer()).options[receiver().number].point;
    EXPECT_TRUE((first == receiver().movetarget && next == ahead) || (first == ahead && next == receiver().movetarget))
        << "first (" << first.x << ", " << first.z << "), then (" << next.x << ", " << next.z << ")";
    EXPECT_EQ(third, first);
}

TEST_F(PassChoiceCases, ChoosesForTheCarrierOncePerDecisionAndNeverBackFromHisOwnThird) {
    // A back pass of 600 to a receiver deep in the own third: 100 + (40 + 0 + 0) / 8 = 105, not safe, so with
    // nobody safe to pass to the best overall is chosen. From the carrier's own third (deeper than 944) back passes
    // are left out.
    struct Case {
        const char* name;
        int32_t from;
        int32_t chosen;  // 1: the receiver, 0: nobody
    };
    const Case cases[] = {
        {"just outside his own third", -900, 1},
        {"in his own third", -1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand({0, 0, c.from}, 512, {0, 0, c.from - 600});
        std::optional<PassRatings> ratings;
        const int32_t chosen = PASS_choose(passer(), ratings, 85);
        EXPECT_EQ(chosen, c.chosen != 0 ? receiver().number : 0);
        ASSERT_TRUE(ratings.has_value());
        put(receiver(), 2600, 0);  // gone: a later call of the same decision does not rate again
        EXPECT_EQ(PASS_choose(passer(), ratings, 85), chosen);
    }
}

TEST_F(PassChoiceCases, GivesEvenChancesWhenAnOpponentIsAsNearThePointAsTheReceiver) {
    // The receiver is 200 short of the point and an opponent, as fast as he is and standing as he does, 200 beyond
    // it: both would take the same time. Along the ground the margin is 0: 50; lofted (from 1920 on) the race is
    // within 60 ticks: 50. score: 50 -> 52, + (receiver value + 100) / 8.
    MatchPlayer& opponent = outfieldOf(rivals(), 0);
    struct Case {
        const char* name;
        int32_t from;
        int32_t blockmark;
        int32_t score;
    };
    const Case cases[] = {
        // 1000: medium 40 + central 20: 160 / 8 = 20
        {"along the ground", 0, 0, 72},
        // 2000: long 20 + central 20: 140 / 8 = 17; the mark max(2000 / 8 + 2000 / 64, 228) = 281
        {"lofted", -1000, 281, 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand({0, 0, c.from}, 0, {0, 0, 800});
        receiver().movetarget = {0, 0, 1000};
        receiver().mover.toBall.length = 800;  // a quarter of it ahead: the same point
        put(opponent, 0, 1200);
        const int32_t squadEntry = opponent.attributes->squadindex;
        *opponent.attributes = *receiver().attributes;
        opponent.attributes->squadindex = squadEntry;
        opponent.mover.topSpeedA = receiver().mover.topSpeedA;
        opponent.mover.topSpeedB = receiver().mover.topSpeedB;
        opponent.mover.topSpeedReduction = receiver().mover.topSpeedReduction;
        clearpaircache();
        const PassOption option = PASS_options(passer()).options[receiver().number];
        EXPECT_EQ(option.point, (Vec3{0, 0, 1000}));
        EXPECT_EQ(option.blockmark, c.blockmark);
        EXPECT_EQ(option.success, 50);
        EXPECT_EQ(option.score, c.score);
    }
}

TEST_F(PassChoiceCases, PlaysNoVeryLongPassFromABallInTheAir) {
    // A ball higher than 114 cannot be passed farther than 2880.
    struct Case {
        const char* name;
        int32_t height;
        int32_t length;
        bool possible;
    };
    const Case cases[] = {
        {"2881 from a ball 115 up", 115, 2881, false},
        {"2881 from a ball 114 up", 114, 2881, true},
        {"2880 from a ball 115 up", 115, 2880, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand({0, 0, -1500}, 0, {0, 0, c.length - 1500});
        BALL_place({0, c.height, -1500});
        const PassOption option = PASS_options(passer()).options[receiver().number];
        EXPECT_EQ(option.success != 0, c.possible) << option.success;
    }
}

// A pass to a team-mate inside the opponents' penalty area is always rated as an even chance at worst, however
// poorly he is placed to reach it; anywhere else a poor chance stays poor.
class PassIntoTheBox : public DecisionTest {};

TEST_F(PassIntoTheBox, APoorChanceIntoTheOpponentsBoxCountsAsEven) {
    // A short pass (under 1200, so no lane check) to the receiver's free space 700 to his side, where an opponent
    // already stands: the opponent is there at once, the ball takes some 27 ticks (about 860 / 32), the receiver
    // needs 700 / his speed, some 90 ticks or more. The margin is about 27 - 90 = -63: a chance of
    // 50 + 45 x -63 / 150, about 31, a poor chance but not none. The rating aims at his free space on every other
    // call; the call that did is the one looked at.
    struct Row {
        const char* name;
        int32_t beyondTheBoxFront;  // of the receiver, along z
        bool inTheBox;
    };
    const Row rows[] = {
        {"just inside the box: raised to 50", 1, true},
        {"just outside the box: stays poor", -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startStill();
        MatchPlayer& passer = outfieldOf(team(), 6);
        MatchPlayer& receiver = outfieldOf(team(), 9);
        MatchPlayer& opponent = outfieldOf(rivals(), 3);
        for (MatchPlayer* each : team().onPitch()) {
            if (!each->isGoalkeeper()) put(*each, -1200 + 120 * each->number, 200);
        }
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -1500 + 150 * each->number, -2000);
        const int32_t front = pitch.penaltyline;
        put(passer, 0, front - 400);
        put(receiver, 0, front + row.beyondTheBoxFront);
        const Vec3 freeSpace = receiver.pos() + Vec3{-700, 0, 0};
        receiver.movetarget = freeSpace;
        put(opponent, freeSpace.x, freeSpace.z);
        BALL_place(Vec3{0, 0, front - 390});
        everybodySeesTheBall();
        bool seen = false;
        for (int call = 0; call < 2; ++call) {
            const PassOption option = PASS_options(passer).options[receiver.number];
            if (option.point.x != freeSpace.x || option.point.z != freeSpace.z) continue;
            seen = true;
            if (row.inTheBox) {
                EXPECT_EQ(option.success, 50);
            } else {
                EXPECT_GT(option.success, 0);
                EXPECT_LT(option.success, 50);
            }
        }
        EXPECT_TRUE(seen) << "no rating aimed at his free space";
    }
}

}  // namespace
