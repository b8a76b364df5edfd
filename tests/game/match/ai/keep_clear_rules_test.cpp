// An attacker holding his place keeps out of the way of the team's key player: a place too near where the key player
// is about to be gives way to a point beside him, and only a key player really running away from him makes him chase
// at once, by a waypoint and a sprint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/data/match_setup.h"
#include "game/match/ai/positioning.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "game/match/player/body.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kBarelyRunning = 0x4CCC;  // 0.3 units a tick, 16.16

class KeepClear : public BallPlayTest {
protected:
    static MatchPlayer& me() { return player(0, 7); }
    static MatchPlayer& key() { return player(0, kStriker); }

    // With the ball loose at (0, 0, -300), his place t is fixed by the formation. He stands at t + `fromPlace`,
    // the key player at his position + `keyFromMe`, running straight upfield at `keySpeed`. The offside rule is off,
    // so that nothing is clamped.
    Vec3 arrange(const Vec3& fromPlace, const Vec3& keyFromMe, int32_t keySpeed) {
        startStillPlay();
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        BALL_place({0, 0, -300});
        MatchPlayer& p = me();
        const Vec3 place = POS_slottarget(p);
        standAt(p, place + fromPlace, 0);
        standAt(key(), p.pos() + keyFromMe, 0);
        for (int tick = 0; tick < 11; ++tick) advance(1);
        EXPECT_EQ(POS_slottarget(p), place) << "his place must not move with him";
        enginestate.playstate = PlayState::InPlay;
        enginestate.flags.assign(EngineFlag::SequenceRunning, false);
        PLAYER_setaction(p, ACT_POSITION_ATTACK);
        p.teamRole = RoleHoldPosition;
        p.playerflags.clear(PlayerFlag::Covering);
        p.mover.flags &= static_cast<uint8_t>(~kMoverWaypointActive);
        p.mover.toBall.length = 200;
        p.attributes->sprintrequest = 0;
        p.team->keyPlayer = &key();
        key().mover.heading = 0;
        key().mover.velocity = PlanarVector{keySpeed, 0, keySpeed, 0};
        return place;
    }
};

// He stands just off his place (110 away as the game measures), the key player 600 straight ahead of him; his place
// is 672 from where the key player will be in 8 ticks, and it lies well across the key player's way, so the place
// stands. Whether he chases at once goes only by whether the key player runs faster than 0.3 a tick, and by whether
// the key player is near enough to be noticed at all: 720 away still is, a unit farther is not. Behind a slower key
// player he still goes at once for a place more than 128 away.
TEST_F(KeepClear, ChasesAtOnceOnlyBehindAKeyPlayerFasterThanPointThree) {
    constexpr struct {
        const char* name;
        int32_t keySpeed;
        int32_t keyAhead;
        bool chases;
        Vec3 fromPlace = {-100, 0, 20};  // where he stands from his place
    } kCases[] = {
        {"key player at 0.3: he walks to his place", kBarelyRunning, 600, false},
        {"key player a step faster: waypoint and sprint", kBarelyRunning + 1, 600, true},
        {"key player 720 ahead is still noticed: he chases", kBarelyRunning + 1, 720, true},
        {"key player 721 ahead goes unnoticed: he walks", kBarelyRunning + 1, 721, false},
        {"key player at 0.3, his place 128 away: he walks", kBarelyRunning, 600, false, {-100, 0, 56}},
        {"key player at 0.3, his place 129 away: he runs for it at once", kBarelyRunning, 600, true, {-100, 0, 58}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 place = arrange(c.fromPlace, {0, 0, c.keyAhead}, c.keySpeed);
        ACT_POSITION_ATTACK_handler(me());
        const bool waypoint = (me().mover.flags & kMoverWaypointActive) != 0;
        EXPECT_EQ(waypoint, c.chases);
        EXPECT_EQ(PLAYER_issprinting(me()), c.chases);
        EXPECT_EQ(me().mover.activeTarget().x, place.x);
        EXPECT_EQ(me().mover.activeTarget().z, place.z);
    }
}

// His place straight behind him, the key player running upfield straight ahead: a place within 656 of where the
// key player will be in 8 ticks gives way to the point 624 from there back towards him, which he walks to; one unit
// farther the place stands and, the key player running away from him, he chases at once.
TEST_F(KeepClear, APlaceWithin656OfTheKeyPlayerGivesWay) {
    constexpr int32_t kFast = kBarelyRunning + 1;  // 8 ticks of it carry him 2 units
    constexpr struct {
        const char* name;
        int32_t placeToKey;  // from his place to where the key player will be
        bool givesWay;
    } kCases[] = {
        // Within 656 includes 656: the first place that stands is a unit beyond.
        {"656 from the key player's next point: gives way", 656, true},
        {"657: the place stands", 657, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 place = arrange({0, 0, 100}, {0, 0, c.placeToKey - 100 - 2}, kFast);
        ACT_POSITION_ATTACK_handler(me());
        const bool waypoint = (me().mover.flags & kMoverWaypointActive) != 0;
        if (c.givesWay) {
            EXPECT_FALSE(waypoint);
            EXPECT_EQ(me().mover.target.x, place.x);
            EXPECT_EQ(me().mover.target.z, place.z + c.placeToKey - 624);
        } else {
            EXPECT_TRUE(waypoint);
            EXPECT_TRUE(PLAYER_issprinting(me()));
        }
    }
}

// His place straight ahead of him, the key player running upfield straight behind him: a key player within 656 of
// him sends the place to 624 straight on from where the key player will be (30 behind him here), which he walks to;
// one unit farther the place goes 624 from there at a ninth of a turn off the key player's way, and he chases it.
TEST_F(KeepClear, AKeyPlayerWithin656RunningAtHimMovesThePlaceStraightOn) {
    constexpr int32_t kFast = kBarelyRunning + 1;
    constexpr struct {
        const char* name;
        int32_t keyBehind;
        bool straightOn;
    } kCases[] = {
        // Within 656 includes 656, as for the place.
        {"the key player 656 behind him: 624 on from him", 656, true},
        {"657 behind: off to one side", 657, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 place = arrange({0, 0, -100}, {0, 0, -c.keyBehind}, kFast);
        const Vec3 at = me().pos();
        ACT_POSITION_ATTACK_handler(me());
        const bool waypoint = (me().mover.flags & kMoverWaypointActive) != 0;
        if (c.straightOn) {
            EXPECT_FALSE(waypoint);
            EXPECT_EQ(me().mover.target.x, place.x);
            EXPECT_EQ(me().mover.target.z, at.z - c.keyBehind + 2 + 624);
        } else {
            EXPECT_TRUE(waypoint);
            EXPECT_TRUE(PLAYER_issprinting(me()));
            EXPECT_GT(std::abs(me().mover.activeTarget().x - place.x), 300);
        }
    }
}

// The key player standing 700 straight ahead of him, his place far off: when the way to it from the key player runs
// within 113 of his own way, a place whose way from the key player points back at him within 113 gives way to 624
// from the key player a ninth of a turn (114) off that way, one whose way points more than a quarter turn from him to
// 624 from the key player two ninths (228) off it, turned against the side of his own way on which the key player's
// way lies; in between the place stands, a place exactly a quarter turn from him too. Each way he then runs at once,
// as the point is far from him. Angles grow towards +x.
TEST_F(KeepClear, AWayThroughTheKeyPlayerIsBentRoundHim) {
    enum class Bend { Back, Ahead, None };
    constexpr struct {
        const char* name;
        Vec3 placeFromMe;
        Bend bend;
        int32_t turn;      // from the key player's way to the place: 228 or 114, either side
        double slack = 2;  // for the game's measure of a slanted way
    } kCases[] = {
        {"beyond him, a little towards +x: turned 228 towards -x", {60, 0, 1500}, Bend::Ahead, -228},
        {"beyond him, a little towards -x: turned 228 towards +x", {-60, 0, 1500}, Bend::Ahead, 228},
        {"behind me, a little towards +x: turned 114 towards -x", {60, 0, -1500}, Bend::Back, -114},
        {"behind me, a little towards -x: turned 114 towards +x", {-60, 0, -1500}, Bend::Back, 114},
        {"off to the side: the place stands", {1500, 0, 200}, Bend::None, 0},
        {"a quarter turn from him off the key player: the place stands", {1500, 0, 700}, Bend::None, 0},
        {"a little more than a quarter turn: turned 228 towards -x", {1500, 0, 760}, Bend::Ahead, -228, 4},
    };
    constexpr double kToTurns = 1024 / (2 * 3.14159265358979323846);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 place = arrange(Vec3{} - c.placeFromMe, {0, 0, 700}, 0);
        const Vec3 keyAt = key().pos();
        ACT_POSITION_ATTACK_handler(me());
        EXPECT_NE(me().mover.flags & kMoverWaypointActive, 0);
        const Vec3 to = me().mover.activeTarget();
        if (c.bend == Bend::None) {
            EXPECT_EQ(to.x, place.x);
            EXPECT_EQ(to.z, place.z);
            continue;
        }
        const double way = std::atan2(place.x - keyAt.x, place.z - keyAt.z) * kToTurns;
        const double bent = std::atan2(to.x - keyAt.x, to.z - keyAt.z) * kToTurns;
        EXPECT_NEAR(std::remainder(bent - way - c.turn, 1024.0), 0, c.slack);
        EXPECT_NEAR(std::hypot(to.x - keyAt.x, to.z - keyAt.z), 624, 2);
    }
}

}  // namespace
