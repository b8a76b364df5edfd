// The point the camera follows in open play: the holder while the ball is at his feet, the ball once it is high, and
// in between whichever it followed already.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/engine/engine.h"
#include "tests/game/match/engine/commentary_tick.h"
#include "tests/support/match/match_fixture.h"

namespace {

class CameraFocus : public MatchTest {
protected:
    void TearDown() override {
        onCommentaryTick = nullptr;
        MatchTest::TearDown();
    }
};

TEST_F(CameraFocus, FollowsTheHolderUpTo48AndTheBallAbove160) {
    constexpr struct {
        const char* name;
        bool held;
        bool onHolder;  // the focus before the step
        int32_t height;
        bool endsOnHolder;
    } kCases[] = {
        {"at 48 the holder is taken up", true, false, 48, true}, {"at 49 the ball is kept", true, false, 49, false},
        {"at 49 the holder is kept", true, true, 49, true},      {"at 160 the holder is kept", true, true, 160, true},
        {"at 161 the ball is taken up", true, true, 161, false}, {"nobody holds the ball", false, false, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& holder = player(0, 5);
        if (c.held) {
            BALL_takepossession(holder, false);
        } else {
            ball.holder = nullptr;
        }
        enginestate.focus = c.onHolder ? &holder.pos() : &ball.position;
        onCommentaryTick = [&] { ball.position.y = c.height; };
        advance(2);
        ASSERT_EQ(ball.holder, c.held ? &holder : nullptr);
        EXPECT_EQ(enginestate.focus, c.endsOnHolder ? &holder.pos() : &ball.position);
    }
}

}  // namespace
