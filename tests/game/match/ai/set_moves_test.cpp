// The set moves a human orders his team to make: where the offside trap's line goes and who steps up to it, where the
// wing runner aims and when he stops, and which team-mates double-team the ball carrier.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/tactics.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class SetMoves : public BallPlayTest {
protected:
    static MatchTeam& us() { return matchteams[0]; }
    static MatchTeam& them() { return matchteams[1]; }
    // Along the way that we attack.
    static Vec3 ahead(int32_t x, int32_t depth) { return {x, 0, depth * us().forward()}; }
    static int32_t depthOf(int32_t z) { return z * us().forward(); }

    void setUpPlay(Vec3 ballAt) {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) {
            standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
            each.playerflags.clear(PlayerFlag::Interruptible, PlayerFlag::InTactic);
        }
        if (ball.holder) BALL_release(*ball.holder);
        BALL_place(ballAt);
        ball.target = ballAt;
    }

    static void settle() {
        clearpaircache();
        enginestate.lastplayer = nullptr;
        for (MatchTeam& team : matchteams) team.keyPlayer = nullptr;
    }
};

// A double team takes the two nearest midfielders or forwards who are free to go, but never a second one who comes
// from within 114/1024 of a turn of the first one's direction.
TEST_F(SetMoves, PressersNeverComeFromNearlyTheSameDirection) {
    // Points 400 or more from the target from which the direction to the target is exactly `angle`.
    auto from = [](const Vec3& target, int32_t angle, int32_t distance) {
        for (int32_t extra = 0; extra < 400; ++extra) {
            const Vec3 point = pointatangle(target, distance + extra, angle + kHalfTurn);
            if (wrapangle(vectorangle(target.x - point.x, target.z - point.z) - angle) == 0) return point;
        }
        return pointatangle(target, distance, angle + kHalfTurn);
    };
    constexpr struct {
        const char* name;
        int32_t secondAngle;  // the direction from the second candidate to the target; the first's is 0
        int32_t secondLine;   // he is a midfielder (6) or a defender (2)
        bool secondFree;      // in an action he may leave
        int32_t pressers;
        bool secondChosen;
        bool secondHuman = false;
    } kCases[] = {
        {"from the same side: one presser", 0, 6, true, 1, false},
        {"113 apart: one presser", 113, 6, true, 1, false},
        {"114 apart: two", 114, 6, true, 2, true},
        {"114 the other way: two", -114, 6, true, 2, true},
        {"a defender is never taken", 300, 2, true, 1, false},
        {"a midfielder busy with something else", 300, 6, false, 1, false},
        {"a human's midfielder is never taken", 300, 6, true, 1, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 target = ahead(0, 200);
        setUpPlay(target);
        MatchPlayer& carrier = player(1, 9);
        standAt(carrier, target);
        MatchPlayer& first = player(0, 5);
        MatchPlayer& second = player(0, c.secondLine == 2 ? 2 : 6);
        standAt(first, from(target, 0, 300));
        standAt(second, from(target, c.secondAngle, 400));
        first.playerflags.set(PlayerFlag::Interruptible);
        if (c.secondFree) second.playerflags.set(PlayerFlag::Interruptible);
        second.controlSlot = c.secondHuman ? &controlslots[0] : nullptr;
        settle();
        ASSERT_EQ(wrapangle(playerangle(second, carrier) - playerangle(first, carrier)), wrapangle(c.secondAngle));
        us().tacticMode = TacticMode::DoubleTeam;
        TACTIC_pickpressers(us(), &carrier);
        EXPECT_EQ(us().pressTarget, &carrier);
        EXPECT_EQ(first.action, ACT_TACTIC_4);
        EXPECT_TRUE(first.playerflags.has(PlayerFlag::InTactic));
        EXPECT_EQ(second.action == ACT_TACTIC_4, c.secondChosen);
        EXPECT_EQ(us().pressCount, c.pressers);
        second.controlSlot = nullptr;
    }
}

}  // namespace
