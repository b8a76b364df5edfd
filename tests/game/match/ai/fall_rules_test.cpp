// A player knocked down: what the referee's verdict makes of his fall, which move he lies in when injured, and how
// long a hurt player lies before he looks up to the referee.
#include <gtest/gtest.h>

#include "game/match/ai/falls.h"
#include "game/match/ball/ball.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Each test calls the fall, injury or hurt handler directly on the striker and reads back the
// action, step and move it leaves. No test here calls advance, so a step timer that has to reach a
// certain count is written or counted up by the test itself. SetUp starts the still play once per
// test, not once per row, so the striker, the ball, foulrecord and matchsettings carry over
// between rows and each row sets again what it depends on. knockDown comes before the handler in
// every row.
class FallRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    static void knockDown(MatchPlayer& who, ActionId id, int32_t row, int32_t facing) {
        // Passing through ACT_NONE means the wanted action is entered afresh, even when the row
        // before left him in that same action.
        PLAYER_setaction(who, ACT_NONE);
        PLAYER_setaction(who, id);
        // Written after the action is set, so these values stand whatever setting it did to the
        // arguments: first the number of the fall move, then the facing.
        who.actionarg1 = row;
        who.actionarg2 = facing;
    }
};

TEST_F(FallRules, TheVerdictDecidesWhatFollowsAFall) {
    struct Row {
        const char* name;
        // A plain integer, cast on use, so that rows can step just outside the range 0 to 4 that
        // ends the fall: -1 and 5 both leave him in ACT_FALL.
        int32_t severity;
        ActionId next;
    };
    const Row rows[] = {
        {"no contact and he gets up at once", 0, ACT_GET_UP},
        {"a light foul and he recovers", 1, ACT_FALL_RECOVER},
        {"a medium foul and he lies hurt", 2, ACT_HURT},
        {"a severe foul and he is injured", 3, ACT_INJURED},
        {"a verdict beyond severe injures him too", 4, ACT_INJURED},
        {"no verdict yet and he goes on falling", 5, ACT_FALL},
        {"a verdict below none and he goes on falling", -1, ACT_FALL},
    };
    MatchPlayer& victim = player(0, kStriker);
    for (const Row& row : rows) {
        BALL_place(victim.pos());
        // He gets the ball back in every row; otherwise the holder check below would prove nothing
        // once the first row had taken it from him.
        BALL_takepossession(victim, false);
        // The row before left the flag set, so it is cleared here to show that this call of the
        // handler sets it.
        victim.playerflags.clear(PlayerFlag::Down);
        knockDown(victim, ACT_FALL, 16, 300);
        foulrecord.severity = static_cast<FoulSeverity>(row.severity);
        ACT_FALL_handler(victim);
        EXPECT_EQ(victim.action, row.next) << row.name;
        EXPECT_EQ(victim.actionarg1, 16) << row.name << ": the fall move is handed on";
        EXPECT_EQ(victim.actionarg2, 300) << row.name << ": the facing is handed on";
        EXPECT_TRUE(victim.playerflags.has(PlayerFlag::Down)) << row.name;
        EXPECT_NE(ball.holder, &victim) << row.name << ": he has lost the ball";
        EXPECT_EQ(victim.anim.move(), static_cast<MoveId>(16)) << row.name << ": the fall move plays";
    }
}

TEST_F(FallRules, AnInjuredPlayerLiesInTheMoveThatSuitsHisFall) {
    struct Row {
        const char* name;
        int32_t fall;
        int32_t lying;
    };
    // The falls that leave him face down are tested with neighbours that do not: 15 and 19 enclose
    // 16 to 18, 29 and 31 enclose 30, 46 precedes 47, and 54 and 56 enclose 55.
    const Row rows[] = {
        {"headlong: face down", 16, 451},
        {"twisting left: face down", 17, 451},
        {"twisting right: face down", 18, 451},
        {"to his knees: face down", 30, 451},
        {"flying: face down", 47, 451},
        {"rolling: face down", 55, 451},
        {"a fall on his back: on his back", 15, 37},
        {"the move after the twisting falls: on his back", 19, 37},
        {"any other fall: on his back", 31, 37},
        {"the move before the flying fall: on his back", 46, 37},
        {"the move before the rolling fall: on his back", 54, 37},
        {"the move after the rolling fall: on his back", 56, 37},
        {"a move that is no fall at all: on his back", 29, 37},
    };
    MatchPlayer& victim = player(0, kStriker);
    for (const Row& row : rows) {
        knockDown(victim, ACT_INJURED, row.fall, 0);
        PLAYER_setstep(victim, 1);
        // The fall move is not the one playing, so the handler has to choose the lying move from
        // actionarg1 and not from the animation.
        ASSERT_NE(victim.anim.move(), static_cast<MoveId>(row.fall)) << row.name;
        ACT_INJURED_handler(victim);
        EXPECT_EQ(victim.anim.move(), static_cast<MoveId>(row.lying)) << row.name;
        EXPECT_EQ(victim.actionstep, 2) << row.name;
    }
}

// The handler's own step edge; Hurt.WithoutAProtestHeGetsUpAfter120Ticks plays the whole lie through the match tick.
TEST_F(FallRules, AHurtPlayerLiesAtLeast120TicksBeforeHeLooksUp) {
    struct Row {
        const char* name;
        int32_t lain;
        int32_t step;
    };
    const Row rows[] = {
        {"after 119 ticks he still lies", 119, 1},
        {"after 120 he looks up", 120, 2},
    };
    MatchPlayer& hurt = player(0, kStriker);
    for (const Row& row : rows) {
        knockDown(hurt, ACT_HURT, 16, 0);
        // This first call only takes him from step 0 to step 1; the timer is tested by the second
        // call.
        ACT_HURT_handler(hurt);
        ASSERT_EQ(hurt.actionstep, 1) << row.name << ": the tackle is heard and he lies";
        // At 119 the second call leaves him in step 1 and at 120 it moves him to step 2, so the
        // limit itself already counts as long enough.
        hurt.steptimer = row.lain;
        ACT_HURT_handler(hurt);
        EXPECT_EQ(hurt.action, ACT_HURT) << row.name;
        EXPECT_EQ(hurt.actionstep, row.step) << row.name;
    }
}

TEST_F(FallRules, OnlyAHurtVictimWithFiguresLoadedTurnsToTheReferee) {
    struct Row {
        const char* name;
        bool figures;
        bool isVictim;
        bool turns;
    };
    const Row rows[] = {
        {"the victim turns to the referee when the figures are loaded", true, true, true},
        {"the victim does not turn without the figures", false, true, false},
        {"another player hurt does not turn", true, false, false},
    };
    MatchPlayer& hurt = player(0, kStriker);
    for (const Row& row : rows) {
        matchsettings.rulebits = row.figures ? kRuleFiguresLoaded : 0;
        foulrecord.victim = row.isVictim ? &hurt : &player(0, 10);
        knockDown(hurt, ACT_HURT, 16, 0);
        // Set again in every row because turning to the referee clears it. All three rows reach
        // step 3, so this flag is what tells a turn from no turn.
        hurt.playerflags.set(PlayerFlag::LookEnabled);
        // He lies 120 ticks before he looks round.
        for (int32_t tick = 0; tick < 200 && hurt.action == ACT_HURT && hurt.actionstep < 3; ++tick) {
            ACT_HURT_handler(hurt);
            // The loop does the timer's counting here. Its cap of 200 leaves 80 ticks beyond the
            // 120 he lies, and a player who got stuck would fail the step check instead of looping
            // for ever.
            ++hurt.steptimer;
        }
        EXPECT_EQ(hurt.action, ACT_HURT) << row.name;
        EXPECT_EQ(hurt.actionstep, 3) << row.name;
        EXPECT_EQ(!hurt.playerflags.has(PlayerFlag::LookEnabled), row.turns) << row.name;
    }
    // The last row leaves kRuleFiguresLoaded set in the global settings, so it is taken out again.
    matchsettings.rulebits = 0;
}

}  // namespace
