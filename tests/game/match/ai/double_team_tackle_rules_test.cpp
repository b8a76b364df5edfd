// A presser of a double team goes in for the tackle only when the moment is right: the target has the ball at his
// feet, the presser is at his place goal-side of him, the moment scores and the ball is on the ground. A tackle
// that starts ends his share in the move; one that does not leaves him pressing.
#include <gtest/gtest.h>

#include "game/match/ai/tactics.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Target { HoldsAtFeet, Loose, KeeperInHands };

struct TackleCase {
    const char* name;
    Target target = Target::HoldsAtFeet;
    int32_t fromPlace = 150;  // how far behind his place, towards his own goal, the presser stands
    int32_t ballHeight = 0;
    bool moment = true;  // the press score is positive
    bool thinking = false;
    bool injured = false;
    bool tries = true;   // he makes the tackle at all
    bool starts = true;  // and it starts
};

const TackleCase kTackleCases[] = {
    {.name = "every condition holds: the tackle starts"},
    // Within 192 means at most 192: beyond it is 193.
    {.name = "192 from his place: the tackle starts", .fromPlace = 192},
    {.name = "193 from his place: no tackle", .fromPlace = 193, .tries = false, .starts = false},
    {.name = "ball 31 high: the tackle starts", .ballHeight = 31},
    {.name = "ball 32 high: no tackle", .ballHeight = 32, .tries = false, .starts = false},
    {.name = "the target without the ball: no tackle", .target = Target::Loose, .tries = false, .starts = false},
    {.name = "the keeper with the ball in his hands: no tackle",
     .target = Target::KeeperInHands,
     .tries = false,
     .starts = false},
    {.name = "no moment for it: no tackle", .moment = false, .tries = false, .starts = false},
    {.name = "still thinking: the tackle is refused", .thinking = true, .starts = false},
    {.name = "injured: the tackle is refused", .injured = true, .starts = false},
};

class DoubleTeamTackle : public BallPlayTest {
protected:
    static MatchTeam& us() { return matchteams[0]; }

    // Team 1's number 9 (or their keeper) stands at (0, 0, 600), about to run on to (0, 0, 800); our 7 presses him,
    // `fromPlace` short of his place 96 towards our own goal from that point, at (0, 0, 704), facing him. He is
    // already on his way there, and the players' distances are measured in one tick before the move begins.
    MatchPlayer& arrange(const TackleCase& c) {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) {
            standAt(each, {pitch.halfwidth + 3000, 0, 64 * each.number});
            each.playerflags.clear(PlayerFlag::Interruptible, PlayerFlag::InTactic);
            each.controlSlot = nullptr;
        }
        if (ball.holder) BALL_release(*ball.holder);
        const Vec3 spot{0, 0, 600};
        BALL_place(spot);
        ball.target = spot;
        MatchPlayer& target =
            standAt(c.target == Target::KeeperInHands ? player(1, 0) : player(1, kStriker), spot, 512);
        if (c.target != Target::Loose) BALL_takepossession(target, c.target == Target::KeeperInHands);
        MatchPlayer& p = standAt(player(0, 7), {0, 0, 704 - c.fromPlace}, 0);
        target.mover.target = {0, 0, 800};
        p.mover.target = {0, 0, 704};
        advance(1);
        target.mover.target = {0, 0, 800};
        us().tacticMode = TacticMode::DoubleTeam;
        us().tacticDone = false;
        us().pressTarget = &target;
        us().pressRejoin = nullptr;
        us().pressCount = 2;
        us().keyPlayer = nullptr;
        PLAYER_setaction(p, ACT_TACTIC_4, ActionOptions{.force = true});
        p.playerflags.set(PlayerFlag::InTactic);
        // The least skilful level asks for 45 ticks of possession before any moment scores; the most skilful none.
        for (MatchTeam& team : matchteams) team.markingMode = c.moment ? 2 : 0;
        enginestate.possessionticks = c.moment ? 100 : 10;
        ball.position.y = c.ballHeight;
        p.thinkdelay = c.thinking ? 5 : 0;
        if (c.injured) p.attributes->attrflags.set(AttrFlag::Injured);
        return p;
    }
};

TEST_F(DoubleTeamTackle, GoesInOnlyWhenEveryConditionHolds) {
    for (const TackleCase& c : kTackleCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = arrange(c);
        MatchPlayer& target = *us().pressTarget;
        if (c.moment) {
            ASSERT_GT(PRESS_tacklescore(p, target), 0);
        } else {
            ASSERT_EQ(PRESS_tacklescore(p, target), 0);
        }
        ASSERT_EQ(ball.isHeld(), c.target == Target::KeeperInHands);
        ACT_TACTIC_4_handler(p);
        EXPECT_EQ(p.mover.target.x, 0);
        EXPECT_EQ(p.mover.target.z, 704);
        if (c.starts) {
            EXPECT_EQ(p.action, ACT_CHALLENGE);
            EXPECT_FALSE(p.playerflags.has(PlayerFlag::InTactic));
            EXPECT_EQ(us().pressCount, 1);
        } else {
            EXPECT_EQ(p.action, ACT_TACTIC_4);
            EXPECT_FALSE(p.playerflags.has(PlayerFlag::Interruptible)) << (c.tries ? "cleared again" : "never set");
            EXPECT_TRUE(p.playerflags.has(PlayerFlag::InTactic));
            EXPECT_EQ(us().pressCount, 2);
        }
        p.attributes->attrflags.clear(AttrFlag::Injured);
    }
}

}  // namespace
