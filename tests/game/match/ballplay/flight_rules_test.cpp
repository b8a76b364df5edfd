// Meeting a ball in the air: where a first-time kick meets it, when waiting under a high ball gives up, and who
// gives way to whom under the same ball.
#include <gtest/gtest.h>

#include "game/match/ballplay/ball_actions.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// Puts one player at the centre, writes the ball's predicted flight into its state by hand, calls
// an action handler once and checks which action and step he ends in. The rows of each table sit
// on both sides of a limit, so a changed comparison shows up as one named row. Each row rebuilds
// the scene in the same order: reset the match, place the ball, start the action, then overwrite
// whatever that row varies. The order matters because the later helpers set fields that a row may
// need to replace.
class FlightRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::Held);
        // Steps below are counted from this one. Starting at 1000 keeps them positive even when a
        // drop already lies behind: a low drop 0 ticks off puts the high drop at step 995.
        ball.nowstep = 1000;
    }
    static MatchPlayer& me() { return player(0, 7); }

    // He stands at the centre; the ball drops low `lowDrop` up the pitch and comes to rest `destination` up it.
    static void ballComing(int32_t lowDrop, int32_t destination, int32_t lowDropIn, int32_t arrivalIn) {
        // With him at the origin, a z coordinate up the pitch is also his distance from that
        // point, so the tables can give plain distances.
        standAt(me(), Vec3{0, 0, 0});
        ball.position = Vec3{0, 200, -1500};
        ball.lowdropposition = Vec3{0, 0, lowDrop};
        ball.target = Vec3{0, 0, destination};
        ball.lowdropstep = ball.nowstep + lowDropIn;
        ball.arrivalstep = ball.nowstep + arrivalIn;
        // The high drop comes five ticks before the low one at the same spot: a low drop in 20
        // ticks gives steps 1015 and 1020. A test that needs another high drop has to allow for
        // these five ticks or set the step afterwards.
        ball.highdropstep = ball.nowstep + lowDropIn - 5;
        ball.highdropposition = Vec3{0, 0, lowDrop};
    }
    static void begin(ActionId action, bool human) {
        me().controlSlot = human ? &controlslots[0] : nullptr;
        if (human) {
            controlslots[0].options.clear(SlotOption::AutoHeaders);
        }
        // A call left from an earlier row must not reach the handler, so a test that wants one
        // sets it after this helper.
        me().pendingcall = false;
        PLAYER_setaction(me(), action);
        // Set after the action is started, so that the handler begins at step 0 whatever starting
        // it did to these two.
        me().actionstep = 0;
        me().steptimer = 0;
    }
};

// Gives means he leaves the action; the other two are told apart by the step he moves to, 1 for
// the low drop and 2 for the destination.
enum class Outcome { Gives, LowDrop, Destination };

TEST_F(FlightRulesTest, WhereAFirstTimeKickMeetsTheBall) {
    struct Row {
        const char* name;
        bool human;
        int32_t lowDrop, destination;  // distances from him
        int32_t lowDropIn, arrivalIn;  // ticks from now
        Outcome outcome;
    };
    // The nearer point is chosen and a tie goes to the destination. It must lie within 240 for the
    // computer or 480 for a human, and a destination must be more than 30 ticks off. A low drop 0
    // ticks away no longer counts, so at 100 against 200 the farther destination is still taken.
    const Row rows[] = {
        {"computer, low drop nearer and within 240", false, 240, 600, 20, 60, Outcome::LowDrop},
        {"computer, low drop nearer but 241 away", false, 241, 600, 20, 60, Outcome::Gives},
        {"human, low drop 480 away", true, 480, 900, 20, 60, Outcome::LowDrop},
        {"human, low drop 481 away", true, 481, 900, 20, 60, Outcome::Gives},
        {"computer, destination nearer and within 240", false, 600, 240, 20, 60, Outcome::Destination},
        {"computer, destination as near as the low drop", false, 200, 200, 20, 60, Outcome::Destination},
        {"computer, destination nearer but 241 away", false, 600, 241, 20, 60, Outcome::Gives},
        {"computer, destination reached in 31 ticks", false, 600, 200, 20, 31, Outcome::Destination},
        {"computer, destination reached in 30 ticks", false, 600, 200, 20, 30, Outcome::Gives},
        {"computer, the low drop has passed", false, 100, 200, 0, 60, Outcome::Destination},
        {"human, the low drop has passed, destination 480 away", true, 100, 480, 0, 60, Outcome::Destination},
        {"human, the low drop has passed, destination 481 away", true, 100, 481, 0, 60, Outcome::Gives},
    };
    for (const Row& row : rows) {
        // GoogleTest calls this once per test, not once per row, so the loop repeats it to undo
        // what the last handler call changed.
        SetUp();
        ballComing(row.lowDrop, row.destination, row.lowDropIn, row.arrivalIn);
        begin(ACT_FIRST_TIME_KICK, row.human);
        ACT_FIRST_TIME_KICK_handler(me());
        switch (row.outcome) {
            // Only leaving the action is checked; what he does instead is left open.
            case Outcome::Gives: EXPECT_NE(me().action, ACT_FIRST_TIME_KICK) << row.name; break;
            case Outcome::LowDrop:
                EXPECT_EQ(me().action, ACT_FIRST_TIME_KICK) << row.name;
                EXPECT_EQ(me().actionstep, 1) << row.name;
                break;
            case Outcome::Destination:
                EXPECT_EQ(me().action, ACT_FIRST_TIME_KICK) << row.name;
                EXPECT_EQ(me().actionstep, 2) << row.name;
                break;
        }
        me().controlSlot = nullptr;
    }
}

TEST_F(FlightRulesTest, AFirstTimeKickNeedsALooseBallInPlay) {
    struct Row {
        const char* name;
        bool otherHolds;
        bool inPlay;
        bool goesOn;
    };
    const Row rows[] = {
        {"loose ball in play", false, true, true},
        {"somebody else has it", true, true, false},
        {"a stoppage", false, false, false},
    };
    for (const Row& row : rows) {
        SetUp();
        // A low drop 200 away in 20 ticks is one the computer would go for, so only the holder or
        // the stoppage can end the action here.
        ballComing(200, 600, 20, 60);
        begin(ACT_FIRST_TIME_KICK, false);
        ball.holder = row.otherHolds ? &player(1, 9) : nullptr;
        enginestate.playstate = row.inPlay ? PlayState::InPlay : PlayState::ThrowIn;
        ACT_FIRST_TIME_KICK_handler(me());
        EXPECT_EQ(me().action == ACT_FIRST_TIME_KICK, row.goesOn) << row.name;
    }
}

// An opponent waiting under the same high ball: the computer player waits there too only when it is far off.
TEST_F(FlightRulesTest, GivingWayToARivalUnderTheSameHighBall) {
    struct Row {
        const char* name;
        int32_t highDropIn;
        RivalCall call;
        bool human;
        bool awaits;
    };
    const Row rows[] = {
        {"61 ticks off: he waits under it", 61, RivalCall::UnderHighBall, false, true},
        {"60 ticks off: he goes on", 60, RivalCall::UnderHighBall, false, false},
        {"another call: he goes on", 200, RivalCall::GoingForBall, false, false},
        {"a human goes on", 200, RivalCall::UnderHighBall, true, false},
    };
    for (const Row& row : rows) {
        SetUp();
        ballComing(200, 600, 20, 60);
        begin(ACT_FIRST_TIME_KICK, row.human);
        // Replaces the 15 ticks that the helper worked out from the low drop, so it has to follow
        // that call.
        ball.highdropstep = ball.nowstep + row.highDropIn;
        me().pendingcall = true;
        me().pendingcallvalue = PendingCall{CallKind::RivalOnBall, 3, static_cast<int32_t>(row.call)};
        ACT_FIRST_TIME_KICK_handler(me());
        EXPECT_EQ(me().action == ACT_AWAIT_HIGH_BALL, row.awaits) << row.name;
        if (!row.human) {
            EXPECT_FALSE(me().pendingcall) << row.name << ": the call is used up";
        }
        me().controlSlot = nullptr;
    }
}

// A human who plays high balls himself, with no order given: he goes under the ball and waits.
TEST_F(FlightRulesTest, WaitingUnderAHighBallGivesUp) {
    struct Row {
        const char* name;
        int32_t highDropIn;
        int32_t standPointAway;
        bool injured;
        bool waits;
    };
    const Row rows[] = {
        {"ten ticks to go, still running in", 10, 200, false, true},
        {"nine ticks to go", 9, 200, false, false},
        {"336 from where he must stand", 40, 336, false, true},
        {"337 from where he must stand", 40, 337, false, false},
        {"injured", 40, 200, true, false},
    };
    for (const Row& row : rows) {
        SetUp();
        // Adding five cancels the five the helper takes off, so the high drop falls exactly
        // highDropIn ticks from now.
        ballComing(150, 600, row.highDropIn + 5, 90);
        begin(ACT_AWAIT_HIGH_BALL, true);
        me().trickword = 0;
        me().actionstep = 1;
        // Written directly rather than worked out from the positions, so the limit of 336 is
        // tested apart from where the ball drops.
        me().mover.toTarget.length = row.standPointAway;
        me().attributes->attrflags.assign(AttrFlag::Injured, row.injured);
        ACT_AWAIT_HIGH_BALL_handler(me());
        EXPECT_EQ(me().action == ACT_AWAIT_HIGH_BALL, row.waits) << row.name;
        // The flag sits in his attributes, not in the action, so it is taken off before anything
        // later can meet an injured player.
        me().attributes->attrflags.clear(AttrFlag::Injured);
        me().controlSlot = nullptr;
    }
}

// Met at its destination rather than in the air, a human's volley becomes the kick along the ground.
TEST_F(FlightRulesTest, AVolleyOrderMetAtTheDestinationBecomesAGroundKick) {
    struct Row {
        const char* name;
        KickRequest ordered;
        KickRequest played;
    };
    const Row rows[] = {
        {"volley pass: pass", KickRequest::VolleyPass, KickRequest::Pass},
        {"volley lob: lob", KickRequest::VolleyLob, KickRequest::Lob},
        {"volley shot: shot", KickRequest::VolleyShot, KickRequest::Shot},
        {"a pass stays a pass", KickRequest::Pass, KickRequest::Pass},
        {"a chip stays a chip", KickRequest::Chip, KickRequest::Chip},
    };
    for (const Row& row : rows) {
        SetUp();
        // The low drop is already due, which leaves the destination, 200 away and 60 ticks off, as
        // the point to meet.
        ballComing(600, 200, 0, 60);
        begin(ACT_FIRST_TIME_KICK, true);
        // Starts at the step that the destination outcome leads to, skipping the choice of meeting
        // point.
        me().actionstep = 2;
        me().trickword = static_cast<int32_t>(row.ordered);
        me().mover.toTarget.length = 100;
        me().mover.toBall.length = 400;
        me().mover.previousBallDistance = 400;
        ACT_FIRST_TIME_KICK_handler(me());
        // Stops at once if he has left the action, since the strike and step checked next mean
        // nothing then.
        ASSERT_EQ(me().action, ACT_FIRST_TIME_KICK) << row.name;
        EXPECT_EQ(me().pendingstrike.reaimKick, row.played) << row.name;
        EXPECT_EQ(me().actionstep, 4) << row.name;
        me().controlSlot = nullptr;
    }
}

}  // namespace
