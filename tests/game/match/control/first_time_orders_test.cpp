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
