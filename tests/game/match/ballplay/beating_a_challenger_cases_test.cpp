// How the player on the ball picks a trick to beat a challenger, which tricks beat which challenges, and how a feint
// makes the opponents misread the ball. The pitch is the standard one: half width 2040, half length 2832.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class BeatingAChallenger : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        attackers_ = matchteams[0].side == 0 ? &matchteams[0] : &matchteams[1];
    }
    // Of the team that attacks +z, or of the other one.
    MatchPlayer& carrier(int side) {
        MatchTeam& team = side == 0 ? *attackers_ : *attackers_->opponents;
        return *team.players[6];
    }
    MatchPlayer& challengerOf(MatchPlayer& carrier) { return *carrier.team->opponents->players[6]; }

    static void lunge(MatchPlayer& who, bool lunging) {
        who.action = lunging ? ACT_CHALLENGE : ACT_STAND;
        who.actionvariant = lunging ? 4 : 0;  // the lunge alongside
    }

private:
    MatchTeam* attackers_ = nullptr;
};

constexpr uint16_t kNone = 0;

TEST_F(BeatingAChallenger, ATrickIsChosenOnlyWhereEveryRangeAndConditionHolds) {
    constexpr struct {
        const char* name;
        int side;
        int32_t markingMode;
        int32_t x, z, facing;
        bool opponentLunges;
        int32_t distance, bearing, approach;
        uint16_t move;  // kNone: no trick
    } kCases[] = {
        // Turning inside with the ball, at the near side of the pitch; each other row fails on a range or a bit.
        {"drag to the left on the left of his own half", 0, 1, -10, -1888, 0, false, 100, -100, 200, 109},
        {"drag on the right of it", 0, 1, 10, -1888, 0, false, 100, -100, 200, 112},
        {"too deep in his own half for it", 0, 1, -10, -1887, 0, false, 100, -100, 200, kNone},
        {"anywhere in the opponents' half", 0, 1, -10, 100, 0, false, 100, -100, 200, 109},
        {"a team that does not mark tries none", 0, 0, -10, 100, 0, false, 100, -100, 200, kNone},
        // The turn away from a man coming from his right, only while he faces the goal his team attacks.
        {"facing the goal he attacks", 0, 1, 0, 0, 0, false, 100, 90, -450, 117},
        {"facing straight across still counts", 0, 1, 0, 0, 256, false, 100, 90, -450, 117},
        {"facing just past across", 0, 1, 0, 0, 257, false, 100, 90, -450, kNone},
        {"the other team faces its goal the other way", 1, 1, 0, 0, 512, false, 100, 90, -450, 117},
        {"the other team facing away from its goal", 1, 1, 0, 0, 256, false, 100, 90, -450, kNone},
        // Beating a lunge: to one side, or over it while in the middle three quarters of the width.
        {"a lunge beaten to his left off the middle", 0, 1, 1600, 0, 0, true, 100, -200, 0, 437},
        {"a lunge beaten to his right off the middle", 0, 1, 1600, 0, 0, true, 100, 200, 0, 436},
        {"over a lunge at the edge of the middle", 0, 1, 1530, 0, 0, true, 100, 300, 0, 115},
        {"no jump over a lunge a unit wider", 0, 1, 1531, 0, 0, true, 100, 300, 0, kNone},
        {"no jump when nobody lunges", 0, 1, 0, 0, 0, false, 100, 300, 0, kNone},
        {"an unfolded approach beyond a half turn fits no range", 0, 1, 0, 0, 0, true, 100, 300, 513, kNone},
        {"nor one below minus a half turn", 0, 1, 0, 0, 0, true, 100, 300, -513, kNone},
        // A man straight in front: the wrapping range takes only what lies beyond its ends.
        {"an approach on the end of the wrapping range", 0, 1, 0, 0, 512, false, 70, 0, 469, kNone},
        {"and on its other end", 0, 1, 0, 0, 512, false, 70, 0, -469, kNone},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = carrier(c.side);
        MatchPlayer& rival = challengerOf(who);
        who.team->markingMode = c.markingMode;
        standAt(who, {c.x, 0, c.z}, c.facing);
        who.mover.facing = c.facing;
        lunge(rival, c.opponentLunges);
        seedmatchrandom(5);
        const std::optional<MoveId> got = EVADE_choosemove(who, rival, c.distance, c.bearing, c.approach);
        if (c.move == kNone) {
            EXPECT_FALSE(got.has_value());
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(static_cast<uint16_t>(*got), c.move);
        }
        lunge(rival, false);
    }
}

TEST_F(BeatingAChallenger, OfTwoTricksThatFitEachIsDrawnForInTurn) {
    // A man straight in front beyond the end of the wrapping range: the two step-overs fit and nothing else. The first
    // takes a draw mod 1 (always chosen), the second replaces it when a draw mod 2 is 0.
    MatchPlayer& who = carrier(0);
    MatchPlayer& rival = challengerOf(who);
    who.team->markingMode = 1;
    standAt(who, {0, 0, 0}, 512);
    who.mover.facing = 512;
    for (const int32_t approach : {470, -470}) {
        for (uint32_t seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "approach " << approach << " seed " << seed);
            seedmatchrandom(seed);
            matchrandom();
            const uint16_t second = matchrandom();
            const uint16_t after = matchrandom();
            seedmatchrandom(seed);
            const std::optional<MoveId> got = EVADE_choosemove(who, rival, 70, 0, approach);
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(static_cast<uint16_t>(*got), second % 2 == 0 ? 106 : 107);
            EXPECT_EQ(matchrandom(), after) << "one draw for each trick that fits";
        }
    }
}

TEST_F(BeatingAChallenger, OnlyASucceededTrickOfTheRightKindBeatsAChallenge) {
    MatchPlayer& who = carrier(0);
    MatchPlayer& rival = challengerOf(who);
    constexpr struct {
        const char* name;
        bool succeeded;
        bool lunging;
        uint16_t trick;
        bool beats;
    } kCases[] = {
        {"a spin past a standing challenge", true, false, 108, true},
        {"a jump past a standing challenge", true, false, 115, true},
        {"a roll past a standing challenge", true, false, 126, true},
        {"the other roll past it", true, false, 127, true},
        {"a drag back does not beat a standing challenge", true, false, 117, false},
        {"a jump over a lunge", true, true, 115, true},
        {"a drag back past a lunge", true, true, 116, true},
        {"the other drag back past a lunge", true, true, 117, true},
        {"a spin does not beat a lunge", true, true, 108, false},
        {"no trick beats anything when it failed", false, false, 108, false},
        {"nor a lunge", false, true, 115, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.succeeded) {
            enginestate.flags.set(EngineFlag::TrickSucceeded);
        } else {
            enginestate.flags.clear(EngineFlag::TrickSucceeded);
        }
        rival.action = ACT_CHALLENGE;
        rival.actionvariant = c.lunging ? 5 : 1;
        ANIM_playmove(who.anim, static_cast<MoveId>(c.trick), {}, who.mover.facing);
        ASSERT_EQ(static_cast<uint16_t>(who.anim.move()), c.trick);
        EXPECT_EQ(EVADE_beats(who, rival), c.beats);
    }
    // A body check is never beaten by a trick.
    enginestate.flags.set(EngineFlag::TrickSucceeded);
    rival.actionvariant = 8;
    ANIM_playmove(who.anim, static_cast<MoveId>(115), {}, who.mover.facing);
    EXPECT_FALSE(EVADE_beats(who, rival));
}

TEST_F(BeatingAChallenger, AFeintMakesTheOpponentsExpectTheBallToRunOnAside) {
    // Speed x (1 + agility x 1275 / 65536) units a tick at the direction plus the move's offset, believed for
    // 45 x (1 + control x 1200 / 65536) ticks. Values in 16.16, to within a hundredth.
    constexpr struct {
        const char* name;
        uint16_t move;
        int32_t agility, control;
        int32_t x, z;  // of the believed velocity
        int32_t hold;
    } kCases[] = {
        // 10 at +28: 10 x sin and cos of 9.84 degrees
        {"a drag to the left, no skill", 109, 0, 0, 112006, 645713, 45},
        // 8 at -128: 8 x 0.7071 each way; control 10: 45 x 1.1831 = 53.2
        {"a turn to the right, some control", 123, 0, 10, -370727, 370727, 53},
        // 10 x 1.3696 = 13.70 at +28; control 19: 45 x 1.3479 = 60.7
        {"an agile, skilled drag", 109, 19, 19, 153403, 884355, 61},
    };
    MatchPlayer& who = carrier(0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        who.attributes->skill3 = c.agility;
        who.attributes->skill11 = c.control;
        ball.heldvelocity = {};
        ball.velocityhold = 0;
        DRIB_leadball(static_cast<MoveId>(c.move), 0, who);
        EXPECT_NEAR(ball.heldvelocity.x, c.x, 1 + std::abs(c.x) / 100);
        EXPECT_NEAR(ball.heldvelocity.z, c.z, 1 + std::abs(c.z) / 100);
        EXPECT_EQ(ball.heldvelocity.y, 0);
        EXPECT_EQ(ball.velocityhold, c.hold);
    }
    SCOPED_TRACE("a move that is no feint");
    ball.heldvelocity = {1, 2, 3};
    ball.velocityhold = 7;
    DRIB_leadball(static_cast<MoveId>(108), 0, who);
    EXPECT_EQ(ball.heldvelocity, (Vec3{1, 2, 3}));
    EXPECT_EQ(ball.velocityhold, 7);
}

}  // namespace
