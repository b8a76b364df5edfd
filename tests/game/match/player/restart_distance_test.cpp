#include <optional>

#include "game/match/ball/vector_ops.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/offside.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class KeepingDistance : public BallPlayTest {
protected:
    static constexpr Vec3 kSpot = {0, 0, 0};

    // Team 0 takes a restart on the centre spot, and the player has been given that run target.
    static MatchPlayer& standBy(MatchPlayer& who, const Vec3& at, const Vec3& target) {
        standAt(who, at);
        who.mover.toBall = vectorbearing(at, ball.position);
        who.mover.ballAngle = who.mover.toBall.angle;
        LOCO_settarget(who.mover, target);
        return who;
    }

    void setUpRestart(PlayState state) {
        startStillPlay();
        BALL_place(kSpot);
        ball.restartspot = kSpot;
        enginestate.playstate = state;
        enginestate.playstateteam = 0;
        enginestate.flags.set(EngineFlag::KeepDistance);
    }
};

// From a player 400 behind the spot, straight away from the ball is towards -z. His target lies inside the circle, so
// he must leave it: along his own line when it is nearly straight away, else turned no more than 28 from straight away.
constexpr struct {
    const char* name;
    int32_t offStraightAway;  // of his target, seen from the spot
    int32_t escape;           // of the point where he goes, likewise
} kEscapeCases[] = {
    {"straight away", 0, 0},     {"28 to one side", 28, 28},         {"29 to one side", 29, 28},
    {"a quarter turn", 256, 28}, {"28 to the other side", -28, -28}, {"29 to the other side", -29, -28},
};

TEST_F(KeepingDistance, APlayerInsideTheCircleLeavesItNearlyStraightAwayFromTheBall) {
    constexpr int32_t kFreeKickDistance = 480;
    for (const auto& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        setUpRestart(PlayState::FreeKick);
        const int32_t away = kHalfTurn;
        MatchPlayer& who =
            standBy(player(1, 7), {0, 0, -400}, pointatangle(kSpot, 300, wrapangle(away + c.offStraightAway)));
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target, pointatangle(kSpot, kFreeKickDistance + 16, wrapangle(away + c.escape)));
    }
}

// Each case: the restart, who takes it, where the player stands and the run target he has been given. The free
// kick's own edges, the wall and the distance bit are in the escape-point table beside the offside rules.
struct DistanceCase {
    const char* name;
    PlayState state;
    int team;
    Vec3 at;
    Vec3 target;
    bool givesWay;
    bool inSequence = false;  // of restart phases, which widens the circle
};

constexpr DistanceCase kDistanceCases[] = {
    {"a free kick 655 away in sequence", PlayState::FreeKick, 1, {0, 0, -655}, {0, 0, -100}, true, true},
    {"a free kick 656 away in sequence", PlayState::FreeKick, 1, {0, 0, -656}, {0, 0, -100}, false, true},
    {"a throw-in 335 away", PlayState::ThrowIn, 1, {0, 0, -335}, {0, 0, -100}, true},
    {"a throw-in 336 away", PlayState::ThrowIn, 1, {0, 0, -336}, {0, 0, -100}, false},
    {"the kick-off 527 away", PlayState::KickOff, 1, {0, 0, -527}, {0, 0, -100}, true},
    {"the kick-off 528 away", PlayState::KickOff, 1, {0, 0, -528}, {0, 0, -100}, false},
    {"a team-mate of the taker at the kick-off", PlayState::KickOff, 0, {0, 0, -400}, {0, 0, -100}, true},
};

TEST_F(KeepingDistance, OnlyThoseNearTheSpotOrRunningAcrossItGiveWay) {
    for (const DistanceCase& c : kDistanceCases) {
        SCOPED_TRACE(c.name);
        setUpRestart(c.state);
        enginestate.flags.assign(EngineFlag::SequenceRunning, c.inSequence);
        MatchPlayer& who = standBy(player(c.team, 7), c.at, c.target);
        PLAYER_setaction(who, ACT_POSITION);
        PLAYER_keepdistance(who);
        EXPECT_EQ(who.mover.target != c.target, c.givesWay);
    }
}

}  // namespace
