// The short actions that send the ball a little way on: when a push or a knock plays the ball and when it gives up.
#include <gtest/gtest.h>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Runs one table of rows through both the push and the knock handler, calling each directly for a
// single tick. The fixture stands the carrier at a set distance from the ball, the test then sets
// his action, step timer and play state, and the action he is left in gives the outcome.
class PushOnRules : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // He stands facing up the pitch with the ball `away` in front of him, his own or loose.
    MatchPlayer& carrierWithBall(int32_t away, bool holds) {
        MatchPlayer& carrier = player(0, kStriker);
        const Vec3 feet{200, 0, -400};
        standAt(carrier, feet, 0);
        BALL_place(feet);
        // He takes possession with the ball at his feet, and only then is it moved off, so that he
        // can be its holder from 67 away.
        BALL_takepossession(carrier, false);
        BALL_place(Vec3{feet.x, 0, feet.z + away}, true);
        if (!holds) BALL_release(carrier);
        // No tick runs before the handler, so the distance it reads is written by hand.
        carrier.mover.toBall.length = away;
        matchteams[1].keyPlayer = nullptr;
        clearpaircache();
        return carrier;
    }
};

TEST_F(PushOnRules, APushGivesUpWithoutTheBallOutOfOpenPlayOrAfterAMinuteShortOfIt) {
    enum class Outcome { RunsOn, Plays, GivesUp };
    struct Row {
        const char* name;
        bool holds;
        int32_t away;
        int32_t ticksInStep;
        Outcome outcome;
        bool openPlay = true;
    };
    // Rows differ around one limit at a time: at 60 ticks, 66 away still plays but 67 gives up, so
    // reach outranks the timer.
    const Row rows[] = {
        {"a player who is not the holder gives up", false, 20, 0, Outcome::GivesUp},
        {"a holder 66 from the ball plays it, even after 60 ticks", true, 66, 60, Outcome::Plays},
        {"a holder 67 from the ball keeps running after 59 ticks", true, 67, 59, Outcome::RunsOn},
        {"a holder 67 from the ball gives up after 60 ticks", true, 67, 60, Outcome::GivesUp},
        {"a holder at the ball gives up while play is stopped for a corner", true, 20, 0, Outcome::GivesUp, false},
    };
    for (const ActionId id : {ACT_PUSH_ON, ACT_KNOCK_ON}) {
        for (const Row& row : rows) {
            MatchPlayer& carrier = carrierWithBall(row.away, row.holds);
            // A row that runs on leaves him in this same action; going through ACT_NONE makes the
            // next row enter it afresh.
            PLAYER_setaction(carrier, ACT_NONE);
            PLAYER_setaction(carrier, id);
            carrier.steptimer = row.ticksInStep;
            enginestate.playstate = row.openPlay ? PlayState::InPlay : PlayState::Corner;
            if (id == ACT_PUSH_ON) {
                ACT_PUSH_ON_handler(carrier);
            } else {
                ACT_KNOCK_ON_handler(carrier);
            }
            // Any action other than these two counts as giving up.
            const Outcome outcome = carrier.action == id         ? Outcome::RunsOn
                                    : carrier.action == ACT_KICK ? Outcome::Plays
                                                                 : Outcome::GivesUp;
            EXPECT_EQ(outcome, row.outcome) << row.name << " (action " << id << " became " << carrier.action << ")";
            // Possession and a stopped play must not carry over into the next row.
            if (ball.holder == &carrier) BALL_release(carrier);
            enginestate.playstate = PlayState::InPlay;
        }
    }
}

}  // namespace
