// A player left hurt by a foul lies at least two seconds, and, where the referee is on the pitch, the victim of the
// foul turns to him and protests before getting up.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/match_setup.h"
#include "game/match/ai/falls.h"
#include "game/match/ball/ball.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Plays a medium foul through the match tick, from the fall until the Down flag clears, and
// measures how long he lay and whether, and facing where, he protested. knockDown sets the scene
// and uses one tick to turn the fall into ACT_HURT; lieUntilUp then runs the ticks and returns
// what it saw. Both take the ball's distance and must be given the same one, or the ball would
// jump when the lie begins.
constexpr int32_t kLiesAtLeast = 120;  // ticks

class Hurt : public BallPlayTest {
protected:
    static MatchPlayer& victim() { return player(0, kStriker); }

    void knockDown(uint16_t rulebits, bool isVictim, int32_t ballDistance) {
        matchsettings.rulebits = rulebits;
        matchsettings.sublimit = 0;
        startStillPlay();
        standAt(victim(), {0, 0, 1000});
        BALL_place({0, 0, 1000 - ballDistance});
        // Cleared first so that nothing of the preceding row's foul remains, and filled before the
        // tick below, in which the fall's handler acts on the verdict.
        foulrecord = {};
        foulrecord.severity = FoulSeverity::Medium;
        foulrecord.victim = isVictim ? &victim() : &player(0, 7);
        PLAYER_setaction(victim(), ACT_FALL, {.first = static_cast<int32_t>(MoveId::Trip), .second = 0});
        advance(1);
    }

    struct Lying {
        int32_t ticks = 0;
        bool protested = false;
        // Has a meaning only when protested is true; otherwise it stays 0, which is also a valid
        // facing.
        int32_t facingAtProtest = 0;
    };

    // The ball is kept at the same distance from him while his fall carries him.
    static Lying lieUntilUp(int32_t ballDistance) {
        Lying out;
        // Ends when he is up or at the cap of 1500, so a count of 1500 means he never got up; the
        // test checks for that.
        for (; out.ticks < 1500 && victim().playerflags.has(PlayerFlag::Down); ++out.ticks) {
            BALL_place({victim().pos().x, 0, victim().pos().z - ballDistance});
            const MoveId move = victim().anim.move();
            // Only the first tick of the protest is recorded, so turning later does not change the
            // facing that is compared.
            if (!out.protested && (move == MoveId::ProtestArmsWide || move == MoveId::ProtestPointing)) {
                out.protested = true;
                out.facingAtProtest = victim().anim.facing;
            }
            advance(1);
        }
        return out;
    }
};

TEST_F(Hurt, TheFoulsVictimProtestsToTheRefereeOnlyWhenHeIsThere) {
    // The first row has all that a protest needs, and each row without one takes away a single
    // thing. The ball's edge lies between 320, at z 680 when he stands at 1000, and 321, at z 679.
    const struct {
        const char* name;
        uint16_t rulebits;
        bool isVictim;
        int32_t ballDistance;
        bool training;
        bool protests;
    } kCases[] = {
        {"victim, referee on the pitch, ball away", kRuleFiguresLoaded, true, 600, false, true},
        {"ball a unit beyond 320", kRuleFiguresLoaded, true, 321, false, true},
        {"ball at 320", kRuleFiguresLoaded, true, 320, false, false},
        {"no referee on the pitch", 0, true, 600, false, false},
        {"not the foul's victim", kRuleFiguresLoaded, false, 600, false, false},
        {"in training", kRuleFiguresLoaded, true, 600, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        knockDown(c.rulebits, c.isVictim, c.ballDistance);
        ASSERT_EQ(victim().action, ACT_HURT);
        // With neither move available the rows that expect no protest would pass without testing
        // anything.
        ASSERT_TRUE(ANIM_rowavailable(MoveId::ProtestArmsWide) || ANIM_rowavailable(MoveId::ProtestPointing));
        // Switched only once he is lying hurt, so the training row reaches ACT_HURT in the same
        // way as the others.
        matchsettings.gametype = c.training ? GameType::Training : GameType::Friendly;
        const Lying lying = lieUntilUp(c.ballDistance);
        matchsettings.gametype = GameType::Friendly;
        EXPECT_EQ(lying.protested, c.protests);
        EXPECT_GE(lying.ticks, kLiesAtLeast);
        EXPECT_LT(lying.ticks, 1500);
        EXPECT_NE(victim().action, ACT_HURT);
        if (c.protests) {
            const Vec3 referee = RULES_refereeposition();
            // Taken from where both are after he is up, while the facing dates from the protest's
            // first tick. The tolerance of 16 in 1024, under 6 degrees, has to cover any movement
            // in between.
            const int32_t towards = vectorangle(referee.x - victim().pos().x, referee.z - victim().pos().z);
            EXPECT_LE(anglebetween(lying.facingAtProtest, towards), 16) << towards;
        }
    }
}

// Without a protest he gets up as soon as he has lain his 120 ticks.
TEST_F(Hurt, WithoutAProtestHeGetsUpAfter120Ticks) {
    // He is the victim and the ball is well away, so the absent referee alone keeps him from
    // protesting.
    knockDown(0, true, 600);
    ASSERT_EQ(victim().action, ACT_HURT);
    const Lying lying = lieUntilUp(600);
    EXPECT_GE(lying.ticks, kLiesAtLeast);
    // With the bound above, 120 to 124 ticks pass, so the flag must clear almost as soon as the
    // lie is over.
    EXPECT_LE(lying.ticks, kLiesAtLeast + 4);
    EXPECT_FALSE(victim().playerflags.has(PlayerFlag::Down));
}

}  // namespace
