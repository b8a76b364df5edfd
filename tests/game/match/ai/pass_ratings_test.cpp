// How a player on the ball rates a pass to a team-mate: which kind of pass it is, whether it is possible at all, and
// how well he faces that way.
#include <gtest/gtest.h>

#include <array>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class PassRatings_ : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }
    static MatchPlayer& passer() { return player(0, 6); }
    static MatchPlayer& receiver() { return player(0, 9); }

    // Passer at `from` facing `facing`, receiver at `to`, who offers himself exactly where he stands. The ratings
    // alternate between his free point and a point ahead of him; this returns his option from the rating that aimed
    // at where he stands.
    static PassOption rate(const Vec3& from, int32_t facing, const Vec3& to) {
        BALL_place(from);
        standAt(passer(), from, facing);
        standAt(receiver(), to);
        clearpaircache();
        receiver().movetarget = receiver().pos();
        for (int32_t call = 0; call < 2; ++call) {
            const PassRatings ratings = PASS_options(passer());
            const PassOption& option = ratings.options[receiver().number];
            if (option.point.x == to.x && option.point.z == to.z) return option;
        }
        ADD_FAILURE() << "no rating aimed at his free point";
        return {};
    }
};

using PassRatingsTest = PassRatings_;

TEST_F(PassRatingsTest, AWayToPassIsForwardSquareOrBackByDirectionAndDepth) {
    const Vec3 centre{0, 0, 0};
    const struct {
        const char* name;
        Vec3 from;
        Vec3 to;
        PassWay kind;
    } kCases[] = {
        {"straight ahead", centre, {0, 0, 800}, PassForward},
        {"170 off the attack is forward", centre, pointatangle(centre, 800, 170), PassForward},
        {"171 off is square", centre, pointatangle(centre, 800, 171), PassSquare},
        // Octagonal lengths: 560 along 300 is 615 long, 700 is 767.
        {"300 off and short is square", centre, pointatangle(centre, 560, 300), PassSquare},
        {"300 off and 624 long is back", centre, pointatangle(centre, 700, 300), PassBack},
        {"341 off is back", centre, pointatangle(centre, 600, 341), PassBack},
        {"deep in his own half is back", {0, 0, -1000}, {200, 0, -1500}, PassBack},
        {"deep but ahead and wide is forward", {0, 0, -2000}, {1100, 0, -1500}, PassForward},
        {"final third, into the area is forward", {0, 0, 1000}, {300, 0, 2000}, PassForward},
        {"final third, out wide is square", {0, 0, 1000}, {1100, 0, 1500}, PassSquare},
        {"final third, 385 back is back", {0, 0, 1000}, {0, 0, 615}, PassBack},
        // The final third starts beyond a sixth of the length (944): there a point out wide is square, short of it
        // the same point well ahead is forward.
        {"from 945, out wide ahead is square", {0, 0, 945}, {1100, 0, 2500}, PassSquare},
        {"from 944, out wide ahead is forward", {0, 0, 944}, {1100, 0, 2499}, PassForward},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rate(c.from, 0, c.to).kind, c.kind);
    }
}

// An opponent 241 from the passer covers the lane within arcsin(48 / 120) of its line, about 67 of 1024: 66 off a
// pass of 1200 he stands in it, so the pass must be lofted (and counts as long); 67 off (less than that angle is in the
// lane) and 68 off he does not.
TEST_F(PassRatingsTest, AnOpponentNearTheLaneMakesALongPassGoOverHim) {
    const struct {
        const char* name;
        Vec3 at;  // from the passer on the centre spot, who passes straight along +z
        int32_t angle;
        bool lofted;
    } kCases[] = {
        {"66 off the line", {85, 0, 198}, 66, true},
        {"67 off the line, on the edge, is clear of it", {86, 0, 198}, 67, false},
        {"68 off the line", {87, 0, 197}, 68, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& opponent = standAt(player(1, 5), c.at);
        const PassOption option = rate({0, 0, 0}, 0, {0, 0, 1200});
        ASSERT_EQ(playerdistance(passer(), opponent), 241);
        ASSERT_EQ(playerangle(passer(), opponent), c.angle);
        EXPECT_EQ(option.blockmark != 0, c.lofted);
        standAt(opponent, {pitch.halfwidth + 600, 0, 64 * opponent.number});
    }
}

TEST_F(PassRatingsTest, SomePassesAreNeverPossible) {
    constexpr struct {
        const char* name;
        PlayState state;
        Vec3 to;  // from the centre spot
        bool possible;
    } kCases[] = {
        {"191 away is too short", PlayState::InPlay, {0, 0, 191}, false},
        {"192 away is a pass", PlayState::InPlay, {0, 0, 192}, true},
        {"a throw of 1200", PlayState::ThrowIn, {0, 0, 1200}, true},
        {"a throw of 1201", PlayState::ThrowIn, {0, 0, 1201}, false},
        {"1201 in open play", PlayState::InPlay, {0, 0, 1201}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        const PassOption option = rate({0, 0, 0}, 0, c.to);
        EXPECT_EQ(option.success > 0, c.possible);
        EXPECT_EQ(option.score > 0, c.possible);
        enginestate.playstate = PlayState::InPlay;
    }
}

TEST_F(PassRatingsTest, ALongBackPassIsNotRated) {
    constexpr struct {
        const char* name;
        int32_t back;
        bool rated;
    } kCases[] = {{"a quarter of the pitch back", 1416, true}, {"a unit more", 1417, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PassOption option = rate({0, 0, 0}, 0, {0, 0, -c.back});
        EXPECT_EQ(option.kind, PassBack);
        EXPECT_EQ(option.score > 0, c.rated);
    }
}

// A pass that scores nothing is never the best of anything: with him the only team-mate to pass to, the best stay
// at their start, line-up position 0; a pass he may make becomes the best.
TEST_F(PassRatingsTest, APassThatScoresNothingIsNeverTheBest) {
    constexpr struct {
        const char* name;
        int32_t back;
        bool best;
    } kCases[] = {{"a quarter of the pitch back", 1416, true}, {"a unit more scores nothing", 1417, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 to{0, 0, -c.back};
        BALL_place({});
        standAt(passer(), {}, 0);
        standAt(receiver(), to);
        clearpaircache();
        receiver().movetarget = to;
        int32_t aimedAtHim = 0;
        for (int32_t call = 0; call < 2; ++call) {
            const PassRatings ratings = PASS_options(passer());
            if (ratings.options[receiver().number].point.z != to.z) continue;
            ++aimedAtHim;
            const int32_t best = c.best ? receiver().number : 0;
            EXPECT_EQ(ratings.options[receiver().number].score > 0, c.best);
            EXPECT_EQ(ratings.overall.any, best);
            EXPECT_EQ(ratings.byKind[PassBack].any, best);
        }
        EXPECT_EQ(aimedAtHim, 1);
    }
}

TEST_F(PassRatingsTest, ADownOrInjuredTeamMateCannotBePassedTo) {
    receiver().playerflags.set(PlayerFlag::Down);
    EXPECT_EQ(rate({0, 0, 0}, 0, {0, 0, 600}).success, 0);
    receiver().playerflags.clear(PlayerFlag::Down);
    receiver().attributes->attrflags.set(AttrFlag::Injured);
    EXPECT_EQ(rate({0, 0, 0}, 0, {0, 0, 600}).success, 0);
    receiver().attributes->attrflags.clear(AttrFlag::Injured);
    EXPECT_GT(rate({0, 0, 0}, 0, {0, 0, 600}).success, 0);
}

// A free pass straight ahead to an unmarked team-mate arrives for certain, and a pass that he faces rates it whole:
// 100 x 100 x 655 / 65536 is 99.9, rounded to 100, plus 2 and down to a multiple of 4: 100; and the receiver's and
// the advance values add an eighth of their sum.
TEST_F(PassRatingsTest, AnUnopposedPassAheadScoresItsChanceAndAnEighthOfItsValues) {
    passer().team->mentality = MentalityBalanced;  // the match may have changed it
    const PassOption option = rate({0, 0, 0}, 0, {0, 0, 600});
    EXPECT_EQ(option.success, 100);
    EXPECT_EQ(option.facing, 100);
    EXPECT_EQ(option.score, 100 + ((option.receivervalue + option.advancevalue) >> 3));
    // A short pass of the plain style, into the opponents' half centrally near the line: 20 + 20; balanced,
    // forward: 80.
    EXPECT_EQ(option.receivervalue, 40);
    EXPECT_EQ(option.advancevalue, 80);
}

// The advance value by the kind of pass and the passer's mentality, from his own half: forward 100, 100, 80, 50, 40;
// square 0, 10, 30, 30, 40; back 0, 5, 10, 10, 10.
TEST_F(PassRatingsTest, AdvanceIsValuedByTheKindAndTheMentality) {
    constexpr std::array<std::array<int32_t, 5>, 3> kValues = {
        {{100, 100, 80, 50, 40}, {0, 10, 30, 30, 40}, {0, 5, 10, 10, 10}}};
    const struct {
        PassWay kind;
        Vec3 from, to;
    } kWays[] = {
        {PassForward, {0, 0, -1200}, {0, 0, -600}},
        {PassSquare, {0, 0, -1200}, pointatangle({0, 0, -1200}, 560, 300)},
        {PassBack, {0, 0, -1000}, {200, 0, -1500}},
    };
    for (const auto& way : kWays) {
        for (int32_t mentality = 0; mentality < 5; ++mentality) {
            SCOPED_TRACE(testing::Message() << "kind " << way.kind << ", mentality " << mentality);
            passer().team->mentality = static_cast<Mentality>(mentality);
            const PassOption option = rate(way.from, 0, way.to);
            ASSERT_EQ(option.kind, way.kind);
            EXPECT_EQ(option.advancevalue, kValues[way.kind][mentality]);
        }
    }
    passer().team->mentality = MentalityBalanced;
}

// A passer in their half wider than 984 and farther up than 1968 + 16 (a draw mod 27) adds 80 to a forward pass, here
// one into the area near its centre (80 + 50 balanced): never from 1968 itself, always from beyond 2384.
TEST_F(PassRatingsTest, AForwardPassFromOutWideNearTheirLineIsACross) {
    const struct {
        const char* name;
        Vec3 from;
        int32_t value;
    } kCases[] = {
        {"on the area's line", {1000, 0, 1968}, 130},
        {"beyond the deepest draw", {1000, 0, 2385}, 210},
        {"984 wide", {984, 0, 2385}, 130},
        {"985 wide", {985, 0, 2385}, 210},
    };
    passer().team->mentality = MentalityBalanced;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PassOption option = rate(c.from, 0, {300, 0, 2500});
        ASSERT_EQ(option.kind, PassForward);
        EXPECT_EQ(option.advancevalue, c.value);
    }
}

// A receiver's value is the short value of the team's style and the bonus of his zone of the pitch.
TEST_F(PassRatingsTest, AReceiverIsValuedByTheStyleAndHisZone) {
    struct Row {
        const char* name;
        int32_t style;
        Vec3 to;
        int32_t value;
    };
    const Row rows[] = {
        {"the long style, wide and deep in their half", 2, {1200, 0, 2300}, 30 + 35},
        {"the long style, central and deep in their half", 2, {0, 0, 2300}, 30 + 50},
        {"a quarter of the width out is wide", 2, {-1020, 0, 2300}, 30 + 35},
        {"a unit inside a quarter of the width is central", 2, {1019, 0, 2300}, 30 + 50},
        {"the close style, wide and deep in their half", 1, {1200, 0, 2300}, 60 + 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        passer().team->teamstyle = row.style;
        const PassOption option = rate({row.to.x, 0, row.to.z - 600}, 0, row.to);
        EXPECT_EQ(option.receivervalue, row.value);
    }
    passer().team->teamstyle = 0;
}

TEST_F(PassRatingsTest, TurningToPassCostsByPassingSkill) {
    constexpr struct {
        const char* name;
        int32_t skill;
        int32_t off;  // from his facing
        int32_t factor;
    } kCases[] = {
        {"ahead at 255", 0, 255, 100},      {"poor, turned at 256", 0, 256, 20}, {"poor, turned at 341", 0, -341, 20},
        {"poor, behind at 342", 0, 342, 3}, {"plain, turned", 10, 300, 80},      {"plain, behind", 10, -400, 50},
        {"good, turned", 13, 256, 98},      {"good, behind", 13, 512, 85},       {"best, behind", 19, 500, 120},
    };
    MatchPlayer& p = passer();
    const int32_t skill = p.attributes->skill10;
    standAt(p, {0, 0, 0}, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        p.attributes->skill10 = c.skill;
        EXPECT_EQ(PASS_facing(p, c.off), c.factor);
    }
    p.attributes->skill10 = skill;
}

// Every passing skill has its own turned and behind factor (a pass 300 and 400 off his facing).
TEST_F(PassRatingsTest, EachPassingSkillHasItsTurnedAndBehindFactors) {
    constexpr int32_t kTurned[] = {20, 25, 30, 35, 40,  45,  50,  55,  60,  70,
                                   80, 90, 95, 98, 100, 100, 105, 110, 115, 120};
    constexpr int32_t kBehindHim[] = {3, 5, 8, 10, 12, 15, 20, 25, 30, 35, 50, 60, 70, 85, 90, 100, 105, 110, 115, 120};
    MatchPlayer& p = passer();
    const int32_t skill = p.attributes->skill10;
    standAt(p, {0, 0, 0}, 0);
    for (int32_t level = 0; level < 20; ++level) {
        SCOPED_TRACE(level);
        p.attributes->skill10 = level;
        EXPECT_EQ(PASS_facing(p, 300), kTurned[level]);
        EXPECT_EQ(PASS_facing(p, -400), kBehindHim[level]);
    }
    p.attributes->skill10 = skill;
}

// The race for the ball, everybody at the top run speed of 7.5 a tick from a standstill, so that the time to a point is
// its distance / 7.5; the nearest opponent stands on the point or a given distance from it. A pass along the ground
// (here of 960: the ball takes 30 ticks) scores by the margin a between the opponent and the receiver, each counted
// from when the ball is there: 50 + 45 a / 150 down to 5 from a = -150. A lofted pass (here of 1920, the least that is
// lofted: the ball takes 1920 / 16 = 120 ticks) to a receiver on the point is an even 50 while the opponent is within
// 60 ticks, else 60 + 40 x / 300 with x the opponent's time after the ball's.
TEST_F(PassRatingsTest, APassScoresTheRaceForTheBall) {
    constexpr uint8_t kFastest = 19;
    const struct {
        const char* name;
        int32_t length;     // straight upfield from the centre spot
        int32_t receiverX;  // across from the point
        int32_t opponentX;
        int32_t success;
    } kCases[] = {
        {"on the ground, 100 ticks late", 960, 975, 0, 20},
        {"on the ground, 150 ticks late", 960, 1350, 0, 5},
        {"on the ground, far too late", 960, 2000, 0, 5},
        {"lofted, the opponent 150 ticks after the ball", 1920, 0, 2025, 80},
        {"lofted, the opponent within 60 ticks", 1920, 0, 400, 50},
    };
    MatchPlayer& opponent = player(1, 5);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 point{0, 0, c.length};
        BALL_place({});
        standAt(passer(), {}, 0);
        standAt(receiver(), point + Vec3{c.receiverX, 0, 0});
        standAt(opponent, point + Vec3{c.opponentX, 0, 0});
        receiver().attributes->speed = kFastest;
        opponent.attributes->speed = kFastest;
        receiver().movetarget = point;
        clearpaircache();
        int32_t aimedAtThePoint = 0;
        for (int32_t call = 0; call < 2; ++call) {
            const PassOption option = PASS_options(passer()).options[receiver().number];
            if (option.point.x != point.x || option.point.z != point.z) continue;
            ++aimedAtThePoint;
            EXPECT_EQ(option.blockmark != 0, c.length >= 1920);
            EXPECT_EQ(option.success, c.success);
        }
        EXPECT_EQ(aimedAtThePoint, 1);
    }
}

}  // namespace
