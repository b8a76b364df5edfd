// The human's orders to meet a ball in the air first time: which kind each code asks for, the volley at goal that
// becomes an overhead kick deep in the attacking third, an order kept for later while the player is busy, and the
// code that calls an order off.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/control/commands.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

using enum PlayerCommand;

class FirstTimeOrders : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        switchcontrol(controlslots[0].player, &human());
        ASSERT_EQ(controlslots[0].player, &human());
        ASSERT_EQ(human().team->side, 0);  // attacking the goal at +z
        for (MatchPlayer& each : matchplayers) putAt(each, {pitch.halfwidth - 100, 0, -2000 + 64 * each.number});
        controlslots[0].queue.count = 0;
        controlslots[0].queue.once = false;
    }

    static MatchPlayer& human() { return player(0, 9); }

    static void putAt(MatchPlayer& who, const Vec3& point) {
        const Vec3 ahead = point + Vec3{0, 0, 1000};
        LOCO_placefacing(who.mover, &point, &ahead);
    }

    // The ball comes down beside him, so that he is the one to meet it.
    static void ballDropsBeside(MatchPlayer& who) {
        ball.holder = nullptr;
        ball.lowdropposition = who.pos() + Vec3{40, 0, 0};
        ball.target = ball.lowdropposition;
    }

    static void lock(MatchPlayer& who, bool locked) {
        who.anim.stateFlags = locked ? who.anim.stateFlags | kAnimLocked : who.anim.stateFlags & ~kAnimLocked;
    }

    static std::vector<PlayerCommand> queued() {
        const CommandQueue& queue = controlslots[0].queue;
        return {queue.codes.begin(), queue.codes.begin() + queue.count};
    }
};

TEST_F(FirstTimeOrders, EachCodeAsksForItsOwnKindOfFirstTimeKick) {
    const struct {
        const char* name;
        PlayerCommand code;
        int32_t z;
        uint32_t launches;
        KickRequest kind;
        bool firstTime;  // else he waits for the high ball
    } kCases[] = {
        {"a volleyed lob", VolleyLob, 0, 8, KickRequest::VolleyLob, true},
        {"a volleyed pass", VolleyPass, 0, 8, KickRequest::VolleyPass, true},
        {"a volley at goal short of the attacking third", VolleyShot, 943, 8, KickRequest::VolleyShot, true},
        {"an overhead kick in the attacking third", VolleyShot, 944, 8, KickRequest::OverheadShot, false},
        {"an overhead kick on the fourth launch too", VolleyShot, 2000, 4, KickRequest::OverheadShot, false},
        {"a volley at goal there on another launch", VolleyShot, 2000, 5, KickRequest::VolleyShot, true},
        {"a volley at goal there on the sixth launch", VolleyShot, 2000, 6, KickRequest::VolleyShot, true},
        {"a volley at goal there on the seventh launch", VolleyShot, 2000, 7, KickRequest::VolleyShot, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        putAt(human(), {0, 0, c.z});
        ballDropsBeside(human());
        ball.launchcount = c.launches;
        PCMD_send(controlslots[0], c.code);
        EXPECT_EQ(human().trickword, static_cast<int32_t>(c.kind));
        EXPECT_EQ(human().action, c.firstTime ? ACT_FIRST_TIME_KICK : ACT_AWAIT_HIGH_BALL);
        if (c.firstTime) {
            EXPECT_EQ(human().pendingstrike.reaimKick, c.kind);
        }
    }
}

// The team-mate nearest where the ball drops takes the order, and the control with it.
TEST_F(FirstTimeOrders, TheTeamMateWhereTheBallDropsTakesTheOrder) {
    MatchPlayer& mate = player(0, 7);
    putAt(mate, {300, 0, 600});
    ballDropsBeside(mate);
    PCMD_send(controlslots[0], VolleyLob);
    EXPECT_EQ(controlslots[0].player, &mate);
    EXPECT_EQ(mate.action, ACT_FIRST_TIME_KICK);
    EXPECT_NE(human().action, ACT_FIRST_TIME_KICK);
}

// A player whose move cannot be broken into keeps the order on his slot until he is free.
TEST_F(FirstTimeOrders, ABusyPlayerKeepsTheOrderForLater) {
    for (const PlayerCommand code : {VolleyLob, VolleyPass}) {
        SCOPED_TRACE(static_cast<int>(code));
        SetUp();
        putAt(human(), {0, 0, 0});
        ballDropsBeside(human());
        const ActionId before = human().action;
        lock(human(), true);
        PCMD_send(controlslots[0], code);
        EXPECT_EQ(queued(), std::vector<PlayerCommand>{code});
        EXPECT_EQ(human().action, before);
    }
}

TEST_F(FirstTimeOrders, CallingOffEndsOnlyAnOrderToMeetTheBall) {
    const struct {
        const char* name;
        ActionId doing;
        bool ends;
    } kCases[] = {
        {"a first-time kick", ACT_FIRST_TIME_KICK, true},
        {"waiting for a high ball", ACT_AWAIT_HIGH_BALL, true},
        {"positioning", ACT_POSITION, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        putAt(human(), {0, 0, 0});
        ballDropsBeside(human());
        PLAYER_setaction(human(), c.doing);
        PCMD_send(controlslots[0], CancelOrder);
        EXPECT_EQ(human().action == c.doing, !c.ends);
    }
}

}  // namespace
