// Every team-mate rated as the target of a pass, on a pitch where the opponents stand far off in a corner, so
// that every pass that is possible at all arrives for certain: its chance is 100 and, with the passer facing the
// way of the pass, its rating starts at 100 before what the receiver's place and the pass's way add.
// Default pitch: 4080 x 5664, a quarter of its length 1416, a sixth 944; the penalty area 2112 wide, its front
// line 1968 from the centre line.

#include <gtest/gtest.h>

#include "game/match/ai/pass_options.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/attributes.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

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

// The way that the pass goes to the passer's facing, in a whole turn of 1024.
int32_t facingToward(const Vec3& from, const Vec3& to) {
    return vectordirection(from, to);
}

TEST_F(PassChoiceCases, RatesThePassFromItsChanceAndWhatTheReceiversPlaceGains) {
    // score = 100 + (receiver value + advance value) >> 3, for a pass that surely arrives and is faced.
    struct Case {
        const char* name;
        Vec3 from;
        Vec3 to;
        Mentality mentality;
        PlayState state;
        int32_t score;
        int32_t style;  // of passing: 0 unless a row says
    };
    const Case cases[] = {
        // short 20 + central in their half within a quarter length 20; forward 100: 140 >> 3 = 17
        {"a short pass forward in the middle", {0, 0, 0}, {0, 0, 600}, MentalityAllOutAttack, PlayState::InPlay, 117},
        {"shorter than 192 is never possible", {0, 0, 0}, {0, 0, 191}, MentalityAllOutAttack, PlayState::InPlay, 0},
        {"192 is possible", {0, 0, 0}, {0, 0, 192}, MentalityAllOutAttack, PlayState::InPlay, 117},
        // central and deeper than a quarter length into their half: 50; 20 + 50 + 100 = 170 >> 3 = 21
        {"to a receiver deep in their half", {0, 0, 900}, {0, 0, 1500}, MentalityAllOutAttack, PlayState::InPlay, 121},
        // forward values by mentality: 100, 100, 80, 50, 40 on top of 40
        {"an attacking side values forward passes as much",
         {0, 0, 0},
         {0, 0, 600},
         MentalityAttacking,
         PlayState::InPlay,
         117},
        {"a balanced side values them at 80", {0, 0, 0}, {0, 0, 600}, MentalityBalanced, PlayState::InPlay, 115},
        {"a defensive side at 50", {0, 0, 0}, {0, 0, 600}, MentalityDefensive, PlayState::InPlay, 111},
        {"an all-out defence at 40", {0, 0, 0}, {0, 0, 600}, MentalityAllOutDefence, PlayState::InPlay, 110},
        // medium band 960..1679 into their half from outside the final third: 40 + 20; 160 >> 3 = 20
        {"a medium pass into their half", {0, 0, -779}, {0, 0, 900}, MentalityAllOutAttack, PlayState::InPlay, 120},
        // long band from 1680: 20 + 20; 140 >> 3 = 17
        {"a long pass into their half", {0, 0, -780}, {0, 0, 900}, MentalityAllOutAttack, PlayState::InPlay, 117},
        {"a throw of 1200 is possible", {0, 0, -600}, {0, 0, 600}, MentalityAllOutAttack, PlayState::ThrowIn, 120},
        {"a throw longer than 1200 is not", {0, 0, -601}, {0, 0, 600}, MentalityAllOutAttack, PlayState::ThrowIn, 0},
        {"in open play 1201 is possible", {0, 0, -601}, {0, 0, 600}, MentalityAllOutAttack, PlayState::InPlay, 120},
        // own defensive third: medium 10; central, own half, not beyond a quarter length: 20; back pass at
        // mentality 0: 0; 30 >> 3 = 3
        {"a back pass of a quarter of the length is rated",
         {0, 0, 0},
         {0, 0, -1416},
         MentalityAllOutAttack,
         PlayState::InPlay,
         103},
        {"a longer back pass is not", {0, 0, 0}, {0, 0, -1417}, MentalityAllOutAttack, PlayState::InPlay, 0},
        // inside their area: short 20 + central deep 50; forward 100 + 20 in the area + 30 within 684 of the middle
        // = 150; 220 >> 3 = 27
        {"to the middle of their penalty area",
         {0, 0, 1600},
         {683, 0, 2100},
         MentalityAllOutAttack,
         PlayState::InPlay,
         127},
        // "within 684" holds at 684 itself, as "within" does everywhere else in these rules
        {"to their penalty area, 684 off the middle",
         {0, 0, 1600},
         {684, 0, 2100},
         MentalityAllOutAttack,
         PlayState::InPlay,
         127},
        // 120 without the 30: 190 >> 3 = 23
        {"to their area wide of the middle",
         {0, 0, 1600},
         {685, 0, 2100},
         MentalityAllOutAttack,
         PlayState::InPlay,
         123},
        // The receiver's place: wide from a quarter of the width (1020), deep beyond a quarter of the length.
        {"just inside the middle", {1019, 0, 0}, {1019, 0, 600}, MentalityAllOutAttack, PlayState::InPlay, 117},
        // wide, their half within a quarter length: 30; 20 + 30 + 100 = 150 >> 3 = 18
        {"wide", {1020, 0, 0}, {1020, 0, 600}, MentalityAllOutAttack, PlayState::InPlay, 118},
        {"a quarter length into their half", {0, 0, 816}, {0, 0, 1416}, MentalityAllOutAttack, PlayState::InPlay, 117},
        {"beyond a quarter length", {0, 0, 817}, {0, 0, 1417}, MentalityAllOutAttack, PlayState::InPlay, 121},
        // a team that passes in the second style: short 60, central 40: 200 >> 3 = 25
        {"the second style of passing", {0, 0, 0}, {0, 0, 600}, MentalityAllOutAttack, PlayState::InPlay, 125, 1},
        // the third: short 30, wide 40: 170 >> 3 = 21
        {"the third style, wide", {1100, 0, 0}, {1100, 0, 600}, MentalityAllOutAttack, PlayState::InPlay, 121, 2},
        // in his own defensive third a short pass is worth double, 40; own half central 20: 160 >> 3 = 20
        {"a short pass to a receiver in his own third",
         {0, 0, -1500},
         {0, 0, -1000},
         MentalityAllOutAttack,
         PlayState::InPlay,
         120},
        // a medium pass to his own half is worth 15: 15 + 20 + 100 = 135 >> 3 = 16
        {"a medium pass within the own half",
         {0, 0, -1700},
         {0, 0, -500},
         MentalityAllOutAttack,
         PlayState::InPlay,
         116},
        // back passes by mentality 0, 5, 10: 40 + that
        {"a back pass of an all-out attacking side",
         {0, 0, 0},
         {0, 0, -600},
         MentalityAllOutAttack,
         PlayState::InPlay,
         105},
        {"a back pass of a balanced side", {0, 0, 0}, {0, 0, -600}, MentalityBalanced, PlayState::InPlay, 106},
        // square passes by mentality 0, 10, 30: 40 + that
        {"a square pass of an all-out attacking side",
         {0, 0, 10},
         {600, 0, 10},
         MentalityAllOutAttack,
         PlayState::InPlay,
         105},
        {"a square pass of a balanced side", {0, 0, 10}, {600, 0, 10}, MentalityBalanced, PlayState::InPlay, 108},
        // From wide in their half (beyond 984) and deeper than a random 1968..2384, a forward pass is worth 80
        // more: short 20 + central deep 50; 100 + 20 + 30 + 80 = 230: 300 >> 3 = 37
        {"from wide and deep in their half",
         {1000, 0, 2400},
         {500, 0, 2700},
         MentalityAllOutAttack,
         PlayState::InPlay,
         137},
        // 220 >> 3 = 27
        {"from not quite so wide", {984, 0, 2400}, {500, 0, 2700}, MentalityAllOutAttack, PlayState::InPlay, 127},
        // 982 long from the final third: medium 15 + 50; 150: 215 >> 3 = 26
        {"from wide, no deeper than 1968",
         {1000, 0, 1968},
         {500, 0, 2700},
         MentalityAllOutAttack,
         PlayState::InPlay,
         126},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team().mentality = c.mentality;
        team().teamstyle = c.style;
        enginestate.playstate = c.state;
        stand(c.from, facingToward(c.from, c.to), c.to);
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
    };
    const Case cases[] = {
        {"20 + 20 + 100 = 140 is not safe", {0, 0, 0}, {0, 0, 600}, false},
        {"20 + 50 + 100 = 170 is safe", {0, 0, 900}, {0, 0, 1500}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand(c.from, 0, c.to);
        const PassRatings ratings = PASS_options(passer());
        EXPECT_EQ(ratings.overall.any, receiver().number);
        EXPECT_EQ(ratings.byKind[PassForward].any, receiver().number);
        EXPECT_EQ(ratings.overall.safe, c.safe ? receiver().number : 0);
        EXPECT_EQ(ratings.byKind[PassForward].safe, c.safe ? receiver().number : 0);
    }
}

TEST_F(PassChoiceCases, SaysWhichWayAPassGoes) {
    struct Case {
        const char* name;
        Vec3 from;
        Vec3 to;
        PassWay kind;
    };
    const Case cases[] = {
        // From the final third (deeper than 944 into their half).
        {"from the final third, 385 back is back", {0, 0, 1000}, {0, 0, 615}, PassBack},
        {"from the final third, 384 back is square", {0, 0, 1000}, {0, 0, 616}, PassSquare},
        {"from the final third, wider than the area is square", {0, 0, 1000}, {1056, 0, 2000}, PassSquare},
        {"from the final third, into the area is forward", {0, 0, 1000}, {1055, 0, 2000}, PassForward},
        {"from the final third, a wide angle past the area's front line is forward",
         {0, 0, 1900},
         {800, 0, 1969},
         PassForward},
        {"from the final third, a wide angle on the area's front line is square",
         {0, 0, 1900},
         {800, 0, 1968},
         PassSquare},
        // To a point a quarter length or more into the own half.
        {"deep in the own half, ahead and wide is forward", {0, 0, -1500}, {1057, 0, -1420}, PassForward},
        {"deep in the own half, ahead but not wide enough is back", {0, 0, -1500}, {1056, 0, -1420}, PassBack},
        {"deep in the own half, wide but behind is back", {0, 0, -1300}, {1100, 0, -1420}, PassBack},
        // Elsewhere, by the angle to the way of attack.
        {"straight ahead is forward", {0, 0, 0}, {0, 0, 600}, PassForward},
        {"across is square", {0, 0, 0}, {600, 0, 0}, PassSquare},
        {"straight back is back", {0, 0, 0}, {0, 0, -600}, PassBack},
        // about 301 of 1024 off the way of attack: back from 624 on
        {"a little behind square and short is square", {0, 0, 0}, {300, 0, -85}, PassSquare},
        {"a little behind square and long is back", {0, 0, 0}, {600, 0, -170}, PassBack},
        // about 178 off: forward only beyond a quarter length into their half and inside the area's width
        {"at an angle into their deep half is forward", {0, 0, 900}, {1000, 0, 1417}, PassForward},
        {"at an angle short of their deep half is square", {0, 0, 900}, {1000, 0, 1416}, PassSquare},
        {"across and 1920 long is square", {0, 0, 0}, {1920, 0, 0}, PassSquare},
        {"across and longer than 1920 is back", {0, 0, 0}, {1921, 0, 0}, PassBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand(c.from, facingToward(c.from, c.to), c.to);
        const PassRatings ratings = PASS_options(passer());
        EXPECT_EQ(ratings.options[receiver().number].kind, c.kind);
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

TEST_F(PassChoiceCases, RatesButNeverPicksTheExcludedWay) {
    stand({0, 0, 0}, 0, {0, 0, 600});
    const PassRatings ratings = PASS_options(passer(), PassForward);
    EXPECT_EQ(ratings.options[receiver().number].score, 117);
    EXPECT_EQ(ratings.byKind[PassForward].any, 0);
    EXPECT_EQ(ratings.overall.any, 0);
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

TEST_F(PassChoiceCases, LetsOnlyAnOpponentInTheLaneOfALongPassStopIt) {
    MatchPlayer& opponent = outfieldOf(rivals(), 0);
    struct Case {
        const char* name;
        int32_t length;
        int32_t opponentAt;  // straight along the way of the pass
        bool possible;
        int32_t blockmark;
    };
    const Case cases[] = {
        {"shorter than 1200, nobody stops it", 1199, 200, true, 0},
        {"1200 long, close to the passer", 1200, 239, false, 0},
        // more than 240 from both: lofted over him, at the mark max(1300 / 8 + 1300 / 64, 228) = 228
        {"lofted over one who is clear of both", 1300, 241, true, 228},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand({0, 0, 0}, 0, {0, 0, c.length});
        put(opponent, 0, c.opponentAt);
        everybodySeesTheBall();
        receiver().mover.toBall.length = 0;
        const PassOption option = PASS_options(passer()).options[receiver().number];
        EXPECT_EQ(option.success != 0, c.possible);
        if (c.possible) {
            EXPECT_EQ(option.blockmark, c.blockmark);
        }
    }
}

TEST_F(PassChoiceCases, KicksBestTheWayThatHeFaces) {
    // Off the facing by less than 256: 100; up to 341 the turned factor; beyond, the one for behind.
    struct Case {
        const char* name;
        int32_t skill;
        int32_t offFacing;
        int32_t factor;
    };
    const Case cases[] = {
        {"just inside the front", 0, 255, 100},     {"just turned, the least skilled", 0, 256, 20},
        {"turned to the left", 0, -300, 20},        {"most turned, the least skilled", 0, 341, 20},
        {"behind, the least skilled", 0, 342, 3},   {"turned, middling skill", 9, 256, 70},
        {"behind, middling skill", 9, 512, 35},     {"turned, skill 14", 14, 300, 100},
        {"behind, skill 14", 14, 400, 90},          {"turned, the most skilled", 19, 300, 120},
        {"behind, the most skilled", 19, 400, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(passer(), 0, 0, 100);
        passer().attributes->skill10 = c.skill;
        passer().attributes->skill5 = 19 - c.skill;  // so that it tells the passing skill from the next one
        EXPECT_EQ(PASS_facing(passer(), (100 + c.offFacing) & 1023), c.factor);
    }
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

}  // namespace
