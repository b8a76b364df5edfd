#include "game/match/player/actions.h"

#include "game/match/ball/ball.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Actions : public BallPlayTest {
protected:
    static MatchPlayer& midfielder() { return player(0, 7); }
};

// In open play a player within 1440 of the ball is on his toes, and stays so until it is 1920 away; a keeper who is
// not on the ball is on his guard within 1920.
TEST_F(Actions, PlayersNearTheBallAreOnTheirToes) {
    constexpr struct {
        const char* name;
        bool keeper;
        int32_t before;  // ball distance on the tick before
        int32_t now;
        bool ready;
        PlayState state = PlayState::InPlay;
    } kCases[] = {
        {"coming within 1440", false, 3000, 1439, true},
        {"coming to 1440", false, 3000, 1440, false},
        {"already alert at 1919", false, 1000, 1919, true},
        {"already alert at 1920", false, 1000, 1920, false},
        {"a keeper at 1919", true, 3000, 1919, true},
        {"a keeper at 1920", true, 3000, 1920, false},
        {"near the ball at a free kick", false, 3000, 1000, false, PlayState::FreeKick},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        enginestate.playstate = c.state;
        MatchPlayer& who = c.keeper ? player(1, 0) : midfielder();
        const Vec3 at = who.pos();
        const int32_t away = c.keeper ? -1 : 1;  // towards the pitch
        const auto tickWithBallAt = [&](int32_t distance) {
            BALL_place(at + Vec3{0, 0, away * distance});
            if (c.keeper) {
                KEEPER_tick(who);
            } else {
                PLAYER_tick(who);
            }
        };
        tickWithBallAt(c.before);
        tickWithBallAt(c.now);
        ASSERT_EQ(who.mover.toBall.length, c.now);
        EXPECT_EQ((who.anim.modeFlags & (c.keeper ? kAnimModeKeeperReady : kAnimModeAlert)) != 0, c.ready);
    }
}

}  // namespace
